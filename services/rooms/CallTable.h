#pragma once

#include <map>
#include <string>

#include "engine/net/RoomsMessages.h"

namespace rooms_server {

// Which remote calls the server relays: each name has one target kind and one argument kind, and some
// may only come from the room's master client. Calls that do not fit are dropped, never relayed.
class CallTable {
 public:
  enum class Argument { None = 0, Int = 1, Text = 2, Bytes = 3 };  // the CallArgument alternatives
  struct Entry {
    engine::rooms::CallTarget target;
    Argument argument;
    bool masterOnly;
  };

  // The game's in-room message set.
  static CallTable Game();

  void Add(const std::string& name, Entry entry) { entries[name] = entry; }
  const Entry* Find(const std::string& name) const;
  // Whether a call with this name, target and argument may be relayed at all (sender not yet judged).
  bool Fits(const engine::rooms::SendCall& call, const Entry*& entry) const;

 private:
  std::map<std::string, Entry> entries;
};

}  // namespace rooms_server
