// Feeds arbitrary text to the map script language: every script runs to its end or stops with an error
// naming a line, within its work budget, and never faults.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "authoring/script/MapScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MapScript::Options options;
  options.workBudget = 1 << 18;  // keeps each run short; the limit itself is what is under test
  options.maxMapCells = 1 << 16;
  options.importAnvil = [](const std::string& folder, ScriptWorld&) { return "no import of " + folder; };
  options.knowsBlock = [](const std::string& name) { return name.size() < 12; };
  ScriptWorld world;
  const std::string error =
      MapScript::Run(std::string(reinterpret_cast<const char*>(data), size), world, options);
  if (!error.empty() && error.rfind("line ", 0) != 0 && error != "the script has no 'map' line") std::abort();
  return 0;
}
