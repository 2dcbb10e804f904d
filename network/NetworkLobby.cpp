/*
 * Runs the connection to a region as a coroutine, keeps the room list and tells the scene when the
 * connection ends. The service's callbacks only set static flags, and DoConnectingRegion looks at
 * them once a frame, so the flags must be cleared before a connect is started. The room list has
 * no store of its own: queries compare the page the service holds with the page wanted and ask for
 * another when they differ. Disconnect leaves a mark that the disconnect handlers are later given.
 */
#include "network/NetworkLobby.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Wait.h"
#include "network/NetworkDisconnect.h"
#include "network/NetworkGlobal.h"
#include "network/NetworksManager.h"

bool NetworkLobby::isConnected() {
  return NetworksManager::service().IsConnected();
}

engine::Routine NetworkLobby::DoConnectingRegion(NetworkRegionData* region) {
  if (!region) co_return;
  // Both flags are static and outlive an attempt. A failure left from the last one would end the
  // loop below on its first pass, before this connect could answer.
  _connectedFailed = false;
  _disconnectByPlayer = false;
  const NetworkFrontEnd& frontEnd = NetworksManager::frontEnd;
  NetworkFrontEnd::Call(frontEnd.cleanChatMessages);
  const std::string code(CloudRegionText(region->region));

  // The region's address comes from the service's directory, asked once per process.
  if (!NetworksManager::FindRegionEntry(code) && NetworkGlobal::FetchRegionEntries()) {
    while (!NetworkGlobal::regionsAnswered()) co_await engine::Wait::EndOfFrame();
  }
  // Looked up again after the wait, since the answer may have filled the entries. The pointer
  // leads into regionEntries, so it is used up before the next suspension.
  const engine::rooms::RegionEntry* entry = NetworksManager::FindRegionEntry(code);
  const std::string identify = frontEnd.localIdentify ? frontEnd.localIdentify() : std::string();
  auto& service = NetworksManager::service();
  // An unknown region and a connect refused at once raise the same flag as the failure callback,
  // so the loop below reports all three in one place.
  if (!entry || !service.Connect(entry->host, NetworksManager::PortOf(*entry),
                                 NetworksManager::NETWORK_VERSION, identify)) {
    _connectedFailed = true;
  }

  while (true) {
    co_await engine::Wait::EndOfFrame();
    // Failure is tested before success, so a frame in which both hold ends with the popup. The
    // message falls back to the region's code when it has no display name.
    if (_connectedFailed) {
      NetworkFrontEnd::Call(frontEnd.playUIError);
      NetworkFrontEnd::Call(frontEnd.hideBlocking);
      NetworkFrontEnd::Call(frontEnd.showMessage,
                            "Connect to server [" + region->name.value_or(code) + "] failed.");
      co_return;
    }
    if (isConnected()) {
      NetworkFrontEnd::Call(frontEnd.showRoomsScreen);
      co_return;
    }
  }
}

namespace {

constexpr const char* NAME_KEY = "RoomName";

engine::RoomsClient::RoomsView ViewOf(const std::string& filter, int pageIndex) {
  engine::RoomsClient::RoomsView view;
  if (!filter.empty()) {
    view.filterKey = NAME_KEY;
    view.filter = filter;
  }
  // A negative page counts as page 0. Page 2 starts at offset 2 * 20 = 40.
  view.offset = static_cast<uint32_t>(std::max(pageIndex, 0) * NetworkLobby::PAGE_SIZE);
  view.count = NetworkLobby::PAGE_SIZE;
  return view;
}

// The held rooms whose name contains `filter`, as records, most players first.
std::vector<NetworkRoomData> Records(const std::string& filter) {
  std::vector<NetworkRoomData> rooms;
  for (const auto& summary : NetworksManager::service().Rooms()) {
    // The name is matched here too, because the held page may belong to a wider filter. The match
    // is case-sensitive, and a room without a name property is left out.
    if (!filter.empty()) {
      const auto name = summary.properties.find(NAME_KEY);
      if (name == summary.properties.end() || name->second.find(filter) == std::string::npos) continue;
    }
    if (auto room = NetworkRoomData::FromRoom(summary)) rooms.push_back(std::move(*room));
  }
  // The sort is not stable: rooms with equal player counts may come in any order.
  std::sort(rooms.begin(), rooms.end(), [](const NetworkRoomData& a, const NetworkRoomData& b) {
    return a.playersCount > b.playersCount;
  });
  return rooms;
}

}  // namespace

std::vector<NetworkRoomData> NetworkLobby::GetRooms(const std::string& filter) {
  auto& service = NetworksManager::service();
  const auto& held = service.RequestedRooms();
  // A page that holds every room of a wider filter answers any narrower one here, without asking.
  const bool complete =
      service.IsRoomsViewAnswered() && held.offset == 0 && service.RoomsTotal() == service.Rooms().size();
  // With "ab" held and "abc" wanted, every name containing "abc" also contains "ab", so the held
  // rooms suffice. That needs the full set: 12 held of 12 will do, 20 held of 45 will not.
  const bool wider =
      held.filterKey.empty() || (held.filterKey == NAME_KEY && filter.find(held.filter) != std::string::npos);
  if (complete && wider) return Records(filter);
  const auto wanted = ViewOf(filter, 0);
  // Asked only when the view changes. Callers poll this method, and each poll would otherwise send
  // the same request again.
  if (!(held == wanted)) service.RequestRooms(wanted);
  if (!service.IsRoomsViewAnswered() || !(service.RequestedRooms() == wanted)) return {};
  return Records(filter);
}

void NetworkLobby::RequestRoomsPage(const std::string& filter, int pageIndex) {
  NetworksManager::service().RequestRooms(ViewOf(filter, pageIndex));
}

bool NetworkLobby::HasRoomsPage(const std::string& filter, int pageIndex) {
  const auto& service = NetworksManager::service();
  return service.IsRoomsViewAnswered() && service.RequestedRooms() == ViewOf(filter, pageIndex);
}

// No filter is applied, as the held page was already chosen by one. It does not check which page
// is held; HasRoomsPage tells that. The sorting covers this page alone, not the whole list.
std::vector<NetworkRoomData> NetworkLobby::GetRoomsPage() {
  return Records({});
}

int NetworkLobby::RoomsCount() {
  return static_cast<int>(NetworksManager::service().RoomsTotal());
}

void NetworkLobby::Disconnect() {
  // Set before the call, so that the callback finds it even if it runs inside Disconnect. It stays
  // set until the next connect or Reset.
  _disconnectByPlayer = true;
  NetworksManager::service().Disconnect();
}

void NetworkLobby::OnFailedToConnectToService(const std::string&) {
  _connectedFailed = true;
}

void NetworkLobby::OnDisconnectedFromService(const std::string&) {
  engine::Log::Info("NetworkLobby", "Disconnected from the server.");
  if (!engine::Engine::Exists()) return;
  engine::Engine& engine = engine::Engine::Current();
  // Handlers are gathered first and started afterwards, so a routine that adds or removes scene
  // roots cannot disturb the walk over them.
  std::vector<NetworkDisconnect*> handlers;
  for (int i = 0; i < engine.rootCount(); ++i) {
    for (NetworkDisconnect* handler : engine.GetRoot(i)->GetComponentsInChildren<NetworkDisconnect>()) {
      handlers.push_back(handler);
    }
  }
  for (NetworkDisconnect* handler : handlers)
    handler->StartRoutine(handler->OnDisconnect(_disconnectByPlayer));
}

void NetworkLobby::Reset() {
  _connectedFailed = false;
  _disconnectByPlayer = false;
}
