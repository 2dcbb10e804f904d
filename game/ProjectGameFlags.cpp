// The team flags of a Flag match: the two banners on their spawn cells and the sparkle ring round them.
#include <algorithm>
#include <vector>

#include "effects/ParticleType.h"
#include "effects/ParticlesManager.h"
#include "engine/core/Wait.h"
#include "game/ProjectGame.h"
#include "match/MatchRound.h"
#include "players/LocalPlayer.h"
#include "players/PlayersManager.h"
#include "weapons/MobBanner.h"
#include "weapons/MobSkinsManager.h"
#include "weapons/MobsManager.h"
#include "world/GameMapMeta.h"
#include "world/MapData.h"
#include "world/MapsManager.h"

namespace {

// The destructor does the work here: DoFlagEffects loops without end, so the flag is cleared only
// when its coroutine frame is destroyed. Copying is deleted because a copy's destructor would
// clear the flag while the routine still runs.
struct RunningFlag {
  bool& flag;
  explicit RunningFlag(bool& f) : flag(f) { flag = true; }
  ~RunningFlag() { flag = false; }
  RunningFlag(const RunningFlag&) = delete;
  RunningFlag& operator=(const RunningFlag&) = delete;
};

// Gives null when MobsManager has no banner to hand out, which the users of the two references
// check for. Without a matching skin the banner keeps the texture it already has.
MobBanner* TakeBanner(const char* skinName, const glm::vec3& at) {
  MobBanner* banner = MobsManager::Get<MobBanner>();
  if (banner == nullptr) return nullptr;
  const std::shared_ptr<MobSkin> skin = MobSkinsManager::GetSkinFromLocal(ProjectGame::BANNER_KIND, skinName);
  if (skin != nullptr && skin->skin != nullptr) banner->skinTexture(skin->skin);
  ProjectGame::ShowBanner(*banner, true);
  banner->scale(glm::vec3(1.0f));  // it may have been on a player's back, smaller
  banner->position(at);
  return banner;
}

}  // namespace

bool ProjectGame::IsBannerShown(const MobBanner& banner) {
  return banner.active() && banner.bannerSlate != nullptr && banner.bannerSlate->isVisible();
}

void ProjectGame::ShowBanner(MobBanner& banner, bool shown) {
  // The banner stays taken from the pool while its flag is carried: an inactive one would read as
  // free there and could be handed to another character.
  for (MobRenderer* part : {banner.bannerSlate, banner.bannerStand, banner.bannerTop})
    if (part != nullptr) part->isVisible(shown);
}

// With a spawn at y 12 and the first solid cell at y 9, the result is row 9, and BANNER_OFFSET
// then puts the flag at y 10.75.
Vector3i ProjectGame::FindBannerCell(const MapData& map, Vector3i spawnCell) {
  // Cells above the grid read as empty: the search starts at its top row at the highest.
  for (int y = std::min(spawnCell.y, MapData::Y_SIZE - 1); y >= 0; --y)
    if (map.GetBlock(spawnCell.x, y, spawnCell.z).IsSolid()) return {spawnCell.x, y, spawnCell.z};
  return {spawnCell.x, 0, spawnCell.z};
}

// Releasing and stopping come first, so a repeated call neither strands the earlier banners nor
// leaves a second sparkle routine running.
void ProjectGame::DoPlaceBanners() {
  DoReleaseBanners();
  DoStopFlagEffects();
  const MapData* map = MapsManager::activated;
  const auto* meta = map != nullptr ? dynamic_cast<const GameMapMeta*>(map->meta) : nullptr;
  if (meta == nullptr) return;
  // The team is read once, so the skins do not follow a later change. With team 0 both flags get
  // the enemy skin.
  const int localTeam = PlayersManager::localPlayer != nullptr ? PlayersManager::localPlayer->teamId() : 0;
  _bannerTavors = TakeBanner(localTeam == 1 ? BANNER_TEAM : BANNER_ENEMY,
                             glm::vec3(FindBannerCell(*map, meta->realTeam1SpawnPos)) + BANNER_OFFSET);
  _bannerSkells = TakeBanner(localTeam == 2 ? BANNER_TEAM : BANNER_ENEMY,
                             glm::vec3(FindBannerCell(*map, meta->realTeam2SpawnPos)) + BANNER_OFFSET);
  // Started last, because the routine takes the banners' positions once, at its beginning.
  _flagEffects = StartRoutine(DoFlagEffects());
}

void ProjectGame::DoReleaseBanners() {
  for (engine::WeakRef<MobBanner>* banner : {&_bannerTavors, &_bannerSkells}) {
    // The reference is emptied after the release, so a second call cannot give the same banner
    // back twice.
    if (MobBanner* mob = banner->Get()) MobsManager::Release(mob);
    *banner = nullptr;
  }
}

void ProjectGame::DoStopFlagEffects() {
  if (_flagEffects) StopRoutine(_flagEffects);
  _flagEffects = {};
}

// Run from every tick of a Flag match, so a change in the round state shows within about 0.1 s.
// The carrier bears the other team's flag, hence the enemy skin on its back.
void ProjectGame::DoRefreshFlags() {
  const ServerData& data = serverData();
  if (MobBanner* banner = bannerTavors()) ShowBanner(*banner, !data.isTavorsFlagTaken());
  if (MobBanner* banner = bannerSkells()) ShowBanner(*banner, !data.isSkellsFlagTaken());
  if (auto* player = dynamic_cast<LocalPlayer*>(PlayersManager::localPlayer)) {
    const bool carrier = !player->identify.empty() && data.isCarrier(player->identify);
    player->RefreshBanner(carrier ? std::optional<std::string>(BANNER_ENEMY) : std::nullopt);
  }
}

engine::Routine ProjectGame::DoFlagEffects() {
  RunningFlag running(_flagEffectsRunning);
  std::vector<glm::vec3> banners;
  // Positions are copied, so the sparkles stay at the flag's home even while its banner is hidden.
  for (MobBanner* banner : {bannerTavors(), bannerSkells()})
    if (banner != nullptr) banners.push_back(banner->position());
  _ring.Start(banners);
  for (;;) {
    for (const glm::vec3& at : _ring.Tick())
      ParticlesManager::SpawnParticle(ParticleType::happyVillager, at, glm::vec3(0.0f));
    co_await engine::Wait::Seconds(TICK);
  }
}
