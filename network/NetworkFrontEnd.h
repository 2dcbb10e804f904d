#pragma once

#include <functional>
#include <string>

class NetworkRegionData;

// What the network side asks of the front-end screens. The screens sit above the network library,
// so they plug themselves in here at start-up; an empty hook does nothing.
struct NetworkFrontEnd {
  std::function<void()> hideBlocking;                               // the blocking overlay
  std::function<void(const NetworkRegionData&)> refreshRegionPing;  // one row of the servers screen
  std::function<void(const std::string&)> showMessage;              // the message popup
  std::function<void()> playUIError;                                // the interface error sound
  std::function<void()> cleanChatMessages;                          // chat and system lines of the match
  std::function<void()> showRoomsScreen;                            // all panels hidden, rooms screen shown
  std::function<void()> enterGame;                                  // fade cover, then the scene "Game"
  std::function<void(const std::string&)> playerDisconnected;       // a player's identify, left the room
  std::function<std::string()> localIdentify;                       // this device's player identity
  // The server refused a room's password: clear the password popup's input and show the text there.
  std::function<void(const std::string&)> passwordRefused;

  // Runs a hook when it is set.
  template <class Hook, class... Args>
  static void Call(const Hook& hook, Args&&... args) {
    if (hook) hook(std::forward<Args>(args)...);
  }
};
