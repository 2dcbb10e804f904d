// Writes every sound item into the given folder as "{name}.wav", with the manifest "Items.txt".
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "content/sounds/Synth.h"

// Exits with 2 for wrong usage, 1 when a write fails and 0 otherwise.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: generate_sounds OUTPUT_FOLDER\n");
    return 2;
  }
  const std::filesystem::path folder(argv[1]);
  // This overload throws on failure, which would end the program here.
  std::filesystem::create_directories(folder);
  std::ofstream manifest(folder / "Items.txt", std::ios::binary);
  for (const sounds::SoundItem& item : sounds::SOUND_ITEMS) {
    const std::string file = std::string(item.name) + ".wav";
    const std::vector<uint8_t> bytes = sounds::EncodeWav(sounds::Synthesise(item));
    std::ofstream out(folder / file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Covers a failed open as well as a failed write. The manifest line comes after this check, so
    // a file that fails it is never listed.
    if (!out) {
      std::fprintf(stderr, "generate_sounds: cannot write %s\n", (folder / file).c_str());
      return 1;
    }
    manifest << item.name << '\t' << item.category << '\t' << file << '\n';
  }
  return manifest ? 0 : 1;
}
