// Encoding and decoding speed of the wire records and the map records.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "network/NetworksManager.h"
#include "world/VoxelDataSerializer.h"

namespace {

// A state message of a player in a fight: about 300 bytes on the wire.
NetworkMsg TypicalMessage() {
  NetworkMsg m;
  m.ping = 48;
  m.nickName = "Player 4711";
  m.status = 3;
  m.skinName = "ABoy";
  m.positionX = 512.3f;
  m.positionY = 65.0f;
  m.positionZ = 431.7f;
  m.headPitch = 352.1f;
  m.headYaw = 127.4f;
  m.isDashing = true;
  m.hp = 64.0f;
  m.weaponId = 7004;
  m.capeSkin = "a1";
  m.lapsedTime = 1834.6f;
  m.kills = 1520;
  m.bekills = 1311;
  m.wins = 64;
  m.loses = 51;
  m.teamId = 2;
  m.matchKills = 7;
  m.matchBeKills = 4;
  m.bulletsLeft = 23;
  m.targetMoveSpeed = 6.2f;
  for (int i = 0; i < 3; ++i) {
    // The shots are stamped 1834.6, 1834.65 and 1834.7, and the hit after them 1834.8, so the list
    // is in rising time order.
    m.actions.push_back({1834.6f + 0.05f * static_cast<float>(i),
                         NetworkMsgActionFireNormal{512.3f, 66.6f, 431.7f, 0.31f, -0.05f, 0.95f}});
  }
  m.actions.push_back({1834.8f, NetworkMsgActionHitEnemy{"9f0c2d4e6a8b4c1d9e7f3a5b2c4d6e8f", 0.1f, 1.4f,
                                                         -0.2f, 0.31f, -0.05f, 0.95f, 25.0f, false}});
  m.server = NetworkServer{1210, 31, 28, std::nullopt, std::nullopt, std::nullopt, 0.0f};
  return m;
}

// The index is unpacked into a position: the low six bits, the next four, then whatever is above.
// 3201 gives 3201 & 63 = 1, (3201 >> 6) & 15 = 2 and 3201 >> 10 = 3, so different non-negative
// indexes never share a position.
VDChunk FullChunk(int32_t index) {
  VDChunk chunk;
  chunk.p = VDPositionI{index & 63, (index >> 6) & 15, index >> 10};
  chunk.blocks = std::vector<uint8_t>(8192);
  // The cast keeps the sum modulo 256. For index 3201 the bytes start 129, 160, 191, 222, 253, 28.
  // As 31 is odd, 256 neighbouring bytes hold each value once, so the data is neither constant nor
  // random, and it is the same on every run.
  for (size_t i = 0; i < chunk.blocks->size(); ++i) (*chunk.blocks)[i] = static_cast<uint8_t>(i * 31 + index);
  chunk.materials = std::vector<uint8_t>{0, 1, 2};
  return chunk;
}

// A map of `chunks` chunks, every one lit by the sun.
WorldData Map(int32_t chunks) {
  // Chunk i gets index i * 7, which also addresses the 65536 entries of the light index. That
  // limits `chunks` to 9363, whose last index is 9362 * 7 = 65534; the 400 used below end at 2793.
  WorldData world;
  world.spawn = VDPositionF{512.0f, 70.0f, 512.0f};
  world.rayLights = std::vector<uint8_t>(1u << 20, 64);
  VDLights sun;
  VDLights glow;
  sun.indexes.assign(65536, 0);
  // The glow index is as long as the sun's but stays zero, and no glow values are added, so this
  // light map carries its index alone.
  glow.indexes.assign(65536, 0);
  for (int32_t i = 0; i < chunks; ++i) {
    world.chunks.push_back(FullChunk(i * 7));
    sun.indexes[static_cast<size_t>(i * 7)] = 2048;
  }
  // 2048 bytes for each chunk, the number also written to its index entry: 400 chunks make 819,200
  // bytes.
  sun.values.assign(static_cast<size_t>(chunks) * 2048, 0xF7);
  world.sunLights = sun;
  world.glowLights = glow;
  return world;
}

void BM_EncodeNetworkMsg(benchmark::State& state) {
  const NetworkMsg message = TypicalMessage();
  size_t bytes = 0;
  for (auto _ : state) {
    std::vector<uint8_t> out = NetworksManager::SerializeNetworkData(message);
    // Kept outside the loop because `out` dies with each iteration, which also puts its allocation
    // and release into the measured time.
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["wire_bytes"] = static_cast<double>(bytes);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_EncodeNetworkMsg);

void BM_DecodeNetworkMsg(benchmark::State& state) {
  // Encoded once before the loop, so only decoding is timed, and on the same message the encoding
  // benchmark uses.
  const std::vector<uint8_t> bytes = NetworksManager::SerializeNetworkData(TypicalMessage());
  for (auto _ : state) {
    auto message = NetworksManager::DeSerializeNetworkData<NetworkMsg>(bytes);
    benchmark::DoNotOptimize(message);
  }
  state.counters["wire_bytes"] = static_cast<double>(bytes.size());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DecodeNetworkMsg);

void BM_EncodeChunk(benchmark::State& state) {
  const VoxelDataSerializer serializer;
  // The same index as in the decoding benchmark, so both speeds refer to identical data.
  const VDChunk chunk = FullChunk(3201);
  size_t bytes = 0;
  for (auto _ : state) {
    std::vector<uint8_t> out = serializer.Encode(chunk);
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_EncodeChunk);

void BM_DecodeChunk(benchmark::State& state) {
  const VoxelDataSerializer serializer;
  const std::vector<uint8_t> bytes = serializer.Encode(FullChunk(3201));
  for (auto _ : state) {
    auto chunk = serializer.Decode<VDChunk>(bytes);
    benchmark::DoNotOptimize(chunk);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DecodeChunk);

// A whole map of 400 lit chunks with its ray map and two light maps.
void BM_DecodeMap(benchmark::State& state) {
  const VoxelDataSerializer serializer;
  // range(0) is the 400 given to Arg at the registration. Building and encoding the map stay
  // outside the timed loop.
  const std::vector<uint8_t> bytes = serializer.Encode(Map(static_cast<int32_t>(state.range(0))));
  for (auto _ : state) {
    auto world = serializer.Decode<WorldData>(bytes);
    benchmark::DoNotOptimize(world);
  }
  state.counters["data_MB"] = static_cast<double>(bytes.size()) / 1e6;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DecodeMap)->Arg(400)->Unit(benchmark::kMillisecond);

void BM_EncodeMap(benchmark::State& state) {
  const VoxelDataSerializer serializer;
  const WorldData world = Map(static_cast<int32_t>(state.range(0)));
  size_t bytes = 0;
  for (auto _ : state) {
    std::vector<uint8_t> out = serializer.Encode(world);
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  // One size stands for all iterations because the same constant map is encoded each time.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_EncodeMap)->Arg(400)->Unit(benchmark::kMillisecond);

}  // namespace
