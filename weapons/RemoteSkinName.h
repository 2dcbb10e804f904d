#pragma once

#include <string>

// The name under which a skin received from another player is kept: the sender's identify (as the rooms
// service stamped it) and the name it gave, so that no player can replace another player's skin by
// sending one of the same name. Proxies look their player's user-made skins up under this name. The
// identify's length leads, so that no identify and name can spell another pair's key ("a/b" with "c"
// against "a" with "b/c"); the slash keeps every key apart from the local skins, which are file names.
inline std::string RemoteSkinName(const std::string& identify, const std::string& name) {
  return std::to_string(identify.size()) + ":" + identify + "/" + name;
}
