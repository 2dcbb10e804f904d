/*
 * Plays one network match without a person and prints a single JSON result line. Install creates
 * an object that survives scene changes; Start arms the input hook and launches DoRun, which goes
 * through lobby, region, room, hall and match. Beside that routine, Update enforces the time limit
 * and stands in for panel clicks, while the callbacks placed by WatchSnapshots collect weapon ids
 * and the master's score. The endings meet in Finish, whose body runs once per instance, so the
 * first one decides what is reported.
 */
#include "game/MatchClient.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "frame/settings/StoreManager.h"
#include "game/BaseLobby.h"
#include "game/GameComposition.h"
#include "game/GameStartup.h"
#include "match/MatchRound.h"
#include "match/ProjectLocalPlayer.h"
#include "network/IRoomGame.h"
#include "network/NetworkGlobal.h"
#include "network/NetworkLobby.h"
#include "network/NetworkRoom.h"
#include "network/NetworksManager.h"
#include "players/LocalPlayerHooks.h"
#include "players/PlayersManager.h"
#include "ui/match/PanelSummary.h"
#include "ui/panels/PanelProfile.h"
#include "ui/panels/PanelsManager.h"
#include "weapons/WeaponsLoadout.h"

namespace {

std::string Quote(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      // The unsigned cast in the test keeps bytes from 0x80 up out of this branch where char is
      // signed. Only 0x00 to 0x1f arrive, so six characters and the terminator fit in the eight
      // bytes.
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

double Now() {
  return engine::Time::realtimeSinceStartup();
}

bool IsMaster() {
  return NetworksManager::service().IsMaster();
}

std::string MasterName() {
  const auto* room = NetworksManager::service().CurrentRoom();
  return room != nullptr ? room->master : std::string();
}

}  // namespace

void MatchClient::Install(Options options, std::function<void(int)> quit) {
  // Set before the component is added, because Start and Update read _options without a null test.
  _options = std::make_unique<Options>(std::move(options));
  _quit = std::move(quit);
  _result.reset();
  engine::SceneObject* object = engine::SceneObject::Create("MatchClient");
  // The run begins in the lobby and goes on in the game scene, so the object and its routine must
  // outlive the scene change.
  engine::SceneObject::DontDestroyOnLoad(object);
  object->AddComponent<MatchClient>();
}

void MatchClient::Reset() {
  // A running instance still reads _options, so Reset belongs before Install or after the run has
  // finished.
  _options.reset();
  _quit = {};
  _result.reset();
  startCountdown = {};
  BotScript::switchWeapon = {};
}

void MatchClient::OnMatchFinished(const std::string& result) {
  // The first result stays; later calls change nothing.
  if (!_result) _result = result;
}

void MatchClient::Say(const std::string& line) {
  std::printf("cubewar-client: %s\n", line.c_str());
  // Flushed line by line, so a reader on a pipe sees progress at once and a sudden end does not
  // lose it.
  std::fflush(stdout);
}

void MatchClient::OnProcessEnd(const std::string& reason) {
  if (_instance != nullptr && !_instance->_finished) {
    // Cleared first, so that Finish prints the result without asking a process that is already
    // ending to quit.
    _instance->_quit = {};
    _instance->Finish(reason);
  }
}

void MatchClient::OnDestroy() {
  // The test keeps the destruction of an older instance from clearing the pointer to a newer one.
  if (_instance == this) _instance = nullptr;
}

void MatchClient::Start() {
  _instance = this;
  _startReal = Now();
  _bot = std::make_unique<BotScript>(_options->script);
  // A switch as the loadout's slot buttons make it: refused while the weapon cannot be put away.
  if (!BotScript::switchWeapon)
    BotScript::switchWeapon = [](LocalPlayer& player, int slot) {
      if (const ProjectLocalPlayer* local = ProjectLocalPlayer::instance();
          local != nullptr && !local->canSwitchWeapon())
        return false;
      // The slot changes first, because the call below takes the weapon id from whichever slot is
      // current.
      WeaponsLoadout::currentSlot(slot);
      if (LocalPlayerHooks::equipWeapon)
        LocalPlayerHooks::equipWeapon(player, WeaponsLoadout::slot().equipedWeaponId.Value());
      return true;
    };
  // The bot writes its input after the devices' and before anything reads it.
  GameStartup::afterFrameInput = [this] {
    // Once finished, the bot is no longer driven, so it writes no new input after Finish has
    // released it.
    if (_bot && !_finished) _bot->Drive();
  };
  StartRoutine(DoRun());
}

void MatchClient::Update() {
  if (_finished) return;
  // One limit in real seconds for the whole run, lobby and waiting included. The waits in DoRun
  // that have no limit of their own rely on it.
  if (Now() - _startReal > _options->timeout) Finish("timed out");
  StandInForPanels();
  if (_options->forger) Forge();
}

void MatchClient::StandInForPanels() {
  ProjectLocalPlayer* local = ProjectLocalPlayer::instance();
  if (local == nullptr || IRoomGame::current == nullptr || local->status == PlayerStatus::Invalid) {
    _shownState = -1;
    return;
  }
  if (PanelBase* teams = PanelsManager::GetUIPanel("PanelTeams");
      teams != nullptr && teams->sceneObject()->activeSelf()) {
    // Nobody is there to choose in the teams panel, so it is replaced by the head-up display as
    // soon as it is active.
    PanelsManager::HideAllUIPanels();
    PanelsManager::ShowUIPanel("PanelHUD");
  }
  // Packs the status and the dead flag into one number, so a change in either shows: a status of
  // value 2 gives 4 alive and 5 dead.
  const int state = int(local->status) * 2 + (local->isDead() ? 1 : 0);
  // Acts only in the frame where the state changed, for a living player and while no head-up
  // display is registered. Coming back to life also counts, since the dead flag alters the number.
  if (state != _shownState && !local->isDead() && PanelsManager::GetUIPanel("PanelHUD") == nullptr)
    local->OnLocalPlayerBecomeActivated();
  _shownState = state;
}

engine::Routine MatchClient::DoEnterRoom(bool* entered) {
  *entered = false;
  auto* room = NetworksManager::GetNetworkComponent<NetworkRoom>();
  if (room == nullptr) co_return;
  if (!_options->createRoom.empty()) {
    NetworkRoomSettings settings;
    settings.roomName = _options->createRoom;
    settings.roomCapacity = _options->capacity;
    settings.roomTime = _options->roundTime;
    settings.roomMode = _options->mode;
    settings.roomMap = _options->map;
    settings.nickName = PanelProfile::nickName ? PanelProfile::nickName->Value() : std::string();
    co_await room->DoCreatingRoom(settings);
  } else {
    // The room shows in the lobby once its master's game is ready: look for it a while.
    const double since = Now();
    std::optional<NetworkRoomData> found;
    while (!found && Now() - since < 60.0) {
      // A room that is full or closed keeps the search going, with a new look every quarter second
      // for up to 60 seconds.
      for (const NetworkRoomData& r : NetworkLobby::GetRooms(_options->joinRoom))
        if (r.name == _options->joinRoom && r.isOpen && r.playersCount < r.capacity) found = r;
      if (!found) co_await engine::Wait::Seconds(0.25f);
    }
    if (!found) co_return;
    // Neither the creating nor the joining call hands back an outcome here; success is read
    // afterwards from whether the service has a current room.
    co_await room->DoJoiningRoom(*found);
  }
  *entered = NetworksManager::service().CurrentRoom() != nullptr;
}

engine::Routine MatchClient::DoRun() {
  co_await engine::Wait::Until([] { return BaseLobby::current() != nullptr; });
  co_await engine::Wait::Seconds(0.5f);
  // Must come before DoEnterRoom, which copies the profile's nickname into the settings of a room
  // it creates.
  if (PanelProfile::nickName && !_options->nickName.empty())
    PanelProfile::nickName->Value(_options->nickName);
  // Placed before the connection is made, so that the first relayed states are already observed.
  WatchSnapshots();
  std::string unset;
  for (const std::string& hook : GameComposition::UnsetHooks()) unset += " " + hook;
  if (!unset.empty()) Say("hooks left unset:" + unset);
  const std::string identify = PanelProfile::identify ? PanelProfile::identify->Value() : std::string();

  // The region, then the room.
  auto* lobby = NetworksManager::GetNetworkComponent<NetworkLobby>();
  NetworkRegionData* region = NetworkGlobal::FindRegion(_options->region);
  if (lobby == nullptr || region == nullptr) {
    Finish("no region " + _options->region);
    co_return;
  }
  co_await lobby->DoConnectingRegion(region);
  if (!NetworkLobby::isConnected()) {
    Finish("could not connect to the region " + _options->region);
    co_return;
  }
  Say("connected as " + identify);
  bool entered = false;
  co_await DoEnterRoom(&entered);
  if (!entered) {
    Finish("could not enter the room " +
           (_options->createRoom.empty() ? _options->joinRoom : _options->createRoom));
    co_return;
  }
  Say("in the room " + NetworksManager::service().CurrentRoom()->id);

  // The game scene and the room's answer.
  co_await engine::Wait::Until([] {
    return IRoomGame::current != nullptr && PlayersManager::localPlayer != nullptr &&
           PlayersManager::localPlayer->status != PlayerStatus::Invalid;
  });
  Say(std::string("in the hall") + (IsMaster() ? " as master" : ""));

  // The master starts the countdown once the room is full enough; a countdown that fell through (a
  // player left) is asked for again.
  double asked = -10.0;
  while (PlayersManager::localPlayer->status != PlayerStatus::Playing) {
    const PlayerProject* local = PlayersManager::localPlayer;
    // remotePlayers leaves out the local player, hence the + 1: with startWith at 4, three others
    // are enough. A startWith of 0 never asks. The three-second gap prevents a request in every
    // frame, and `asked` begins at -10 so that the first one is not held back.
    if (_options->startWith > 0 && IsMaster() && local->status == PlayerStatus::Idle &&
        int(PlayersManager::remotePlayers.size()) + 1 >= _options->startWith && Now() - asked > 3.0) {
      asked = Now();
      Say("starting the countdown with " + std::to_string(PlayersManager::remotePlayers.size() + 1) +
          " players");
      if (startCountdown) startCountdown();
    }
    if (IRoomGame::current == nullptr) {
      Finish("left the room before the match");
      co_return;
    }
    co_await engine::Wait::NextFrame();
  }
  _playingSince = Now();
  // The baseline for the "coins" value, which Finish reports as the wallet's change since this
  // moment.
  _coinsAtStart = StoreManager::GetCoins();
  Say("playing in team " + std::to_string(PlayersManager::localPlayer->teamId()));

  // The match: the scripted player runs from the input hook until the local player stops playing.
  double nextReport = Now() + 5.0;
  while (PlayersManager::localPlayer != nullptr &&
         PlayersManager::localPlayer->status == PlayerStatus::Playing) {
    const PlayerProject* local = PlayersManager::localPlayer;
    // Copied in every frame because the player and the room may be gone when the result is
    // printed; the members then still hold the last values seen.
    _team = local->teamId();
    _kills = local->matchKills;
    _deaths = local->matchBeKills;
    _tavors = MatchRound::serverData().tavorsKills;
    _skells = MatchRound::serverData().skellsKills;
    _wasMaster = IsMaster();
    if (Now() >= nextReport) {
      // Counted from now and not from the missed due time, so a long stall gives one late report
      // and not a burst.
      nextReport = Now() + 5.0;
      const glm::vec3 at = local->position();
      char line[256];
      std::snprintf(line, sizeof line,
                    "at %.1f %.1f %.1f, %s, kills %d deaths %d, team kills %d:%d, action %zu, %zu others, %s",
                    at.x, at.y, at.z, local->isDead() ? "dead" : "alive", _kills, _deaths, _tavors, _skells,
                    _bot ? _bot->actionIndex() : 0, PlayersManager::remotePlayers.size(),
                    _bot ? _bot->status().c_str() : "");
      const auto* room = NetworksManager::service().CurrentRoom();
      Say(std::string(line) +
          (room ? ", room of " + std::to_string(room->players.size()) + " with master " + room->master
                : ", no room") +
          (NetworkLobby::isConnected() ? "" : ", not connected"));
    }
    co_await engine::Wait::NextFrame();
  }
  _matchSeconds = Now() - _playingSince;
  // Read once more, since the counts may have moved between the last pass of the loop and the end
  // of play.
  _tavors = MatchRound::serverData().tavorsKills;
  _skells = MatchRound::serverData().skellsKills;
  if (const PlayerProject* local = PlayersManager::localPlayer) {
    _kills = local->matchKills;
    _deaths = local->matchBeKills;
  }
  if (_bot) _bot->Release();
  // The loop also ends when the local player disappears, so this separates a lost room or
  // connection from a match that ran to its end.
  if (IRoomGame::current == nullptr || !NetworkLobby::isConnected()) {
    Finish("left the room during the match");
    co_return;
  }
  // Whoever is master when the match ends reports its own counts as the final snapshot; the others wait
  // a while for the result and for the master's snapshot after the end (the final counts). The master
  // stays a moment so that its last state reaches everyone before it goes.
  _wasMaster = IsMaster();
  if (_wasMaster) {
    _lastSnapshot = MatchRound::serverData().serialize();
    _snapshotFrom = identify;
  }
  const double ended = Now();
  // With the result in, the master leaves after 2 seconds and another player as soon as it has the
  // snapshot from after the end. Everyone gives up at 5 seconds; by then a missing result is an
  // error, a missing snapshot is not.
  while ((!_result || (!_wasMaster && !_snapshotAfterEnd) || (_wasMaster && Now() - ended < 2.0)) &&
         Now() - ended < 5.0)
    co_await engine::Wait::NextFrame();
  Finish(_result ? "" : "no match result");
}

void MatchClient::WatchSnapshots() {
  // The registry hands each relayed state to its proxy; the master's ones carry the round snapshot.
  auto equip = LocalPlayerHooks::equipWeapon;
  // Wraps the hook: the function found there is captured and still runs first. The wrappers here
  // and below hold `this`, so the component has to live as long as they can be called, and a
  // second call of WatchSnapshots would stack another layer.
  LocalPlayerHooks::equipWeapon = [this, equip](LocalPlayer& player, int weaponId) {
    if (equip) equip(player, weaponId);
    BotScript::heldWeaponId = weaponId;
    if (player.status == PlayerStatus::Playing && weaponId != 0) _held.insert(weaponId);
  };
  auto apply = PlayersManager::setNetworkMsg;
  PlayersManager::setNetworkMsg = [this, apply](PlayerProject* proxy, const NetworkMsg& msg) {
    if (apply) apply(proxy, msg);
    // Sender and local player must both be playing, so weapons carried in the hall do not count as
    // seen.
    if (msg.status == uint8_t(PlayerStatus::Playing) && msg.weaponId != 0 &&
        PlayersManager::localPlayer != nullptr &&
        PlayersManager::localPlayer->status == PlayerStatus::Playing)
      _seen.insert(msg.weaponId);
    if (proxy == nullptr || !msg.server || proxy->identify != MasterName() || _finished) return;
    // After the match the master's snapshot holds the final counts until its round-end reset.
    const bool ended = _playingSince >= 0.0 && PlayersManager::localPlayer != nullptr &&
                       PlayersManager::localPlayer->status != PlayerStatus::Playing;
    // Once a snapshot from after the end is stored nothing replaces it, so the master's round
    // reset cannot wipe the final counts.
    if (_snapshotAfterEnd) return;
    _lastSnapshot = *msg.server;
    _snapshotFrom = proxy->identify;
    // The sender must have stopped playing too: a state it sent during the match can arrive after
    // the local end and hold older counts.
    if (ended && msg.status != uint8_t(PlayerStatus::Playing)) _snapshotAfterEnd = true;
  };
}

void MatchClient::Finish(const std::string& error) {
  if (_finished) return;
  // Set before the work, so a second ending, such as a timeout while DoRun still waits, returns at
  // once.
  _finished = true;
  if (_bot) _bot->Release();
  const PlayerProject* local = PlayersManager::localPlayer;
  std::string identify = local ? local->identify : std::string();
  // Before the game scene there may be no local player, or one without an id yet; the profile's id
  // then fills in.
  if (identify.empty() && PanelProfile::identify) identify = PanelProfile::identify->Value();
  std::string line = "{\"identify\":" + Quote(identify);
  line += ",\"team\":" + std::to_string(_team);
  line += ",\"master\":" + std::string(_wasMaster ? "true" : "false");
  line += ",\"winner\":" + (_result ? Quote(*_result) : std::string("null"));
  line += ",\"kills\":" + std::to_string(_kills) + ",\"deaths\":" + std::to_string(_deaths);
  line += ",\"tavorsKills\":" + std::to_string(_tavors) + ",\"skellsKills\":" + std::to_string(_skells);
  // What the summary credited to the wallet for this match, and what its reward rule gives for the
  // result seen: the two agree when the reward was credited once.
  if (_result && _playingSince >= 0.0) {
    // Needs both a result and a match that began, because _coinsAtStart is taken only when play
    // starts.
    const PanelSummary::Reward reward =
        PanelSummary::RewardFor(_kills, _deaths, PanelSummary::ResultFor(*_result, _team));
    line += ",\"coins\":" + std::to_string(StoreManager::GetCoins() - _coinsAtStart) +
            ",\"reward\":" + std::to_string(reward.coins);
  }
  if (_lastSnapshot) {
    line += ",\"snapshot\":{\"from\":" + Quote(_snapshotFrom) +
            ",\"tavorsKills\":" + std::to_string(_lastSnapshot->tavorsKills) +
            ",\"skellsKills\":" + std::to_string(_lastSnapshot->skellsKills) +
            ",\"gameTimeLeft\":" + std::to_string(_lastSnapshot->gameTimeLeft) + "}";
  } else {
    line += ",\"snapshot\":null";
  }
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.1f", _matchSeconds);
  line += ",\"matchSeconds\":" + std::string(seconds);
  line += ",\"forgeries\":" + std::to_string(_forgeries);
  auto list = [](const std::set<int>& ids) {
    // The bracket alone has size 1, so commas start with the second id: 7 and 3 give [3,7] and an
    // empty set gives []. The set keeps ids ascending and without duplicates.
    std::string out = "[";
    for (const int id : ids) {
      if (out.size() > 1) out += ',';
      out += std::to_string(id);
    }
    return out + "]";
  };
  line += ",\"weaponsHeld\":" + list(_held) + ",\"weaponsSeen\":" + list(_seen);
  line += ",\"error\":" + (error.empty() ? std::string("null") : Quote(error)) + "}";
  // Uses a prefix different from Say's, so the result can be picked out of the progress lines, and
  // is flushed before the quit callback runs.
  std::printf("cubewar-result %s\n", line.c_str());
  std::fflush(stdout);
  if (!error.empty()) engine::Log::Warning("MatchClient", error);
  // The callback gets 0 only when there is no error text, otherwise 3. After OnProcessEnd it is
  // empty and nothing is called.
  if (_quit) _quit(error.empty() ? 0 : 3);
  _quit = {};
}
