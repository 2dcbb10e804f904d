/*
 * Runs the generator once on the given folder and turns its result into an exit code: 2 for wrong
 * usage, 1 for a failed write or unpainted keys, otherwise 0.
 */
#include <cstdio>

#include "content/blockart/gen/BlockArtGenerator.h"

// Usage: blockart_gen DATA_DIR
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DATA_DIR\n", argv[0]);
    return 2;
  }
  const BlockArtGenerator::Result result = BlockArtGenerator::Generate(argv[1]);
  for (const std::string& key : result.unpainted)
    std::fprintf(stderr, "no painter for texture key %s\n", key.c_str());
  if (!result.ok) std::fprintf(stderr, "could not write the block art into %s\n", argv[1]);
  return result.ok && result.unpainted.empty() ? 0 : 1;
}
