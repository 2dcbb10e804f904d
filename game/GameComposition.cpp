/*
 * Connects the game's modules by filling in their static hooks: callbacks and pointers that one
 * module uses and another provides. Wire sets the hooks that need no camera, WireViewer adds what
 * depends on the local player's camera, UnsetHooks names the checked ones still empty, and Unwire
 * takes hooks down again. Lambdas that reach for a panel, display or store look it up when called,
 * so Wire may run before it exists; the sound switch and the touch controls instead take their
 * settings objects at once. Some checked hooks are filled by other start-up code.
 */
#include "game/GameComposition.h"

#include <cmath>

#include "effects/ParticleType.h"
#include "effects/ParticlesManager.h"
#include "effects/VELights.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/render/BlurEffect.h"
#include "engine/render/Light.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextLayout.h"
#include "frame/controls/ButtonReload.h"
#include "frame/controls/ControlsSettings.h"
#include "frame/resources/VESharedResources.h"
#include "frame/sound/VEAudioPlayer.h"
#include "game/BaseGame.h"
#include "game/BaseLobby.h"
#include "game/BaseSplash.h"
#include "game/MatchClient.h"
#include "game/MatchRoundContext.h"
#include "game/ProjectGame.h"
#include "game/ViewMotionRig.h"
#include "match/MatchHud.h"
#include "match/MatchRound.h"
#include "match/ProjectLocalPlayer.h"
#include "match/ProjectLocalPlayerHooks.h"
#include "match/ProjectRemotePlayer.h"
#include "network/NetworkGlobal.h"
#include "network/NetworkRoom.h"
#include "network/NetworksManager.h"
#include "network/msgs/MsgCounting.h"
#include "network/msgs/MsgCountingStart.h"
#include "network/msgs/MsgFinished.h"
#include "network/msgs/MsgReady.h"
#include "network/msgs/MsgResponse.h"
#include "network/msgs/MsgSkins.h"
#include "network/msgs/MsgTable.h"
#include "network/msgs/MsgUpdatePlayer.h"
#include "network/msgs/MsgUpdatePlayers.h"
#include "players/LocalPlayer.h"
#include "players/LocalPlayerHooks.h"
#include "players/PlayerHud.h"
#include "players/PlayersManager.h"
#include "players/RemotePlayer.h"
#include "ui/match/HUDDamage.h"
#include "ui/match/HUDGame.h"
#include "ui/match/HUDHeaderHallStatus.h"
#include "ui/match/HUDIndicator.h"
#include "ui/match/HUDMessages.h"
#include "ui/match/HUDShortcuts.h"
#include "ui/match/MatchHudMedia.h"
#include "ui/match/PanelDisconnected.h"
#include "ui/match/PanelPlayersTeam.h"
#include "ui/match/PanelTeams.h"
#include "ui/panels/PanelBlocking.h"
#include "ui/panels/PanelFadeInOut.h"
#include "ui/panels/PanelLobby.h"
#include "ui/panels/PanelPopupOk.h"
#include "ui/panels/PanelProfile.h"
#include "ui/panels/PanelResources.h"
#include "ui/panels/PanelServers.h"
#include "ui/panels/PanelSettings.h"
#include "ui/panels/PanelsManager.h"
#include "ui/panels/WidgetEx.h"
#include "weapons/LocalPlayerWeapons.h"
#include "weapons/MobPlayer.h"
#include "weapons/MobPlayerAvatar.h"
#include "weapons/MobSkinCustomized.h"
#include "weapons/MobSkinsManager.h"
#include "weapons/WeaponControllerTpv.h"
#include "weapons/WeaponsHooks.h"
#include "weapons/WeaponsLoadout.h"
#include "weapons/WeaponsManager.h"
#include "world/MapData.h"
#include "world/MapsManager.h"
#include "world/VEPhysical.h"
#include "world/WorldEffects.h"

namespace {

// Panels of the screens issue, reached by name until they exist.
constexpr const char* PANEL_ROOMS = "PanelRooms";
constexpr const char* PANEL_SUMMARY = "PanelSummary";

// Looked up at each call and possibly null, so callers need a way to go on without a fade.
PanelFadeInOut* Cover() {
  return PanelsManager::GetUIPanel<PanelFadeInOut>();
}

// A stand-in routine that ends at once, for a cover that does not exist.
engine::Routine NoCover() {
  // The co_return is what makes this a coroutine, so doCoverScreen can hand back an
  // engine::Routine in either case.
  co_return;
}

// The dust under a running player's feet, from the shown map.
bool SpawnFootParticle(const glm::vec3& at) {
  // Converting a non-finite float to int is undefined in C++, so such positions stop here, as does
  // a call without a map.
  if (MapsManager::activated == nullptr || !std::isfinite(at.x) || !std::isfinite(at.y) ||
      !std::isfinite(at.z))
    return false;
  // Half a block under the feet lies the block stood on: feet at 64.0 give 63.5, so cell 63, and
  // the dust appears at 64.01, just over that block's top.
  const glm::vec3 below = at - glm::vec3(0.0f, 0.5f, 0.0f);
  const int x = int(std::floor(below.x)), y = int(std::floor(below.y)), z = int(std::floor(below.z));
  const DataBlock cell = MapsManager::activated->GetBlock(x, y, z);
  if (cell.blockId == 0) return false;
  glm::vec3 offset(1.0f);
  while (glm::dot(offset, offset) > 1.0f)  // a point in the unit ball, by rejection
    offset = glm::vec3(engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f),
                       engine::Random::Range(-1.0f, 1.0f));
  // Scatters the dust up to half a block around the feet; only x and z of the scattered point are
  // used, as the height comes from the block.
  const glm::vec3 p = at + offset * 0.5f;
  ParticlesManager::SpawnFootStepParticle(glm::vec3(p.x, float(y) + 1.01f, p.z), cell.blockId,
                                          cell.category());
  return true;
}

ParticleType WeaponParticleType(WeaponsHooks::Particle kind) {
  switch (kind) {
    case WeaponsHooks::Particle::LargeSmoke:
      return ParticleType::largesmoke;
    case WeaponsHooks::Particle::DripLava:
      return ParticleType::dripLava;
    case WeaponsHooks::Particle::HugeExplosion:
      return ParticleType::hugeexplosion;
    case WeaponsHooks::Particle::Cloud:
      break;
  }
  return ParticleType::cloud;
}

float MeasureTagText(const std::string& text) {
  const auto& font = PanelResources::fontDynamicRegular();
  // Without a font the width is estimated at half the font size per byte, so a name in multi-byte
  // characters comes out wider than an ASCII name with as many letters.
  if (!font) return float(text.size()) * PlayerHud::FONT_SIZE * 0.5f;
  engine::TextStyle style;
  style.fontSize = PlayerHud::FONT_SIZE;
  style.markup = true;
  return engine::LayoutText(*font, text, style).size.x;
}

// The PNG of a local skin the player made; built-in skins are announced by name only.
std::optional<std::vector<uint8_t>> UserSkinPng(const std::string& kind, const std::string& name) {
  // A dynamic_cast of a null pointer gives null, so a null skin, a built-in one and one without a
  // texture all end in an empty result.
  const std::shared_ptr<MobSkin> skin = MobSkinsManager::GetSkinFromLocal(kind, name);
  if (dynamic_cast<const MobSkinCustomized*>(skin.get()) == nullptr || skin->skin == nullptr)
    return std::nullopt;
  return skin->skin->EncodePNG();
}

// A store that does not exist yet reads as an empty string. The values fill Profile by position,
// so their order has to follow its fields.
LocalPlayerHooks::Profile ProfileFromStore() {
  auto read = [](const std::unique_ptr<ConfigStringValue>& value) {
    return value ? value->Value() : std::string();
  };
  return {read(PanelProfile::identify), read(PanelProfile::nickName), read(PanelProfile::skinName),
          read(PanelProfile::capeName)};
}

// The main camera's blur, on the local player's camera (WireViewer adds it).
engine::BlurEffect* MainCameraBlur() {
  // Null until WireViewer has set the camera, and the result is null as well when no blur was
  // added to it, so callers test what they get.
  engine::Transform* camera = PlayerBase::viewerTransform;
  return camera ? camera->sceneObject()->GetComponent<engine::BlurEffect>() : nullptr;
}

// Called from Wire. Lambdas that use a display instance test it on each call, not at wiring time,
// so the display may be created later.
void WireMatchInterface() {
  // The in-match interface: the head-up display's feed, damage arrows and kill icons, and the
  // disconnection notice. Every part exists from InitOtherPanels on; a call before that (or without a
  // display) is skipped, or logged for feed lines.
  MatchHud::showDamage = [](const glm::vec3& at, bool showSplash, float /*minSplashAlpha*/, bool shake) {
    if (HUDDamage::instance) HUDDamage::instance->ShowDamage(at, showSplash, shake);
  };
  MatchHud::showIndicators = [](const std::vector<std::string>& sprites) {
    if (HUDIndicator::instance) HUDIndicator::instance->ShowIndicators(sprites);
  };
  MatchHud::addChatMessage = [](const std::string& sender, const std::string& text) {
    HUDMessages::ReceiveChatMessage(sender, text);
  };
  // Match code speaks in its own pieces and filter; MatchHudMedia turns both into the feed's
  // types, so the match side needs no knowledge of the interface classes.
  MatchHud::addMediaMessage = [](const std::vector<MatchHud::MediaPiece>& pieces, MatchHud::Filter filter) {
    if (HUDMessages::instance)
      HUDMessages::instance->AddMediaMessage(MatchHudMedia::Convert(pieces), MatchHudMedia::Channel(filter));
  };
  MatchHud::chatDisabled = [] { return HUDMessages::IsChatDisabled(); };
  // System lines are not lost without a feed: they go to the log, so a client without a display
  // still reports them.
  PlayersManager::addSystemMessage = [](const std::string& line) {
    if (HUDMessages::instance)
      HUDMessages::instance->AddSystemMessage(line);
    else
      engine::Log::Info("Feed", line);
  };
  NetworkFrontEnd& front = NetworksManager::frontEnd;
  front.cleanChatMessages = [] {
    if (HUDMessages::instance) HUDMessages::instance->CleanChatMessages();
  };
  // Hiding comes first; in the other order the notice would be hidden with the rest.
  front.showDisconnectedPanel = [] {
    PanelsManager::HideAllUIPanels();
    PanelsManager::ShowUIPanel<PanelDisconnected>();
  };
  // Adds to the notice if that panel exists, and otherwise opens a popup so that the line is still
  // shown.
  front.addDisconnectedLine = [](const std::string& line) {
    if (PanelDisconnected* panel = PanelsManager::GetUIPanel<PanelDisconnected>())
      panel->AddLine(line);
    else
      PanelsManager::ShowUIPanel<PanelPopupOk>({line});
  };
}

}  // namespace

// Hooks are assigned, not appended, so a second run replaces them. Order matters at the end: the
// MatchClient block wraps showSummary, so it must follow the plain assignment of showSummary. The
// settings stores have to exist already, because the sound switch and the touch controls are given
// their pointers here.
void GameComposition::Wire() {
  // world: the shot query's players.
  VEPhysical::players = &PlayersManager::shotTargets();

  // players: effects, avatars, the master's name, the weapon pose, the tag's font (the viewer below).
  PlayerBase::spawnFootParticle = SpawnFootParticle;
  PlayerBase::spawnBlood = [](const glm::vec3& at, const glm::vec3& dir) {
    ParticlesManager::SpawnBloodParticle(at, dir);
  };
  PlayerBase::takeAvatar = [](PlayerBase& player) { return MobPlayerAvatar::Take(player); };
  // Empty both outside a room and in a room whose master has no name, so a caller sees one kind of
  // unknown instead of an empty name.
  PlayerNetwork::masterClientName = []() -> std::optional<std::string> {
    const engine::RoomsClient::Room* room = NetworksManager::service().CurrentRoom();
    if (room == nullptr || room->master.empty()) return std::nullopt;
    return room->master;
  };
  // The weapon in hand (the local player's equipment) and the weapon pose of every player.
  LocalPlayerWeapons::Install();
  PlayerHud::measureText = MeasureTagText;

  // The registry: proxies come from InitPlayersManager; their data and state go to the proxy class.
  PlayersManager::attachPlayerData = [](PlayerProject* proxy, const std::string& identify,
                                        const NetworkPlayerData& data) {
    // Only a RemotePlayer takes this data; a null proxy or another kind of player fails the cast
    // and the call does nothing.
    if (auto* remote = dynamic_cast<RemotePlayer*>(proxy)) remote->AttachPlayerData(identify, data);
  };
  PlayersManager::setNetworkMsg = [](PlayerProject* proxy, const NetworkMsg& msg) {
    if (auto* remote = dynamic_cast<RemotePlayer*>(proxy)) remote->SetNetworkMsg(msg);
  };
  PlayersManager::delRemoteSkins = [] { MobSkinsManager::DelRemoteSkins(); };

  // weapons: the effects of shots and swings (the head-up display's refreshes come with the display).
  WeaponsHooks::spawnParticle = [](WeaponsHooks::Particle kind, const glm::vec3& at,
                                   const glm::vec3& motion) {
    ParticlesManager::SpawnParticle(WeaponParticleType(kind), at, motion);
  };
  WeaponsHooks::spawnBlockImpactDust = [](const glm::vec3& at, const glm::vec3& normal, DataBlock cell) {
    ParticlesManager::SpawnBlockImpactDustParticle(at, normal, cell);
  };
  WeaponsHooks::spawnBlockDust = [](Vector3i cell, const glm::vec3& normal, int blockId, int data) {
    ParticlesManager::SpawnBlockDustParticle(cell, normal, blockId, data);
  };

  // The head-up display's match status and weapon shortcuts, pushed by the held weapon every frame, the
  // touch controls' reload button, and the local player's spawn-protection bar.
  WeaponsHooks::updateHealth = [] {
    // This runs every frame, so a missing display has to be an ordinary case: the refresh is just
    // skipped.
    if (HUDGame::instance != nullptr) HUDGame::instance->UpdateHealth();
  };
  WeaponsHooks::updateBulletsAndClips = [] {
    if (HUDShortcuts::instance != nullptr) HUDShortcuts::instance->UpdateBulletsAndClips();
  };
  WeaponsHooks::updateOtherElements = [] {
    if (HUDGame::instance != nullptr) HUDGame::instance->UpdateOtherElements();
  };
  WeaponsHooks::reloadButtonVisible = [] {
    // Without the touch button the answer is false, and setting its visibility below does nothing,
    // so weapon code need not know whether touch controls exist.
    const ButtonReload* button = ButtonReload::instance();
    return button != nullptr && button->buttonVisible();
  };
  WeaponsHooks::setReloadButtonVisible = [](bool visible) {
    if (ButtonReload* button = ButtonReload::instance()) button->buttonVisible(visible);
  };
  MatchHud::updateProtectedTime = [](float fraction) {
    if (HUDShortcuts::instance != nullptr) HUDShortcuts::instance->UpdateProtectedTime(fraction);
  };

  // The lobby screen: the lobby camera's blur, and the idle avatar's cosmetic shots.
  PanelLobby::onBlurChanged = [](bool on) { BaseLobby::blurEffectEnabled(on); };
  // The WeaponMeta passed in is ignored: the shot comes from the weapon controller found under the
  // avatar, and an avatar without one does nothing.
  PanelLobby::onShoot = [](MobPlayer* avatar, const WeaponMeta&) {
    if (avatar == nullptr) return;
    if (auto* held = avatar->sceneObject()->GetComponentInChildren<WeaponControllerTpv>(true))
      held->SimpleShootNormalBullet();
  };

  // network: what the rooms side asks of the screens and scenes.
  NetworkFrontEnd& front = NetworksManager::frontEnd;
  front.hideBlocking = [] { PanelsManager::HideUIPanel<PanelBlocking>(); };
  front.refreshRegionPing = [](const NetworkRegionData& region) {
    if (auto* servers = PanelsManager::GetUIPanel<PanelServers>()) servers->RefreshRegionPing(region);
  };
  front.showMessage = [](const std::string& text) { PanelsManager::ShowUIPanel<PanelPopupOk>({text}); };
  front.playUIError = [] { VEAudioPlayer::PlayUIError(); };
  front.showRoomsScreen = [] {
    PanelsManager::HideAllUIPanels();
    PanelsManager::ShowUIPanel(PANEL_ROOMS);
  };
  front.enterGame = [] {
    // The cover's own object is inactive until it fades in, and an inactive object runs no routine: the
    // persistent network object runs the fade and the scene load.
    PanelFadeInOut* cover = Cover();
    // Either the cover or the network object may be missing; the scene then loads at once without
    // a fade, so the player still gets into the game.
    auto* runner = NetworksManager::GetNetworkComponent<NetworkGlobal>();
    if (cover != nullptr && runner != nullptr) {
      // The cover is passed as a parameter, not captured: a coroutine's frame copies its
      // parameters, while captures live in the lambda object, which is gone after this statement
      // though the routine still runs.
      runner->StartRoutine([](PanelFadeInOut* c) -> engine::Routine {
        co_await c->DoFadeOut();
        engine::SceneManager::LoadScene("Game");
      }(cover));
    } else {
      engine::SceneManager::LoadScene("Game");
    }
  };
  front.playerDisconnected = [](const std::string& identify) {
    PlayersManager::OnPlayerDisconnected(identify);
  };
  front.localIdentify = [] {
    return PanelProfile::identify ? PanelProfile::identify->Value() : std::string();
  };
  front.passwordRefused = [](const std::string& text) { PanelsManager::ShowUIPanel<PanelPopupOk>({text}); };
  front.doCoverScreen = []() -> engine::Routine {
    PanelFadeInOut* cover = Cover();
    return cover ? cover->DoFadeOut() : NoCover();
  };
  front.uncoverScreen = [] {
    // Unlike the fade in enterGame, this one runs on the cover itself, and so counts on the
    // cover's object being active when it is called.
    if (PanelFadeInOut* cover = Cover()) cover->StartRoutine(cover->DoFadeIn());
  };
  front.showServersScreen = [] {
    PanelsManager::HideAllUIPanels();
    PanelsManager::ShowUIPanel<PanelServers>();
  };
  front.playersDisconnected = [] { PlayersManager::OnPlayersDisConnected(); };
  // The in-room message set: every call of the room through its one table, the master's changes, the
  // count sounds, the summary at a match's end, and the game scene's hooks into it.
  NetworksManager::onCall = MsgTable::Dispatch;
  NetworksManager::onMasterChanged = MsgResponse::OnMasterChanged;
  MsgCounting::playSound = [](const std::string& sound) { VEAudioPlayer::Play2DSound(sound); };
  // The result travels as the panel's one string argument. The block at the end of Wire may wrap
  // this function, so it has to be assigned before that.
  front.showSummary = [](const std::string& result) {
    PanelsManager::HideAllUIPanels();
    PanelsManager::ShowUIPanel(PANEL_SUMMARY, std::vector<std::string>{result});
  };
  // These let the base game send room messages without knowing the message classes; the members
  // sit in one struct, which Unwire empties in a single assignment.
  BaseGame::roomMessages.triggerReady = MsgReady::TriggerNetworkEvent;
  BaseGame::roomMessages.triggerUpdatePlayer = MsgUpdatePlayer::TriggerNetworkEvent;
  BaseGame::roomMessages.checkAndTriggerUpdatePlayers = MsgUpdatePlayers::CheckAndTriggerNetworkEvent;
  // The base game and the hall header below write the same flag, MsgCountingStart::isCountingDown,
  // so a countdown started or stopped by one is seen by the other.
  BaseGame::roomMessages.setCountingDown = [](bool on) { MsgCountingStart::isCountingDown = on; };
  // The hall status header follows the countdown and asks the master for one.
  MsgCounting::onCountingDown = HUDHeaderHallStatus::CountingDown;
  HUDHeaderHallStatus::triggerCountingStart = [] { MsgCountingStart::TriggerNetworkEvent(); };
  HUDHeaderHallStatus::setIsCountingDown = [](bool on) { MsgCountingStart::isCountingDown = on; };
  // The team announcement shows the two team columns of the player lists.
  PanelTeams::makeTeamsList = [](engine::Widget* area) {
    auto* teams = WidgetEx::CreateWidget<PanelPlayersTeam>(area->transform(), area->depth() + 1,
                                                           WidgetEx::FullRect(area));
    teams->InitVEComponent();
    // Both callbacks hold the raw widget pointer, so they may be called only while the widget
    // lives.
    return PanelTeams::TeamsList{[teams] { teams->RefreshPlayers(); }, [teams] { teams->UpdatePlayers(); }};
  };

  // players: the local player's stores, skins, particles, rooms, weapon light, blur and view motion.
  LocalPlayerHooks::profile = ProfileFromStore;
  // Read at each call, so a changed setting is picked up without wiring again; the default serves
  // until the store exists.
  LocalPlayerHooks::fieldOfView = [] {
    return PanelSettings::fieldOfView ? PanelSettings::fieldOfView->Value()
                                      : LocalPlayerHooks::DEFAULT_FIELD_OF_VIEW;
  };
  LocalPlayerHooks::viewDistance = [] {
    return PanelSettings::viewDistance ? PanelSettings::viewDistance->Value()
                                       : LocalPlayerHooks::DEFAULT_VIEW_DISTANCE;
  };
  LocalPlayerHooks::userSkinPng = UserSkinPng;
  // The user-made skins go to the other players of the room.
  LocalPlayerHooks::sendSkins = MsgSkins::TriggerNetworkEvent;
  LocalPlayerHooks::setParticlesCamera = [](engine::Transform* camera) {
    ParticlesManager::mainCamera(camera);
  };
  // A negative round trip, should the service give one, becomes 0.
  LocalPlayerHooks::roomsPing = [] { return std::max(0, NetworksManager::service().RoundTripMs()); };
  LocalPlayerHooks::setWeaponLightIntensity = [](float intensity) {
    if (VELights::fpvWeaponLight != nullptr) VELights::fpvWeaponLight->intensity = intensity;
  };
  // Works on the camera given to WireViewer; without a blur effect there, the switch does nothing.
  LocalPlayerHooks::setMainCameraBlur = [](bool on) {
    if (engine::BlurEffect* blur = MainCameraBlur()) blur->SetEnabled(on);
  };
  LocalPlayerHooks::attachViewMotion = ViewMotionRig::Attach;

  WireMatchInterface();
  // The match: the round state reads the registry and the room through the game's context.
  MatchRound::serverData().context = &MatchRoundContext::instance();
  // match, the proxies of the other players: their hearts and death sparks, and the profile's lifetime
  // kills. A peer's hit on the local player goes through the local player's trust checks.
  RemotePlayer::spawnParticle = [](const std::string& kind, const glm::vec3& at, const glm::vec3& motion) {
    // The kind is a string here: "heart" gives hearts and anything else gives instantSpell, so a
    // misspelt kind would still show an effect, but the wrong one.
    ParticlesManager::SpawnParticle(kind == "heart" ? ParticleType::heart : ParticleType::instantSpell, at,
                                    motion);
  };
  // Writes back the stored count plus one; without a store the kill is not counted.
  ProjectRemotePlayer::addProfileKill = [] {
    if (PanelProfile::kills) PanelProfile::kills->Value(PanelProfile::kills->Value() + 1);
  };

  // frame: the settings store's sound switch and touch-control values.
  VEAudioPlayer::BindSoundSwitch(PanelSettings::disableSound.get());
  // Hands over plain pointers as they are at this moment, so a settings object created later would
  // not be seen. UnsetHooks asks about this binding and the sound switch separately.
  ControlsSettings::Bind(PanelSettings::sensitivity.get(), PanelSettings::transparent.get(),
                         PanelSettings::isJoystick.get());

  // match: the local player's hearts and death sparks, the profile's lifetime counters in its state
  // messages, and the equipment of a player who joins a running match.
  ProjectLocalPlayerHooks::spawnParticle = [](ProjectLocalPlayerHooks::Particle kind, const glm::vec3& at,
                                              const glm::vec3& motion) {
    ParticlesManager::SpawnParticle(
        kind == ProjectLocalPlayerHooks::Particle::Heart ? ParticleType::heart : ParticleType::instantSpell,
        at, motion);
  };
  ProjectLocalPlayerHooks::profileCounters = [] {
    // A missing store counts as 0. The four values fill ProfileCounters by position, so their
    // order must stay that of its fields.
    auto read = [](const std::unique_ptr<ConfigIntValue>& value) { return value ? value->Value() : 0; };
    return ProjectLocalPlayerHooks::ProfileCounters{read(PanelProfile::kills), read(PanelProfile::beKills),
                                                    read(PanelProfile::wins), read(PanelProfile::loses)};
  };
  ProjectGame::onLocalPlayerBecomeActivated = [] {
    if (ProjectLocalPlayer* local = ProjectLocalPlayer::instance()) local->OnLocalPlayerBecomeActivated();
  };

  // The master's result goes out as the finished-match message; the headless test client, when one
  // runs, starts the countdown as the start button does and takes the result every device is shown.
  ProjectGame::sendFinished = MsgFinished::TriggerNetworkEvent;
  // A proxy's replayed hit on this device's player goes through the local player's trust checks.
  ProjectRemotePlayer::acceptRemoteHit = [](PlayerProject& sender, const NetworkMsgActionHitEnemy& hit,
                                            float senderTime) {
    // Without a local player the answer is false, so the hit is not accepted; otherwise the
    // player's own checks decide.
    ProjectLocalPlayer* local = ProjectLocalPlayer::instance();
    return local != nullptr && local->AcceptRemoteHit(sender, hit, senderTime);
  };
  MatchClient::startCountdown = MsgCountingStart::TriggerNetworkEvent;
  // Asked once, at wiring time, so a test client has to be installed before Wire runs to receive
  // the result.
  if (MatchClient::installed()) {
    // A copy of the plain function, captured by value below. Capturing front.showSummary by
    // reference would make the wrapper call itself without end.
    auto summary = front.showSummary;
    front.showSummary = [summary](const std::string& result) {
      MatchClient::OnMatchFinished(result);
      if (summary) summary(result);
    };
  }
}

// Separate from Wire because it needs the local player's camera. It may run again: a camera that
// already has a BlurEffect gets no second one. A null camera leaves name tags and particles
// without a viewer, and without the blur shader no effect is added here, so setMainCameraBlur may
// then find nothing to switch.
void GameComposition::WireViewer(engine::Transform* localPlayerCamera) {
  // The name tags turn toward the local player's camera; the particles face it until a scene's camera
  // (the lobby's) takes over.
  PlayerBase::viewerTransform = localPlayerCamera;
  ParticlesManager::mainCamera(localPlayerCamera);
  // The fade of the local view blurs its main camera; the effect is off until then.
  if (localPlayerCamera != nullptr && VESharedResources::shaderBlur().available() &&
      localPlayerCamera->sceneObject()->GetComponent<engine::BlurEffect>() == nullptr)
    localPlayerCamera->sceneObject()->AddComponent<engine::BlurEffect>()->SetEnabled(false);
}

// Returns the names of the checked hooks that are still empty, in the order below; an empty list
// means that each check passed. It tests presence only, not whether the target is the right one. A
// new hook needs its own line here, besides those in Wire and Unwire, or a forgotten assignment
// goes unnoticed.
std::vector<std::string> GameComposition::UnsetHooks() {
  std::vector<std::string> unset;
  auto check = [&](bool set, const char* name) {
    if (!set) unset.emplace_back(name);
  };
  const NetworkFrontEnd& f = NetworksManager::frontEnd;
  check(VEPhysical::players != nullptr, "VEPhysical::players");
  // WireViewer sets this, as it does the particles' main camera checked further down, so a call
  // after Wire alone can report both.
  check(PlayerBase::viewerTransform != nullptr, "PlayerBase::viewerTransform");
  check(bool(PlayerBase::spawnFootParticle), "PlayerBase::spawnFootParticle");
  check(bool(PlayerBase::spawnBlood), "PlayerBase::spawnBlood");
  check(bool(PlayerBase::takeAvatar), "PlayerBase::takeAvatar");
  check(bool(PlayerNetwork::masterClientName), "PlayerNetwork::masterClientName");
  // Wire has no assignment of its own for this hook or for equipWeapon below; they belong to
  // LocalPlayerWeapons::Install, so either name in the list points to that call.
  check(bool(PlayerProject::weaponPoseInfo), "PlayerProject::weaponPoseInfo");
  check(bool(LocalPlayerHooks::equipWeapon), "LocalPlayerHooks::equipWeapon");
  check(bool(WeaponsHooks::spawnParticle), "WeaponsHooks::spawnParticle");
  check(bool(WeaponsHooks::spawnBlockImpactDust), "WeaponsHooks::spawnBlockImpactDust");
  check(bool(WeaponsHooks::spawnBlockDust), "WeaponsHooks::spawnBlockDust");
  check(bool(WeaponsHooks::updateHealth), "WeaponsHooks::updateHealth");
  check(bool(WeaponsHooks::updateBulletsAndClips), "WeaponsHooks::updateBulletsAndClips");
  check(bool(WeaponsHooks::updateOtherElements), "WeaponsHooks::updateOtherElements");
  check(bool(WeaponsHooks::reloadButtonVisible), "WeaponsHooks::reloadButtonVisible");
  check(bool(WeaponsHooks::setReloadButtonVisible), "WeaponsHooks::setReloadButtonVisible");
  check(bool(MatchHud::updateProtectedTime), "MatchHud::updateProtectedTime");
  // Not assigned by Wire or WireViewer: this passes only when other start-up code has filled it
  // in.
  check(BaseSplash::fillBulletPools != nullptr, "BaseSplash::fillBulletPools");
  check(bool(PanelLobby::onBlurChanged), "PanelLobby::onBlurChanged");
  check(bool(PanelLobby::onShoot), "PanelLobby::onShoot");
  // Not a hook but a probe of the weapon data: the weapon in the current loadout slot must be
  // found in the catalogue, which cannot succeed while the catalogue is empty.
  check(WeaponsManager::Get(WeaponsLoadout::slot().equipedWeaponId.Value()) != nullptr,
        "WeaponsManager (the catalogue)");
  check(bool(PlayerHud::measureText), "PlayerHud::measureText");
  // Wire assigns neither the local player nor the two proxy functions after it; the proxies come
  // from InitPlayersManager, so that has to run before these checks can pass.
  check(PlayersManager::localPlayer != nullptr, "PlayersManager::localPlayer");
  check(bool(PlayersManager::takeProxy), "PlayersManager::takeProxy");
  check(bool(PlayersManager::releaseProxy), "PlayersManager::releaseProxy");
  check(bool(PlayersManager::attachPlayerData), "PlayersManager::attachPlayerData");
  check(bool(PlayersManager::setNetworkMsg), "PlayersManager::setNetworkMsg");
  check(bool(PlayersManager::addSystemMessage), "PlayersManager::addSystemMessage");
  check(bool(PlayersManager::delRemoteSkins), "PlayersManager::delRemoteSkins");
  check(bool(f.hideBlocking), "NetworkFrontEnd::hideBlocking");
  check(bool(f.refreshRegionPing), "NetworkFrontEnd::refreshRegionPing");
  check(bool(f.showMessage), "NetworkFrontEnd::showMessage");
  check(bool(f.playUIError), "NetworkFrontEnd::playUIError");
  check(bool(f.cleanChatMessages), "NetworkFrontEnd::cleanChatMessages");
  check(bool(f.showRoomsScreen), "NetworkFrontEnd::showRoomsScreen");
  check(bool(f.enterGame), "NetworkFrontEnd::enterGame");
  check(bool(f.playerDisconnected), "NetworkFrontEnd::playerDisconnected");
  check(bool(f.localIdentify), "NetworkFrontEnd::localIdentify");
  check(bool(f.passwordRefused), "NetworkFrontEnd::passwordRefused");
  check(bool(f.doCoverScreen), "NetworkFrontEnd::doCoverScreen");
  check(bool(f.uncoverScreen), "NetworkFrontEnd::uncoverScreen");
  check(bool(f.showDisconnectedPanel), "NetworkFrontEnd::showDisconnectedPanel");
  check(bool(f.addDisconnectedLine), "NetworkFrontEnd::addDisconnectedLine");
  check(bool(f.showServersScreen), "NetworkFrontEnd::showServersScreen");
  check(bool(f.playersDisconnected), "NetworkFrontEnd::playersDisconnected");
  check(bool(NetworksManager::onCall), "NetworksManager::onCall");
  check(bool(NetworksManager::onMasterChanged), "NetworksManager::onMasterChanged");
  check(bool(MsgCounting::playSound), "MsgCounting::playSound");
  check(bool(f.showSummary), "NetworkFrontEnd::showSummary");
  check(bool(MsgCounting::onCountingDown), "MsgCounting::onCountingDown");
  check(bool(HUDHeaderHallStatus::triggerCountingStart), "HUDHeaderHallStatus::triggerCountingStart");
  check(bool(HUDHeaderHallStatus::setIsCountingDown), "HUDHeaderHallStatus::setIsCountingDown");
  check(bool(PanelTeams::makeTeamsList), "PanelTeams::makeTeamsList");
  check(bool(BaseGame::roomMessages.triggerReady), "BaseGame::roomMessages.triggerReady");
  check(bool(BaseGame::roomMessages.triggerUpdatePlayer), "BaseGame::roomMessages.triggerUpdatePlayer");
  check(bool(BaseGame::roomMessages.checkAndTriggerUpdatePlayers),
        "BaseGame::roomMessages.checkAndTriggerUpdatePlayers");
  check(bool(BaseGame::roomMessages.setCountingDown), "BaseGame::roomMessages.setCountingDown");
  check(ParticlesManager::mainCamera() != nullptr, "ParticlesManager::mainCamera");
  check(bool(LocalPlayerHooks::profile), "LocalPlayerHooks::profile");
  check(bool(LocalPlayerHooks::fieldOfView), "LocalPlayerHooks::fieldOfView");
  check(bool(LocalPlayerHooks::viewDistance), "LocalPlayerHooks::viewDistance");
  check(bool(LocalPlayerHooks::userSkinPng), "LocalPlayerHooks::userSkinPng");
  check(bool(LocalPlayerHooks::sendSkins), "LocalPlayerHooks::sendSkins");
  check(bool(LocalPlayerHooks::setParticlesCamera), "LocalPlayerHooks::setParticlesCamera");
  check(bool(LocalPlayerHooks::roomsPing), "LocalPlayerHooks::roomsPing");
  check(bool(LocalPlayerHooks::setWeaponLightIntensity), "LocalPlayerHooks::setWeaponLightIntensity");
  check(bool(LocalPlayerHooks::setMainCameraBlur), "LocalPlayerHooks::setMainCameraBlur");
  check(bool(LocalPlayerHooks::attachViewMotion), "LocalPlayerHooks::attachViewMotion");
  check(MatchRound::serverData().context != nullptr, "ServerData::context");
  check(bool(ProjectGame::sendFinished), "ProjectGame::sendFinished");
  check(bool(RemotePlayer::spawnParticle), "RemotePlayer::spawnParticle");
  check(bool(ProjectRemotePlayer::addProfileKill), "ProjectRemotePlayer::addProfileKill");
  check(bool(ProjectRemotePlayer::acceptRemoteHit), "ProjectRemotePlayer::acceptRemoteHit");
  // This binding and the next are not function hooks that could be tested for being empty, so the
  // classes themselves are asked.
  check(VEAudioPlayer::isSoundSwitchBound(), "VEAudioPlayer::BindSoundSwitch");
  check(ControlsSettings::isBound(), "ControlsSettings::Bind");
  // These three and the map handler after them are objects that Wire does not create; one of their
  // names in the list means that the start-up step providing it has not run.
  check(WorldEffects::particles != nullptr, "WorldEffects::particles");
  check(WorldEffects::paintings != nullptr, "WorldEffects::paintings");
  check(WorldEffects::clouds != nullptr, "WorldEffects::clouds");
  check(MapsManager::_mapHandler != nullptr, "MapsManager::_mapHandler");
  // The in-match interface.
  check(bool(MatchHud::showDamage), "MatchHud::showDamage");
  check(bool(MatchHud::showIndicators), "MatchHud::showIndicators");
  check(bool(MatchHud::addChatMessage), "MatchHud::addChatMessage");
  check(bool(MatchHud::addMediaMessage), "MatchHud::addMediaMessage");
  check(bool(MatchHud::chatDisabled), "MatchHud::chatDisabled");
  check(bool(ProjectLocalPlayerHooks::spawnParticle), "ProjectLocalPlayerHooks::spawnParticle");
  check(bool(ProjectLocalPlayerHooks::profileCounters), "ProjectLocalPlayerHooks::profileCounters");
  check(bool(ProjectGame::onLocalPlayerBecomeActivated), "ProjectGame::onLocalPlayerBecomeActivated");
  return unset;
}

// Takes down hooks set by Wire and WireViewer. Afterwards both are needed again, because the
// viewer and the particles' camera are cleared too. Calling an empty std::function throws
// std::bad_function_call, so code that fires these hooks without testing them must have stopped
// before this runs.
void GameComposition::Unwire() {
  VEPhysical::players = nullptr;
  PlayerBase::viewerTransform = nullptr;
  PlayerBase::spawnFootParticle = {};
  PlayerBase::spawnBlood = {};
  PlayerBase::takeAvatar = {};
  PlayerNetwork::masterClientName = {};
  PlayerProject::weaponPoseInfo = {};
  LocalPlayerHooks::equipWeapon = {};
  WeaponsHooks::Reset();
  MatchHud::updateProtectedTime = {};
  PanelLobby::ResetHooks();
  PlayersManager::attachPlayerData = {};
  PlayersManager::setNetworkMsg = {};
  PlayersManager::addSystemMessage = {};
  PlayersManager::delRemoteSkins = {};
  // One assignment empties the whole front end, including the members set in WireMatchInterface
  // and a showSummary wrapped for the test client, whose captured copy goes with it.
  NetworksManager::frontEnd = {};
  NetworksManager::onCall = {};
  NetworksManager::onMasterChanged = {};
  MsgCounting::playSound = {};
  MsgCounting::onCountingDown = {};
  HUDHeaderHallStatus::triggerCountingStart = {};
  HUDHeaderHallStatus::setIsCountingDown = {};
  PanelTeams::makeTeamsList = {};
  BaseGame::roomMessages = {};
  // The particles would otherwise keep a pointer to a camera that may be destroyed after this.
  ParticlesManager::mainCamera(nullptr);
  LocalPlayerHooks::Reset();
  // The in-match interface.
  MatchHud::showDamage = {};
  MatchHud::showIndicators = {};
  MatchHud::addChatMessage = {};
  MatchHud::addMediaMessage = {};
  MatchHud::chatDisabled = {};
  // The round data lets go of the context before the context is reset, so the round no longer
  // points at it while it is being cleared.
  MatchRound::serverData().context = nullptr;
  MatchRoundContext::instance().Reset();
  ProjectGame::sendFinished = {};
  ProjectLocalPlayerHooks::Reset();
  ProjectGame::onLocalPlayerBecomeActivated = {};
  RemotePlayer::spawnParticle = {};
  ProjectRemotePlayer::ResetHooks();
}
