/*
 * Converts region codes to their texts and back through one table indexed by the code's number.
 */
#include "network/CloudRegionCode.h"

#include <array>

namespace {

// The order must follow the enum: usw is 6, so its text stands seventh.
constexpr std::array<std::string_view, CLOUD_REGION_CODE_COUNT> TEXTS = {
    "eu", "us", "asia", "jp", "none", "au", "usw", "sa", "cae", "kr", "in"};

}  // namespace

std::string_view CloudRegionText(CloudRegionCode code) {
  const int index = static_cast<int>(code);
  if (index < 0 || index >= CLOUD_REGION_CODE_COUNT) return "none";
  return TEXTS[static_cast<size_t>(index)];
}

std::optional<CloudRegionCode> CloudRegionFromText(std::string_view text) {
  for (size_t i = 0; i < TEXTS.size(); ++i) {
    if (TEXTS[i] == text) return static_cast<CloudRegionCode>(i);
  }
  return std::nullopt;
}
