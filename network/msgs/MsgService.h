#pragma once

#include <string>
#include <vector>

#include "engine/net/RoomsMessages.h"

// What the in-room messages use of the rooms service: who this device is, who the master is, who is in
// the room, sending a call, opening the room and resuming the held dispatch. The process's rooms client
// stands behind it; tests put a service of their own in its place.
class MsgService {
 public:
  virtual ~MsgService() = default;

  // This device's name on the service (the local player's identify).
  virtual std::string LocalIdentify() const = 0;
  // The room's master client; empty when there is none or no room.
  virtual std::string Master() const = 0;
  // The room's players in joining order, this device included; empty outside a room.
  virtual std::vector<std::string> Players() const = 0;
  // Sends a call. One addressed to all runs here as well, at once; one addressed to the master or to a
  // player runs only here when this device is the addressee.
  virtual void Send(const std::string& name, engine::rooms::CallTarget target,
                    engine::rooms::CallArgument argument, const std::string& targetPlayer) = 0;
  // Opens the room and lists it in the lobby (the master only).
  virtual void OpenRoom() = 0;
  virtual void ResumeDispatch() = 0;

  bool IsMaster() const;
  bool InRoom(const std::string& identify) const;

  // The service in use: the one given to Use, else the process's rooms client.
  static MsgService& current();
  // Null puts the rooms client back.
  static void Use(MsgService* service);
};
