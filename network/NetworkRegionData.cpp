/*
 * Gives each region code its display name and flag, and turns a ping into a signal icon. The
 * constructor fills the record from a fixed table and ties it to its stored ping setting.
 */
#include "network/NetworkRegionData.h"

#include <cstdint>

namespace {

struct RegionLook {
  const char* name;
  const char* icon;
};

// Display names and flags by code; the interface atlas holds only five flags.
RegionLook LookOf(CloudRegionCode region) {
  switch (region) {
    case CloudRegionCode::eu:
      return {"Europe (Amsterdam)", "FlagEU"};
    case CloudRegionCode::us:
      return {"America (Washington)", "FlagUS"};
    case CloudRegionCode::asia:
      return {"Asia (Singapore)", "FlagSG"};
    case CloudRegionCode::jp:
      return {"Japan (Tokyo)", "FlagJP"};
    case CloudRegionCode::au:
      return {"Australia (Melbourne)", "FlagAU"};
    case CloudRegionCode::usw:
      // C3 A9 is the letter é in UTF-8. The hex escape stops at the bracket, which is not a hex
      // digit.
      return {"America (San Jos\xC3\xA9)", "FlagUS"};
    case CloudRegionCode::sa:
      return {"Brazil (Sao Paulo)", "FlagUS"};
    case CloudRegionCode::cae:
      return {"Canada (Montreal)", "FlagUS"};
    // Null leaves name and icon unset, so a reader must bring a fallback, as the lobby does with
    // the region's code.
    default:
      return {nullptr, nullptr};
  }
}

}  // namespace

NetworkRegionData::NetworkRegionData(CloudRegionCode region)
    : region(region),
      ping(std::make_unique<ConfigIntValue>("Ping_" + std::string(CloudRegionText(region)), -1)) {
  const RegionLook look = LookOf(region);
  if (look.name) name = look.name;
  if (look.icon) icon = look.icon;
}

std::string NetworkRegionData::ConvertPingToSprite(int ping) {
  // Unsigned, so that -1 (not measured) falls to the last row.
  const auto ms = static_cast<uint32_t>(ping);
  // The bounds are exclusive: 99 gives IconSign5, 100 gives IconSign4 and 700 gives IconSign0.
  if (ms < 100) return "IconSign5";
  if (ms < 200) return "IconSign4";
  if (ms < 300) return "IconSign3";
  if (ms < 400) return "IconSign2";
  if (ms < 700) return "IconSign1";
  return "IconSign0";
}
