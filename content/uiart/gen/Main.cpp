/*
 * Passes the one given directory to the interface art generator; exits with 0 on success, 1 on
 * failure, 2 on wrong arguments.
 */
#include <cstdio>

#include "content/uiart/gen/UiAtlasGenerator.h"

// Usage: uiart_gen DATA_DIR
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DATA_DIR\n", argv[0]);
    return 2;
  }
  const UiAtlasGenerator::Result result = UiAtlasGenerator::Generate(argv[1]);
  if (!result.ok) std::fprintf(stderr, "could not write the interface art into %s\n", argv[1]);
  return result.ok ? 0 : 1;
}
