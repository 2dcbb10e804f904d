#pragma once

#include <optional>
#include <string>
#include <string_view>

// The rooms service's region codes. The numbers are the service's own; `none` is never a region.
enum class CloudRegionCode : int {
  eu = 0,
  us = 1,
  asia = 2,
  jp = 3,
  none = 4,
  au = 5,
  usw = 6,
  sa = 7,
  cae = 8,
  kr = 9,
  in = 10
};

constexpr int CLOUD_REGION_CODE_COUNT = 11;

// The code's text ("eu", "usw", ...), as the service names it.
std::string_view CloudRegionText(CloudRegionCode code);
// The code of a region text; none for an unknown text.
std::optional<CloudRegionCode> CloudRegionFromText(std::string_view text);
