/*
 * Swaps the lobby's screens while the cover hides them, and lifts the cover only after the error
 * message has been requested.
 */
#include "network/NetworkDisconnectLobby.h"

#include "network/NetworksManager.h"

engine::Routine NetworkDisconnectLobby::OnDisconnect(bool byPlayer) {
  if (byPlayer) co_return;
  const NetworkFrontEnd& frontEnd = NetworksManager::frontEnd;
  if (frontEnd.doCoverScreen) co_await frontEnd.doCoverScreen();
  NetworkFrontEnd::Call(frontEnd.playUIError);
  NetworkFrontEnd::Call(frontEnd.showServersScreen);
  NetworkFrontEnd::Call(frontEnd.showMessage, "Disconnected from the server.");
  NetworkFrontEnd::Call(frontEnd.uncoverScreen);
}
