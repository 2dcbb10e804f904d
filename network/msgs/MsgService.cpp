/*
 * Forwards the in-room operations to the process's rooms client and builds the master and
 * membership checks on top of them. Callers reach it through current(), which prefers the service
 * given to Use.
 */
#include "network/msgs/MsgService.h"

#include <algorithm>

#include "network/NetworksManager.h"

namespace {

// The process's rooms client.
class RoomsMsgService : public MsgService {
 public:
  std::string LocalIdentify() const override { return NetworksManager::service().PlayerName(); }
  std::string Master() const override {
    const engine::RoomsClient::Room* room = NetworksManager::service().CurrentRoom();
    return room ? room->master : std::string();
  }
  std::vector<std::string> Players() const override {
    const engine::RoomsClient::Room* room = NetworksManager::service().CurrentRoom();
    return room ? room->players : std::vector<std::string>();
  }
  void Send(const std::string& name, engine::rooms::CallTarget target, engine::rooms::CallArgument argument,
            const std::string& targetPlayer) override {
    NetworksManager::service().SendCall(name, target, std::move(argument), targetPlayer);
  }
  void OpenRoom() override { NetworksManager::service().SetRoomFlags(true, true); }
  void ResumeDispatch() override { NetworksManager::service().ResumeDispatch(); }
};

// Not owned: whoever calls Use keeps the object alive until another service or null replaces it.
MsgService* used = nullptr;

}  // namespace

bool MsgService::IsMaster() const {
  const std::string master = Master();
  // An empty master name matches nobody; otherwise a device with an empty name of its own would
  // pass as master outside a room.
  return !master.empty() && master == LocalIdentify();
}

bool MsgService::InRoom(const std::string& identify) const {
  const std::vector<std::string> players = Players();
  return std::find(players.begin(), players.end(), identify) != players.end();
}

MsgService& MsgService::current() {
  // Built on the first call and kept; it holds no state of its own.
  static RoomsMsgService rooms;
  return used ? *used : rooms;
}

void MsgService::Use(MsgService* service) {
  used = service;
}
