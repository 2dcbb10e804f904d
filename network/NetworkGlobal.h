#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/net/RoomsMessages.h"
#include "frame/VEComponent.h"
#include "network/NetworkRegionData.h"

// The region list of the servers screen and the ping refresh. Its per-frame update pumps the rooms
// service, so every service callback arrives on the main thread between frames.
class NetworkGlobal : public VEComponent {
 public:
  // The selectable regions in ascending code order; filled once by InitNetworkGlobal.
  static inline std::vector<std::unique_ptr<NetworkRegionData>> validRegions;

  // Keeps every code except `none` whose text is in the enabled-regions set; an empty set lists none.
  void InitNetworkGlobal();
  // Re-measures every region's ping and stores it; ends with the overlay hidden and disconnected.
  engine::Routine DoRefreshServerPings();

  static NetworkRegionData* FindRegion(CloudRegionCode code);
  static NetworkRegionData* FindRegion(const std::string& text);

  // Asks the service's directory for the regions' addresses; false when it cannot be asked now.
  static bool FetchRegionEntries();
  static bool regionsAnswered() { return _regionsAnswered; }

  // Service callbacks.
  static void OnRegions(const std::vector<engine::rooms::RegionEntry>& regions);
  static void OnPings(const std::map<std::string, int>& pings);

 protected:
  void Update() override;

 private:
  static inline bool _regionsAnswered = false;
  static inline bool _pingsAnswered = false;
  static inline std::map<std::string, int> _pings;
};
