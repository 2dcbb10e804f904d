/*
 * Records what a client's callbacks report, so that a test can check afterwards what happened and
 * in which order. Events are texts with any detail after a colon, such as "master:bob"; room list
 * changes are only counted, and region lists only kept. Nothing here clears the record, so an old
 * event still matches in a later check.
 */
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/net/RoomsClient.h"

// One client with everything it was told, in order.
struct TestClient {
  // The callbacks hold this object's address, so it must not be copied or moved after
  // construction: they would go on writing to the old object.
  explicit TestClient(std::string name) : name(std::move(name)) {
    engine::RoomsClient::Callbacks c;
    c.onConnected = [this]() { events.push_back("connected"); };
    c.onConnectFailed = [this](const std::string& r) { events.push_back("connect-failed:" + r); };
    c.onDisconnected = [this](const std::string& r) { events.push_back("disconnected:" + r); };
    c.onRoomListChanged = [this]() { ++roomLists; };
    c.onJoinedRoom = [this]() { events.push_back("joined"); };
    c.onCreateRoomFailed = [this](const std::string& r) { events.push_back("create-failed:" + r); };
    c.onJoinRoomFailed = [this](const std::string& r) { events.push_back("join-failed:" + r); };
    c.onJoinRandomFailed = [this](const std::string& r) { events.push_back("random-failed:" + r); };
    c.onRoomChangeFailed = [this](const std::string& r) { events.push_back("change-failed:" + r); };
    c.onLeftRoom = [this]() { events.push_back("left-room"); };
    c.onPlayerJoined = [this](const std::string& n) { events.push_back("player-joined:" + n); };
    c.onPlayerLeft = [this](const std::string& n) { events.push_back("player-left:" + n); };
    c.onMasterChanged = [this](const std::string& n) { events.push_back("master:" + n); };
    c.onRoomChanged = [this]() { events.push_back("room-changed"); };
    c.onCall = [this](const engine::RoomsClient::Call& call) {
      // The whole call is kept besides its event, because the event text has only the name and the
      // sender.
      calls.push_back(call);
      events.push_back("call:" + call.name + ":" + call.sender);
    };
    // No event is recorded, so a test waits for regions itself to fill.
    c.onRegions = [this](const std::vector<engine::rooms::RegionEntry>& r) { regions = r; };
    c.onPings = [this](const std::map<std::string, int>& p) {
      pings = p;
      events.push_back("pings");
    };
    client.SetCallbacks(std::move(c));
  }

  // Matches the whole text: Saw("master") does not find "master:bob", while SawPrefix("master")
  // does.
  bool Saw(const std::string& event) const {
    return std::find(events.begin(), events.end(), event) != events.end();
  }
  bool SawPrefix(const std::string& prefix) const {
    return std::any_of(events.begin(), events.end(),
                       [&](const std::string& e) { return e.rfind(prefix, 0) == 0; });
  }
  size_t CallsNamed(const std::string& callName) const {
    return static_cast<size_t>(std::count_if(
        calls.begin(), calls.end(), [&](const engine::RoomsClient::Call& c) { return c.name == callName; }));
  }
  // Null when the room is not listed. The pointer is to the entry itself, so it is good only as
  // long as that entry exists.
  const engine::rooms::RoomSummary* Listed(const std::string& id) const {
    for (const auto& r : client.Rooms()) {
      if (r.id == id) return &r;
    }
    return nullptr;
  }

  std::string name;
  engine::RoomsClient client;
  std::vector<std::string> events;
  std::vector<engine::RoomsClient::Call> calls;
  std::vector<engine::rooms::RegionEntry> regions;
  std::map<std::string, int> pings;
  int roomLists = 0;
};
