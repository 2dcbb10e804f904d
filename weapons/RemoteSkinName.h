#pragma once

#include <string>

// The name under which a skin received from another player is kept: the sender's identify (as the rooms
// service stamped it) and the name it gave, so that no player can replace another player's skin by
// sending one of the same name. Proxies look their player's user-made skins up under this name.
inline std::string RemoteSkinName(const std::string& identify, const std::string& name) {
  return identify + "/" + name;
}
