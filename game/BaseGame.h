#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "network/IRoomGame.h"

class MapData;

// The game scene's behaviour: one room. It builds the room's map under the loading screen, puts the
// local player into the hall, announces readiness, waits for the room's answer, then pumps the state
// messages every frame. A room it cannot play (no room, a map that is not playable or not built, a
// master that never answers) is left through the game's disconnection handling.
class BaseGame : public engine::Component, public IRoomGame {
 public:
  static constexpr float AMBIENT = 0.7f;
  // Seconds the local player may stay without a status before the room counts as lost.
  static constexpr double STATUS_WAIT_TIMEOUT = 20.0;
  static constexpr const char* PANEL_HUD = "PanelHUD";

  // The in-room message set the scene start calls; the room messages fill them when they exist.
  struct RoomMessages {
    std::function<void()> triggerReady;                  // announces readiness, resumes the dispatch
    std::function<void()> triggerUpdatePlayer;           // the local state, at most every 0.2 s
    std::function<void()> checkAndTriggerUpdatePlayers;  // the master's relay
    std::function<void(bool)> setCountingDown;           // the master's countdown flag
  };
  static inline RoomMessages roomMessages;

  // The parameters of a match start (the team split) and of a late join (the team); the match sets
  // them up.
  std::string GetParameterToStartGame() override = 0;
  void SetParameterToStartGame(const std::string& text) override = 0;
  std::string GetParameterToStartGameNewPlayer(const std::string& identify) override = 0;
  void SetParameterToStartGameNewPlayer(const std::string& text) override = 0;

  // From the hall to the room's map under the cover; `action` (may be empty) runs once the player is
  // placed there.
  engine::Routine DoFadeToGameScene(bool showHUD, std::function<void()> action);
  // Back from the room's map to the hall, then the head-up display.
  engine::Routine DoFadeToHallScene(std::function<void()> action);

  // Whether the scene start reached the state pump.
  bool isPumping() const { return _isPumping; }
  // The map a room may be played on: a registered team map.
  static bool IsPlayableMap(const std::string& mapName);

 protected:
  void Start() override;
  void OnDestroy() override;

  // Leaves the room and runs the game's disconnection handling, as a lost connection does.
  engine::Routine DoLeaveRoom(std::string reason);

 private:
  engine::Routine DoStart();
  static MapData* RoomMap();
  static void PlaceLocalPlayer(MapData* map);

  bool _isPumping = false;
};
