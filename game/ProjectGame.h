#pragma once

#include <functional>
#include <glm/vec3.hpp>
#include <optional>
#include <string>

#include "engine/core/Routine.h"
#include "engine/core/WeakRef.h"
#include "game/BaseGame.h"
#include "game/FlagSparkleRing.h"
#include "world/Vector3i.h"

class MapData;
class MobBanner;
class ServerData;

// The game's room behaviour and its match: the team split of a match start and the team of a late
// joiner, then the match routine on every device: the switch to the match map, a tick every 0.1 s
// (falling out, death, respawn, the flag banners, the master's win test), the end phase behind the
// summary screen and the return to the hall. Panels are reached by name and every wait is bounded, so
// a match also runs without them.
class ProjectGame : public BaseGame {
 public:
  static constexpr double TICK = 0.1;  // seconds of game time between two ticks of the match
  // The death screen closes itself after its countdown, the signal to revive the player; without the
  // screen the revival comes after the countdown's length, and after the limit in any case.
  static constexpr double DEAD_SCREEN_SECONDS = 5.0;
  static constexpr double DEAD_WAIT_LIMIT = 10.0;
  // The summary is shown by the finished-match message: the end phase waits this long for it to come
  // up, then as long as its own countdown (plus slack) for it to close, and goes back to the hall.
  static constexpr double SUMMARY_APPEAR_LIMIT = 5.0;
  static constexpr double SUMMARY_SECONDS = 10.0;
  static constexpr double SUMMARY_CLOSE_LIMIT = SUMMARY_SECONDS + 5.0;
  // A flag stands this far above the corner of the solid cell under its team's spawn.
  static inline const glm::vec3 BANNER_OFFSET{0.5f, 1.75f, 0.5f};

  static constexpr const char* PANEL_TEAMS = "PanelTeams";
  static constexpr const char* PANEL_DEAD = "PanelDead";
  static constexpr const char* PANEL_SUMMARY = "PanelSummary";
  static constexpr const char* PANEL_DISCONNECTED = "PanelDisconnected";
  // The banner skins of the flags and of the carrier's back.
  static constexpr const char* BANNER_KIND = "Banner";
  static constexpr const char* BANNER_TEAM = "team";
  static constexpr const char* BANNER_ENEMY = "enemy";

  // Sends the master's result ("1", "2" or "0") to every player of the room; the in-room message set
  // sets it (the finished-match message). Unset, nothing is sent.
  static inline std::function<void(const std::string& result)> sendFinished;
  // Whether the rooms service is connected; unset, the network lobby's answer.
  static inline std::function<bool()> serviceConnected;
  // Equips the local player for a match it joins late; unset, the local player's own activation.
  static inline std::function<void()> onLocalPlayerBecomeActivated;
  // Leaves the room at the player's wish (the lobby's disconnect); replaceable by tests.
  static inline std::function<void()> leaveRoom;

  // The round state of the process.
  static ServerData& serverData();

  // Every registered player, shuffled, dealt alternately to team 1 and team 2: each list's identities
  // each followed by a tab, the two lists joined by a line feed.
  std::string GetParameterToStartGame() override;
  void SetParameterToStartGame(const std::string& text) override;
  // The team with fewer players, "1" or "2"; a coin toss when they are even.
  std::string GetParameterToStartGameNewPlayer(const std::string& identify) override;
  void SetParameterToStartGameNewPlayer(const std::string& text) override;

  // The team a split gives a player: 1 or 2 when the text is exactly two lines and one of them lists
  // the identity, else 0 (the first list wins for an identity in both).
  static int TeamInSplit(const std::string& text, const std::string& identify);
  // A late joiner's team: exactly "1" or "2", anything else 0.
  static int TeamOfText(const std::string& text);

  // The match on this device, from the hall to the match map and back.
  engine::Routine DoRunGameLogic();
  // The sparkles round the two flags, every 0.1 s from the round start to the round end.
  engine::Routine DoFlagEffects();

  bool isMatchRunning() const { return _matchRunning; }
  MobBanner* bannerTavors() const { return _bannerTavors.Get(); }
  MobBanner* bannerSkells() const { return _bannerSkells.Get(); }
  const FlagSparkleRing& sparkleRing() const { return _ring; }
  bool isFlagEffectsRunning() const { return _flagEffectsRunning; }

  // A flag's banner is shown while the flag is at home.
  static bool IsBannerShown(const MobBanner& banner);
  static void ShowBanner(MobBanner& banner, bool shown);
  // The cell a flag stands on: the first solid cell from the spawn cell down, the lowest row of the
  // grid when there is none.
  static Vector3i FindBannerCell(const MapData& map, Vector3i spawnCell);

 protected:
  // Starts a match whose split came while the last one was ending on this device.
  void Update() override;
  void OnDestroy() override;

 private:
  void DoLeave();
  void DoStartMatch();
  bool ServiceConnected() const;
  static bool PanelActive(const char* name);
  static void ShowPanel(const char* name);

  // The ends of a match, run behind the cover once the map has been switched.
  void DoRoundStart();
  void DoRoundEnd();
  // One tick of the match; false when it ends the loop, with `disconnected` set when the room is
  // lost (the end phase is then skipped).
  bool DoTick(bool& disconnected);
  engine::Routine DoEndPhase();

  void DoPlaceBanners();
  void DoReleaseBanners();
  void DoStopFlagEffects();
  void DoRefreshFlags();

  bool _matchRunning = false;
  bool _roundStarted = false;
  bool _inEndPhase = false;
  // A split that came during the end phase: it cuts the phase short and starts the next match.
  std::optional<std::string> _pendingSplit;
  double _deadSince = 0.0;
  engine::WeakRef<MobBanner> _bannerTavors;
  engine::WeakRef<MobBanner> _bannerSkells;
  FlagSparkleRing _ring;
  engine::RoutineHandle _flagEffects;
  bool _flagEffectsRunning = false;
};
