/*
 * Keeps the state that the event loops share and passes work between them. Connections are counted
 * by Admit and Release. A room is usually given a loop by PlaceRoom, recorded by RegisterRoom,
 * shown to the lobby by Publish and removed by UnregisterRoom. One mutex guards these tables,
 * while each loop's mailbox has its own lock and its overload flag is atomic. The list of loops
 * itself is read without a lock, so every AddLoop call must come before the loops run.
 */
#include "services/rooms/RoomsHub.h"

#include <cmath>

#include "engine/core/Log.h"

namespace rooms_server {

RoomsHub::RoomsHub(size_t maxConnections, size_t maxPerAddress, size_t guessesPerAddress, double guessWindow)
    : maxConnections(maxConnections),
      maxPerAddress(maxPerAddress),
      addressGuesses(guessesPerAddress, guessWindow) {}

// A loop's number is its position in the order of these calls. Mailboxes are allocated singly
// because a mutex and an atomic cannot be moved, and because Post keeps a reference to one in its
// handler.
void RoomsHub::AddLoop(asio::io_context* io, RoomsServer& server) {
  loops.push_back(std::make_unique<Mailbox>());
  loops.back()->io = io;
  loops.back()->server = &server;
}

void RoomsHub::SetLoadLimits(double cpu, double lagSeconds) {
  cpuLimit = cpu;
  lagLimit = lagSeconds;
}

void RoomsHub::SetLoad(int loop, double cpu, double lagSeconds) {
  std::atomic<bool>& state = loops[static_cast<size_t>(loop)]->over;
  const bool was = state.load(std::memory_order_relaxed);
  // A loop over its limit comes back under with a tenth to spare, so that figures hovering at the
  // limit do not turn it over and back every quarter of a second.
  const double margin = was ? 0.9 : 1.0;
  // With a CPU limit of 0.9 a loop goes over at 0.9 and comes back only below 0.81; with a lag
  // limit of 0.1 s it goes over above 0.1 and returns at 0.09 or less. Either figure is enough to
  // hold it over.
  const bool over =
      (cpuLimit > 0 && cpu >= cpuLimit * margin) || (lagLimit > 0 && lagSeconds > lagLimit * margin);
  if (over == was) return;
  state.store(over, std::memory_order_relaxed);
  const std::string figures = " (" + std::to_string(std::lround(cpu * 100)) + "% of a core, ticks " +
                              std::to_string(std::lround(lagSeconds * 1000)) + " ms late)";
  if (over) {
    engine::Log::Warning("RoomsServer", "loop " + std::to_string(loop) + " is over its limit" + figures +
                                            ": it takes no new rooms");
  } else {
    engine::Log::Info("RoomsServer", "loop " + std::to_string(loop) + " is back under its limit" + figures);
  }
}

// Work for a loop gathers in its mailbox; one event on the loop runs all that gathered, so a busy pair of
// loops pays one wake-up per batch rather than per message.
void RoomsHub::Post(int loop, std::function<void()> work) {
  Mailbox& box = *loops[static_cast<size_t>(loop)];
  // A server without an io_context has no queue to wait in, so the work runs at once on the
  // caller's thread.
  if (box.io == nullptr) return work();
  bool first = false;
  {
    std::lock_guard lock(box.mutex);
    // Only the post that finds the box empty schedules an event; later ones join its batch. Test
    // and push share one lock, so no work can be left without an event to run it.
    first = box.work.empty();
    box.work.push_back(std::move(work));
  }
  if (!first) return;
  asio::post(*box.io, [&box]() {
    std::vector<std::function<void()>> batch;
    {
      std::lock_guard lock(box.mutex);
      // Takes the batch out and runs it after unlocking, so that work may itself post to this loop
      // without deadlock. What it posts finds the box empty and schedules the next event.
      batch.swap(box.work);
    }
    for (auto& w : batch) w();
  });
}

// Both caps are tested before either count moves, so a refusal leaves nothing to undo. Call
// Release once for each success, with the same address.
bool RoomsHub::Admit(const std::string& address, std::string& reason) {
  std::lock_guard lock(mutex);
  if (connections >= maxConnections) {
    reason = "server full";
    return false;
  }
  if (auto it = perAddress.find(address); it != perAddress.end() && it->second >= maxPerAddress) {
    reason = "too many connections from this address";
    return false;
  }
  ++connections;
  ++perAddress[address];
  return true;
}

void RoomsHub::Release(const std::string& address) {
  std::lock_guard lock(mutex);
  if (connections > 0) --connections;
  // An address is forgotten with its last connection, so the map holds only addresses that are
  // connected now.
  if (auto a = perAddress.find(address); a != perAddress.end() && --a->second == 0) perAddress.erase(a);
}

size_t RoomsHub::Connections() {
  std::lock_guard lock(mutex);
  return connections;
}

bool RoomsHub::RegisterRoom(const std::string& id, const std::string& version, int loop, size_t maxRooms) {
  std::lock_guard lock(mutex);
  Board& board = boards[version];
  if (rooms.count(id) != 0 || board.rooms >= maxRooms) return false;
  rooms[id] = Place{loop, version};
  ++board.rooms;
  return true;
}

// Choosing and counting happen under one lock, so two loops placing rooms at once see each other's
// choice.
int RoomsHub::PlaceRoom(int prefer, bool here) {
  std::lock_guard lock(mutex);
  // AddLoop does not touch the counts; they grow to the number of loops when first needed.
  roomsOnLoop.resize(loops.size(), 0);
  int best = IsOver(prefer) ? -1 : prefer;
  for (int i = 0; i < static_cast<int>(roomsOnLoop.size()) && !here; ++i) {
    if (IsOver(i)) continue;
    // The strict comparison lets `prefer` win ties: with counts 3, 1, 1 and `prefer` 2 the room
    // goes to loop 2. If `prefer` is over its limit, the lowest number wins among equals.
    if (best < 0 || roomsOnLoop[static_cast<size_t>(i)] < roomsOnLoop[static_cast<size_t>(best)]) best = i;
  }
  if (best >= 0) ++roomsOnLoop[static_cast<size_t>(best)];
  return best;
}

void RoomsHub::Unplace(int loop) {
  std::lock_guard lock(mutex);
  roomsOnLoop.resize(loops.size(), 0);
  if (roomsOnLoop[static_cast<size_t>(loop)] > 0) --roomsOnLoop[static_cast<size_t>(loop)];
}

void RoomsHub::UnregisterRoom(const std::string& id) {
  std::lock_guard lock(mutex);
  auto it = rooms.find(id);
  if (it == rooms.end()) return;
  roomsOnLoop.resize(loops.size(), 0);
  if (roomsOnLoop[static_cast<size_t>(it->second.loop)] > 0)
    --roomsOnLoop[static_cast<size_t>(it->second.loop)];
  auto b = boards.find(it->second.version);
  if (b != boards.end()) {
    --b->second.rooms;
    if (b->second.listings.erase(id) != 0) b->second.generation = ++generations;
    // A version's board goes with its last room, after which Generation reports 0 for it.
    if (b->second.rooms == 0 && b->second.listings.empty()) boards.erase(b);
  }
  rooms.erase(it);
}

bool RoomsHub::RoomIdTaken(const std::string& id) {
  std::lock_guard lock(mutex);
  return rooms.count(id) != 0;
}

// Returns a copy, usable after the lock is released, though the room may be removed in the
// meantime.
std::optional<RoomsHub::Place> RoomsHub::FindRoom(const std::string& id) {
  std::lock_guard lock(mutex);
  auto it = rooms.find(id);
  if (it == rooms.end()) return std::nullopt;
  return it->second;
}

size_t RoomsHub::RoomsOf(const std::string& version) {
  std::lock_guard lock(mutex);
  auto b = boards.find(version);
  return b == boards.end() ? 0 : b->second.rooms;
}

void RoomsHub::Publish(const std::string& version, const std::string& id, ListingPtr listing) {
  std::lock_guard lock(mutex);
  if (rooms.count(id) == 0) return;  // removed meanwhile
  Board& board = boards[version];
  if (listing) {
    board.listings[id] = std::move(listing);
  } else if (board.listings.erase(id) == 0) {
    return;  // it was not listed and still is not
  }
  // Moves even when a listing is replaced by an equal one. Numbers come from one counter for all
  // versions, so a board that is dropped and made again does not return to an old one.
  board.generation = ++generations;
}

uint64_t RoomsHub::Generation(const std::string& version) {
  std::lock_guard lock(mutex);
  auto b = boards.find(version);
  return b == boards.end() ? 0 : b->second.generation;
}

// The list and its generation are read under the same lock, so they belong together. Only pointers
// to constant listings are copied, and those stay valid after a room is republished or removed.
std::vector<RoomsHub::ListingPtr> RoomsHub::Listings(const std::string& version, uint64_t& generation) {
  std::lock_guard lock(mutex);
  std::vector<ListingPtr> out;
  auto b = boards.find(version);
  generation = b == boards.end() ? 0 : b->second.generation;
  if (b == boards.end()) return out;
  out.reserve(b->second.listings.size());
  for (const auto& [id, listing] : b->second.listings) out.push_back(listing);
  return out;
}

bool RoomsHub::GuessesBlocked(const std::string& address, double now) {
  std::lock_guard lock(mutex);
  return addressGuesses.Blocked(address, now);
}

void RoomsHub::RecordGuess(const std::string& address, double now) {
  std::lock_guard lock(mutex);
  addressGuesses.Record(address, now);
}

}  // namespace rooms_server
