// Writes the built-in character skins under the given data folder.
#include <cstdio>

#include "content/skins/SkinsArt.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: generate_skins DATA_FOLDER\n");
    return 2;
  }
  if (!skins_art::WriteAll(argv[1])) {
    std::fprintf(stderr, "generate_skins: cannot write under %s\n", argv[1]);
    return 1;
  }
  return 0;
}
