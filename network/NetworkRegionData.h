#pragma once

#include <memory>
#include <optional>
#include <string>

#include "frame/settings/ConfigIntValue.h"
#include "network/CloudRegionCode.h"

// One selectable region of the rooms service: its display name, flag sprite and last measured ping.
// The ping is a stored setting "Ping_{code}" (-1: not measured), filed like the other persistent
// settings, so one record per region may exist at a time.
class NetworkRegionData {
 public:
  explicit NetworkRegionData(CloudRegionCode region);

  // The signal-strength sprite for a ping in milliseconds; a negative ping shows the weakest.
  static std::string ConvertPingToSprite(int ping);

  CloudRegionCode region;
  std::optional<std::string> name;
  std::optional<std::string> icon;
  std::unique_ptr<ConfigIntValue> ping;
};
