// Cost of the typed settings values: a read is a cache read; a write of a changed value commits to
// the store on disk.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/storage/Prefs.h"
#include "frame/settings/ConfigIntValue.h"
#include "frame/settings/VEStorage.h"

namespace {

// A store in a fresh temporary folder for one benchmark.
class BenchStore {
 public:
  BenchStore() {
    std::string pattern = (std::filesystem::temp_directory_path() / "cubewar-bench-XXXXXX").string();
    dir_ = ::mkdtemp(pattern.data());
    engine::Prefs::Open(dir_ / "prefs.db");
  }
  ~BenchStore() {
    engine::Prefs::Close();
    VEStorage::Reset();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

 private:
  std::filesystem::path dir_;
};

void BM_SettingsWriteChangedValue(benchmark::State& state) {
  BenchStore store;
  ConfigIntValue kills("ProfileKills", 0);
  int next = 0;
  for (auto _ : state) kills.Value(++next);
}
BENCHMARK(BM_SettingsWriteChangedValue);

void BM_SettingsWriteInMemory(benchmark::State& state) {
  engine::Prefs::OpenInMemory();
  ConfigIntValue kills("ProfileKills", 0);
  int next = 0;
  for (auto _ : state) kills.Value(++next);
  VEStorage::Reset();
}
BENCHMARK(BM_SettingsWriteInMemory);

void BM_SettingsRead(benchmark::State& state) {
  BenchStore store;
  ConfigIntValue kills("ProfileKills", 0);
  for (auto _ : state) benchmark::DoNotOptimize(kills.Value());
}
BENCHMARK(BM_SettingsRead);

void BM_PrefsRead(benchmark::State& state) {
  BenchStore store;
  engine::Prefs::SetInt("ProfileKills", 3);
  for (auto _ : state) benchmark::DoNotOptimize(engine::Prefs::GetInt("ProfileKills"));
}
BENCHMARK(BM_PrefsRead);

}  // namespace
