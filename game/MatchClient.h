#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/BotScript.h"
#include "network/GameMode.h"
#include "network/NetworkServer.h"

// The headless game client of the multi-process tests: after the start-up it connects to a region,
// creates a room or joins one by name, optionally starts the countdown as master once enough players are
// in, plays the match through a scripted player, and at the match's end prints one result line
// ("cubewar-result {json}") and ends the process. Only a test tool: a person plays through the screens.
class MatchClient : public engine::Component {
 public:
  struct Options {
    std::string region = "eu";
    std::string nickName;
    // Create this room...
    std::string createRoom;
    GameMode mode = GameMode::Team;
    std::string map = "SandStorm";
    int capacity = 8;
    int roundTime = 15;  // minutes
    // ...or join the room of this name.
    std::string joinRoom;
    // As master: start the countdown once this many players are in the room (0: never).
    int startWith = 0;
    std::vector<BotScript::Action> script;
    // Sends forged calls through the rooms service while it plays (a hostile peer).
    bool forger = false;
    // Seconds of real time after which the client gives up (result line with an error).
    double timeout = 300.0;
  };

  // Adds the client to the first scene (persistent); `quit` ends the frame loop with a status.
  static void Install(Options options, std::function<void(int status)> quit);
  static void Reset();
  static bool installed() { return _options != nullptr; }

  // The start-up's countdown request (the message set's start button call); set by the composition.
  static inline std::function<void()> startCountdown;
  // The match result every device takes from the master ("0", "1", "2"); the composition routes the
  // summary's result here.
  static void OnMatchFinished(const std::string& result);
  // The process is ending before the client finished (a quit signal): the result line so far, with
  // the reason as its error.
  static void OnProcessEnd(const std::string& reason);

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Routine DoRun();
  engine::Routine DoEnterRoom(bool* entered);
  void Finish(const std::string& error);
  void WatchSnapshots();
  void Forge();
  // What a person does on the screens the headless game may lack: the head-up display equips the
  // player each time it is shown (hall, round start, revival), the team overview's button opens it.
  void StandInForPanels();
  static void Say(const std::string& line);

  static inline std::unique_ptr<Options> _options;
  static inline std::function<void(int)> _quit;
  static inline std::optional<std::string> _result;
  static inline MatchClient* _instance = nullptr;

  std::unique_ptr<BotScript> _bot;
  bool _finished = false;
  double _startReal = 0.0;
  double _playingSince = -1.0;
  double _matchSeconds = 0.0;
  double _nextForgery = 0.0;
  int _forgeries = 0;
  // Taken when the local player leaves `Playing`: the match as this device saw it.
  int _team = 0, _kills = 0, _deaths = 0, _tavors = 0, _skells = 0;
  int _coinsAtStart = 0;  // the wallet when the match began: the summary's credit is the difference
  bool _wasMaster = false;
  // The master's snapshots as this device applied them: the last, and the last taken while the master
  // was still playing or just after it stopped.
  std::optional<NetworkServer> _lastSnapshot;
  std::string _snapshotFrom;
  bool _snapshotAfterEnd = false;
  // The weapons the local player was given and those the other players held, during the match.
  std::set<int> _held, _seen;
  int _shownState = -1;
};
