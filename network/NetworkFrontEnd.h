#pragma once

#include <functional>
#include <string>

#include "engine/core/Routine.h"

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

  // Disconnection reactions of the scenes.
  std::function<engine::Routine()> doCoverScreen;               // fade cover in (0.3 s), awaited
  std::function<void()> uncoverScreen;                          // fade cover out (0.3 s)
  std::function<void()> showDisconnectedPanel;                  // all panels hidden, notice shown
  std::function<void(const std::string&)> addDisconnectedLine;  // one line of the notice
  std::function<void()> showServersScreen;                      // all panels hidden, servers shown
  std::function<void()> playersDisconnected;                    // remote players and their skins go
  // The match's end: all panels hidden, the summary screen with the result ("0", "1", "2").
  std::function<void(const std::string&)> showSummary;

  // Runs a hook when it is set.
  template <class Hook, class... Args>
  static void Call(const Hook& hook, Args&&... args) {
    if (hook) hook(std::forward<Args>(args)...);
  }
};
