#pragma once

#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "frame/VEComponent.h"
#include "network/NetworkRegionData.h"
#include "network/NetworkRoomData.h"

// Connecting to a region, the lobby's room list and disconnecting. A disconnection, asked for or
// lost, is handed to the disconnect handlers of the current scene.
class NetworkLobby : public VEComponent {
 public:
  static bool isConnected();

  // Connects to one region; ends on the rooms screen or, on failure, with a popup over the servers
  // screen.
  engine::Routine DoConnectingRegion(NetworkRegionData* region);
  // The lobby's rooms whose name contains `filter` (all for an empty one), most players first. The
  // service lists a page at a time: when the page held cannot answer for this filter, the first page
  // of it is asked for and the list stays empty until it comes (the rooms screen polls).
  static std::vector<NetworkRoomData> GetRooms(const std::string& filter = {});

  // Paging over every room of the lobby, PAGE_SIZE rooms to a page.
  static constexpr int PAGE_SIZE = 20;
  static void RequestRoomsPage(const std::string& filter, int pageIndex);
  // The page held is that page of that filter.
  static bool HasRoomsPage(const std::string& filter, int pageIndex);
  // The rooms of the page held, most players first.
  static std::vector<NetworkRoomData> GetRoomsPage();
  // Rooms that match the held page's filter, on every page; the page count follows from it.
  static int RoomsCount();
  // Asked-for disconnection: the handlers then skip what a lost connection shows.
  static void Disconnect();

  // Service callbacks.
  static void OnFailedToConnectToService(const std::string& reason);
  static void OnDisconnectedFromService(const std::string& reason);

  static bool connectedFailed() { return _connectedFailed; }
  static bool disconnectByPlayer() { return _disconnectByPlayer; }
  static void Reset();

 private:
  static inline bool _connectedFailed = false;
  static inline bool _disconnectByPlayer = false;
};
