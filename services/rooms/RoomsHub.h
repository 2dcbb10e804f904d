#pragma once

#include <asio.hpp>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/RoomsMessages.h"
#include "services/rooms/AttemptLimiter.h"

namespace rooms_server {

class RoomsServer;

// What the event loops of one process share: session ids, the connection caps, where each room lives,
// the lobby listing of every loop's rooms, the wrong-password count per address, and the hand-off of
// work from one loop to another, and whether each loop is over its load limit. Each room lives on one
// loop; everything here but the load (atomics) is locked, and touched only on connects, room changes and
// hand-overs, never per relayed call.
class RoomsHub {
 public:
  // A room as the lobby lists it, published by its loop whenever it changes.
  struct Listing {
    std::string id;
    int loop = 0;
    uint64_t sequence = 0;  // creation order across the process
    uint16_t players = 0;
    uint16_t maxPlayers = 0;
    bool isOpen = false;
    bool hasPassword = false;
    engine::rooms::RoomProperties properties;  // all of them, for random joins
    engine::rooms::RoomProperties listed;      // those under lobby keys, for filters
    std::vector<uint8_t> summary;              // the encoded lobby summary
  };
  using ListingPtr = std::shared_ptr<const Listing>;

  RoomsHub(size_t maxConnections, size_t maxPerAddress, size_t guessesPerAddress, double guessWindow);

  // The loops, in order, each with its server; a loop's work from elsewhere runs on its own thread.
  // `io` may be null for a server alone, which never hands work to itself.
  void AddLoop(asio::io_context* io, RoomsServer& server);
  size_t LoopCount() const { return loops.size(); }
  RoomsServer& Server(int loop) { return *loops[static_cast<size_t>(loop)]->server; }
  // The UDP port of loop `loop`'s own ENet host (0: none), set before the loops run. A UDP client whose
  // room is on another loop than its connection is asked to reconnect there.
  void SetDirectPort(int loop, uint16_t port) { loops[static_cast<size_t>(loop)]->directPort = port; }
  uint16_t DirectPort(int loop) const { return loops[static_cast<size_t>(loop)]->directPort; }
  // A loop goes over its limit when its thread used `cpu` of a core or more, or when its tick came more
  // than `lagSeconds` late on average (0: that figure never counts), and back under once both are below
  // nine tenths of their limits. Set before the loops run.
  void SetLoadLimits(double cpu, double lagSeconds);
  // Loop `loop`'s latest figures, from its own measurement (tests set them here too); logs when the loop
  // goes over its limit or back under it. Atomics only: a loop publishes a few times a second.
  void SetLoad(int loop, double cpu, double lagSeconds);
  bool IsOver(int loop) const {
    return loops[static_cast<size_t>(loop)]->over.load(std::memory_order_relaxed);
  }
  // Runs `work` on loop `loop`. What one loop hands to another runs there in the order it was handed.
  void Post(int loop, std::function<void()> work);

  uint64_t NewSessionId() { return nextSession.fetch_add(1); }
  uint64_t NewRoomSequence() { return nextSequence.fetch_add(1); }
  // Reserves a connection of `address`; false with the reason when a cap is reached.
  bool Admit(const std::string& address, std::string& reason);
  void Release(const std::string& address);
  size_t Connections();

  // Room ids are unique in the process; false when `id` is taken or the version has `maxRooms`.
  bool RegisterRoom(const std::string& id, const std::string& version, int loop, size_t maxRooms);
  // The loop with the fewest rooms (`prefer` among equals) of those not over their limit, counted as
  // holding one more from now on; `Unplace` takes that back when the room is not made after all. Rooms
  // leave the count when removed. `here`: on `prefer` whatever the counts. -1 when every loop (`here`:
  // `prefer`) is over its limit.
  int PlaceRoom(int prefer, bool here = false);
  void Unplace(int loop);
  void UnregisterRoom(const std::string& id);
  bool RoomIdTaken(const std::string& id);
  struct Place {
    int loop = 0;
    std::string version;
  };
  std::optional<Place> FindRoom(const std::string& id);
  size_t RoomsOf(const std::string& version);

  // The visible rooms of a version; `listing` null: the room is not listed (hidden or gone).
  void Publish(const std::string& version, const std::string& id, ListingPtr listing);
  // Changes with every publication for the version (0: it has no rooms).
  uint64_t Generation(const std::string& version);
  std::vector<ListingPtr> Listings(const std::string& version, uint64_t& generation);

  bool GuessesBlocked(const std::string& address, double now);
  void RecordGuess(const std::string& address, double now);

 private:
  struct Mailbox {
    asio::io_context* io = nullptr;
    RoomsServer* server = nullptr;
    uint16_t directPort = 0;
    std::atomic<bool> over{false};
    std::mutex mutex;
    std::vector<std::function<void()>> work;
  };
  struct Board {
    uint64_t generation = 0;
    std::map<std::string, ListingPtr> listings;
    size_t rooms = 0;
  };

  std::vector<std::unique_ptr<Mailbox>> loops;
  std::atomic<uint64_t> nextSession{1};
  std::atomic<uint64_t> nextSequence{1};
  double cpuLimit = 0;
  double lagLimit = 0;
  std::mutex mutex;  // everything below
  size_t maxConnections;
  size_t maxPerAddress;
  size_t connections = 0;
  std::map<std::string, size_t> perAddress;
  std::map<std::string, Place> rooms;
  std::vector<int> roomsOnLoop;
  std::map<std::string, Board> boards;  // by game version
  uint64_t generations = 0;             // every board's generation comes from here, so none repeats
  AttemptLimiter addressGuesses;
};

}  // namespace rooms_server
