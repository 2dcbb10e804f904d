// The game's executable. Its start-up stage is not built yet: it opens the window and shows the block art
// and sound that exist so far.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/Showcase.h"
#include "engine/app/Application.h"
#include "engine/core/SceneObject.h"

namespace {

void PrintHelp() {
  std::puts(
      "usage: cubewar [--offscreen] [--silent] [--frames N] [--screenshot FILE.png] [--size WxH]\n"
      "  --offscreen        draw without a window (also chosen when there is no display)\n"
      "  --silent           no sound device\n"
      "  --frames N         stop after N frames\n"
      "  --screenshot FILE  save the last frame as a PNG (with --frames)\n"
      "  --size WxH         window size in pixels (default 1280x720)");
}

}  // namespace

int main(int argc, char** argv) {
  engine::Application::Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--help" || arg == "-h") {
      PrintHelp();
      return 0;
    } else if (arg == "--offscreen") {
      options.offscreen = true;
    } else if (arg == "--silent") {
      options.silent = true;
    } else if (arg == "--frames" && hasValue) {
      options.frames = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--screenshot" && hasValue) {
      options.screenshot = argv[++i];
      if (options.frames == 0) options.frames = 1;
    } else if (arg == "--size" && hasValue &&
               std::sscanf(argv[i + 1], "%dx%d", &options.width, &options.height) == 2) {
      ++i;
    } else {
      std::fprintf(stderr, "cubewar: unknown argument %s\n", arg.c_str());
      PrintHelp();
      return 2;
    }
  }
  engine::Application application(options);
  engine::SceneObject* persistent = engine::SceneObject::Create("Persistent");
  engine::SceneObject::DontDestroyOnLoad(persistent);
  BuildShowcase(persistent);
  return application.Run();
}
