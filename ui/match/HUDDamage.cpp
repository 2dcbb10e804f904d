/*
 * Shows the player being hit: a pooled arrow for the attack position, a full-screen splash that
 * fades, and a camera shake with a sound. ShowDamage starts these effects, and OnPanelHUDUpdated
 * ages them each frame and returns spent arrows to the pool. Both work on _shownIndicators, which
 * runs from the oldest arrow to the newest. InitVEComponent has to run first, as it creates the
 * pool and the splash.
 */
#include "ui/match/HUDDamage.h"

#include <string>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/Widget.h"
#include "frame/ObjectsPool.h"
#include "frame/sound/VEAudioPlayer.h"
#include "players/LocalPlayer.h"
#include "players/PlayersManager.h"
#include "ui/match/HUDDamageIndicator.h"
#include "ui/panels/WidgetEx.h"

namespace {

ObjectsPool<HUDDamageIndicator>& Pool() {
  return ObjectsPool<HUDDamageIndicator>::instance();
}

}  // namespace

void HUDDamage::InitVEComponent() {
  HUDBase::InitVEComponent();
  instance = this;
  // Taken before the splash gets its depth, so the arrows have the lower number.
  INDICATOR_LAYER = _depth++;
  _indicators = CreateChild("Indicators");
  Pool().Create(_indicators, POOL_SIZE, POOL_GROWTH);
  _damageSplash = WidgetEx::CreateSimpleSprite(_transform, _depth++, "DamageSplash");
  _damageSplash->SetDimensions(_root->width(), _root->height());
  _damageSplash->sceneObject()->SetActive(false);
}

void HUDDamage::OnDestroy() {
  if (instance == this) instance = nullptr;
  HUDBase::OnDestroy();
}

void HUDDamage::CleanVEComponent() {
  if (instance == this) instance = nullptr;
  HUDBase::CleanVEComponent();
}

HUDDamageIndicator* HUDDamage::TakeIndicator() {
  ObjectsPool<HUDDamageIndicator>& pool = Pool();
  bool anyFree = false;
  for (const HUDDamageIndicator* item : pool.cache()) anyFree = anyFree || !item->active();
  // An arrow is reused only when none is free, the pool has reached MAX_INDICATORS and one is on
  // show. Otherwise the pool supplies it.
  if (!anyFree && int(pool.cache().size()) >= MAX_INDICATORS && !_shownIndicators.empty()) {
    // The pool is at its bound: the oldest arrow shows the new hit instead.
    HUDDamageIndicator* oldest = _shownIndicators.front();
    // ShowDamage appends the returned arrow again, so it has to leave the list here; listed twice,
    // it would be released twice.
    _shownIndicators.erase(_shownIndicators.begin());
    // This arrow does not pass through the pool, so it is cleaned here directly.
    oldest->CleanVEComponent();
    return oldest;
  }
  return pool.Get(_indicators);
}

// Does not touch _shownIndicators; the caller must drop the entry itself.
void HUDDamage::Release(HUDDamageIndicator* indicator) {
  Pool().Release(indicator);
}

void HUDDamage::ShowDamage(const glm::vec3& attackPosition, bool showSplash, bool shake) {
  // Without an arrow the splash, shake and sound still follow.
  if (HUDDamageIndicator* indicator = TakeIndicator()) {
    indicator->attackPosition = attackPosition;
    // Run at once, after the new position is set, so that a reused arrow does not show the old
    // direction until the next update.
    indicator->UpdateIndicator();
    _shownIndicators.push_back(indicator);
  }
  if (showSplash) {
    // A further hit restarts the fade at full strength and does not add to it.
    _damageSplash->SetAlpha(1.f);
    _damageSplash->sceneObject()->SetActive(true);
  }
  // The cast gives null when there is no local player or it is of another type, and then both
  // shake and sound are left out.
  auto* local = dynamic_cast<LocalPlayer*>(PlayersManager::localPlayer);
  if (shake && local != nullptr) {
    const glm::vec3 angles(engine::Random::Range(-8.f, 12.f), engine::Random::Range(-6.f, 6.f), 0.f);
    // The activity check covers the camera routine alone; the sound plays for an inactive player
    // too.
    if (local->isActiveAndEnabled()) local->StartRoutine(local->DoHitCameraEffect(angles, 0.05f));
    VEAudioPlayer::Play3DSound("HitBody" + std::to_string(engine::Random::Range(1, 4)),
                               local->position() + glm::vec3(0.f, 1.f, 0.f), 1.f);
  }
}

void HUDDamage::OnPanelHUDActivated() {
  _damageSplash->sceneObject()->SetActive(false);
  for (auto at = _shownIndicators.rbegin(); at != _shownIndicators.rend(); ++at) Release(*at);
  // Cleared after the loop, since Release leaves the entries in place.
  _shownIndicators.clear();
}

void HUDDamage::OnPanelHUDUpdated() {
  if (_damageSplash->sceneObject()->activeSelf()) {
    // The speed is alpha per second: at 2, a splash is gone after half a second.
    _damageSplash->SetAlpha(_damageSplash->alpha() - engine::Time::deltaTime() * splashFadeSpeed);
    if (_damageSplash->alpha() <= 0.f) _damageSplash->sceneObject()->SetActive(false);
  }
  // Runs backwards because erasing shifts the later entries down: removing index 1 of three moves
  // entry 2, already handled, into its place. The signed index lets an empty list start at -1 and
  // skip the loop.
  for (int i = int(_shownIndicators.size()) - 1; i >= 0; --i) {
    HUDDamageIndicator* indicator = _shownIndicators[size_t(i)];
    indicator->UpdateIndicator();
    // Read after the update, so an arrow that has just faded out is released in the same frame.
    if (indicator->indicatorSprite->alpha() <= 0.f) {
      Release(indicator);
      _shownIndicators.erase(_shownIndicators.begin() + i);
    }
  }
}
