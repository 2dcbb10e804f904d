/*
 * Owns the single service client and connects it to the rest of the network code. The client is
 * made on first use with its callbacks already set, and these lead to the lobby, room and region
 * components or to replaceable hooks. InitNetworksManager builds the object that carries those
 * components, and Reset takes all of it back to the starting state.
 */
#include "network/NetworksManager.h"

#include <memory>

#include "frame/cloud/VECloud.h"
#include "network/NetworkGlobal.h"
#include "network/NetworkLobby.h"
#include "network/NetworkRoom.h"
#include "network/msgs/MsgTable.h"

namespace {

std::unique_ptr<engine::RoomsClient>& Client() {
  static std::unique_ptr<engine::RoomsClient> client;
  return client;
}

engine::RoomsClient::Callbacks ServiceCallbacks() {
  engine::RoomsClient::Callbacks c;
  c.onConnectFailed = NetworkLobby::OnFailedToConnectToService;
  c.onDisconnected = NetworkLobby::OnDisconnectedFromService;
  c.onJoinedRoom = NetworkRoom::OnJoinedRoom;
  c.onCreateRoomFailed = NetworkRoom::OnCreateRoomFailed;
  c.onJoinRoomFailed = NetworkRoom::OnJoinRoomFailed;
  c.onJoinRandomFailed = NetworkRoom::OnRandomJoinFailed;
  c.onPlayerLeft = NetworkRoom::OnServicePlayerDisconnected;
  c.onRegions = NetworkGlobal::OnRegions;
  c.onPings = NetworkGlobal::OnPings;
  // The hook is read at each call, so it may be set or replaced after the client exists. While it
  // is empty, calls are dropped.
  c.onCall = [](const engine::RoomsClient::Call& call) {
    if (NetworksManager::onCall) NetworksManager::onCall(call);
  };
  c.onMasterChanged = [](const std::string& master) {
    if (NetworksManager::onMasterChanged) NetworksManager::onMasterChanged(master);
  };
  return c;
}

}  // namespace

engine::RoomsClient& NetworksManager::service() {
  auto& client = Client();
  if (!client) {
    client = std::make_unique<engine::RoomsClient>();
    client->SetCallbacks(ServiceCallbacks());
  }
  return *client;
}

void NetworksManager::SetTransport(const std::string& transport) {
  // The comparison is exact: "udp" selects TCP.
  service().SetTransport(transport == "UDP" ? engine::RoomsTransport::Udp : engine::RoomsTransport::Tcp);
}

void NetworksManager::BindTransport() {
  VECloud::SetTransportSetter(SetTransport);
}

engine::SceneObject* NetworksManager::InitNetworksManager(engine::SceneObject* persistentRoot) {
  service();
  engine::SceneObject* network = engine::SceneObject::Create(NETWORK_OBJECT, &persistentRoot->transform());
  auto* global = network->AddComponent<NetworkGlobal>();
  global->InitVEComponent();
  global->InitNetworkGlobal();
  network->AddComponent<NetworkLobby>()->InitVEComponent();
  network->AddComponent<NetworkRoom>()->InitVEComponent();
  MsgTable::InitNetworkMessages(network);
  return network;
}

// The first entry with the code wins, and null means none has it. The pointer is valid only until
// regionEntries changes.
const engine::rooms::RegionEntry* NetworksManager::FindRegionEntry(const std::string& code) {
  for (const auto& entry : regionEntries) {
    if (entry.code == code) return &entry;
  }
  return nullptr;
}

uint16_t NetworksManager::PortOf(const engine::rooms::RegionEntry& entry) {
  // Follows the transport set at the time of the call, so the transport must be chosen before a
  // port is read.
  return service().Transport() == engine::RoomsTransport::Udp ? entry.udpPort : entry.tcpPort;
}

void NetworksManager::Reset() {
  // The client goes first, so anything its callbacks might still write while it is destroyed is
  // cleared by the lines below. The next service() call makes a new one.
  Client().reset();
  regionEntries.clear();
  frontEnd = {};
  onCall = {};
  onMasterChanged = {};
  settings = {};
  NetworkGlobal::validRegions.clear();
  NetworkLobby::Reset();
  NetworkRoom::Reset();
  MsgTable::Reset();
}
