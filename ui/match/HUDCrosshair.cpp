/*
 * Draws the crosshair and the sniper scope from the values in WeaponCrosshair. InitVEComponent
 * builds every sprite once; after that, parts are only shown, hidden, moved or filled. On each
 * display update the stored values pass through the setters, which remember the last value and
 * mostly do nothing when it repeats. The style has to be set first, since it decides whether the
 * spread moves the arms and whether progress is taken at all.
 */
#include "ui/match/HUDCrosshair.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/Widget.h"
#include "frame/HexColors.h"
#include "frame/VEConfiguration.h"
#include "ui/panels/WidgetEx.h"
#include "weapons/WeaponCrosshair.h"

namespace {

// Distance of each arm from the centre at zero spread.
constexpr float ARM_DISTANCE = 10.f;
// Keeps the label at 99% or below and the ring just short of closed.
constexpr float MAX_PROGRESS = 0.99f;
// Left, right, top, bottom. The code below relies on the first two being the horizontal ones.
const glm::vec2 ARM_DIRECTIONS[4] = {{-1.f, 0.f}, {1.f, 0.f}, {0.f, 1.f}, {0.f, -1.f}};

void Show(engine::Component* c, bool shown) {
  if (c != nullptr) c->sceneObject()->SetActive(shown);
}

}  // namespace

void HUDCrosshair::InitVEComponent() {
  HUDBase::InitVEComponent();
  // Set on every init, so the newest crosshair is the one reached through the static.
  instance = this;
  _simpleCrosshair = WidgetEx::CreateSimpleSprite(_transform, _depth++, "HUDCross");
  _simpleCrosshair->SetDimensions(40, 40);
  for (int i = 0; i < 4; ++i) {
    const bool horizontal = i < 2;
    const glm::vec2 at = ARM_DIRECTIONS[i] * ARM_DISTANCE;
    _arms[i] = WidgetEx::CreateSimpleSprite(_transform, _depth++, "ChStyle1", 0.f, at);
    _arms[i]->SetDimensions(horizontal ? 20 : 14, horizontal ? 14 : 20);
    // The tick is a child of its arm and moves with it, so PlaceArms positions the arms alone.
    _ticks[i] = WidgetEx::CreateSimpleSprite(_arms[i]->transform(), _depth++, "SquarWhite");
    _ticks[i]->SetDimensions(horizontal ? 8 : 2, horizontal ? 2 : 8);
  }
  _reloading = WidgetEx::CreateSimpleSprite(_transform, _depth++, "IconProgress2");
  // The fill amount set by reloadingProgress needs the filled type.
  _reloading->SetType(engine::UISprite::Type::Filled);
  _reloading->SetFillDirection(engine::UISprite::FillDirection::Radial360);
  const float W = VEConfiguration::ScreenWidthF();
  // The box spans the screen width and is centred on the origin, so the centred text sits in the
  // middle of the ring.
  _labelReloading = WidgetEx::CreateNormalLabel(_transform, _depth++, 24, {-W / 2.f, -15.f, W, 30.f});
  _labelReloading->SetAlignment(engine::UILabel::Alignment::Center);
  _labelReloading->SetColor(HexColors::hexToColor(HexColors::YELLOW));

  // The scope and its masks draw under every other part of the display, which stays usable over them.
  _scope = WidgetEx::CreateSimpleSprite(_transform, 1, "ChScope");
  _scope->SetDimensions(int(SCOPE_SIZE), int(SCOPE_SIZE));
  const float edge = SCOPE_SIZE / 2.f - 4.f;  // 4 units inside the scope's edge: no seam
  // Each rectangle is x, y, width, height from the screen centre, and the outer sides reach 4
  // units past the screen. With W = 1024, edge is 291 and the left mask starts at -516 with width
  // 225, ending at -291.
  const engine::Rect masks[4] = {
      {-W / 2.f - 4.f, -388.f, (-edge) - (-W / 2.f - 4.f), 768.f},
      {edge, -388.f, (W / 2.f + 4.f) - edge, 768.f},
      {-W / 2.f - 4.f, edge, W + 8.f, 388.f - edge},
      {-W / 2.f - 4.f, -388.f, W + 8.f, 388.f - edge},
  };
  for (int i = 0; i < 4; ++i)
    _scopeMasks[i] = WidgetEx::CreateSlicedSprite(_transform, 2, "SquarBlack", masks[i]);
}

void HUDCrosshair::OnDestroy() {
  // A newer crosshair may already have taken the static, and this one must not clear it.
  if (instance == this) instance = nullptr;
  HUDBase::OnDestroy();
}

void HUDCrosshair::CleanVEComponent() {
  if (instance == this) instance = nullptr;
  HUDBase::CleanVEComponent();
}

void HUDCrosshair::OnPanelHUDActivated() {
  category(CrosshairCategory::None);
  // category() returns early when the style was None already, so this call makes sure that the
  // visible parts agree with it. ShowScope below does the same for an empty scope name.
  RefreshCrosshairs();
  scopeSprite("");
  ShowScope(false);
}

void HUDCrosshair::OnPanelHUDUpdated() {
  // Must come before the spread and the progress, as both setters look at the style.
  category(WeaponCrosshair::category);
  spread(WeaponCrosshair::spread);
  reloadingProgress(WeaponCrosshair::reloadingProgress);
  scopeSprite(WeaponCrosshair::scopeSprite);
}

void HUDCrosshair::category(CrosshairCategory value) {
  // Written even when the style is unchanged, so a call from elsewhere also replaces the stored
  // value that the next update reads.
  WeaponCrosshair::category = value;
  if (value == _category) return;
  _category = value;
  RefreshCrosshairs();
}

void HUDCrosshair::RefreshCrosshairs() {
  Show(_simpleCrosshair, _category == CrosshairCategory::Simple);
  const bool arms = _category == CrosshairCategory::DynamicStyle1;
  for (engine::UISprite* arm : _arms) Show(arm, arms);
  // Spread values that arrived under another style were kept without moving the arms, so they are
  // placed now.
  if (arms) PlaceArms();
  const bool reloading = _category == CrosshairCategory::Reloading;
  Show(_reloading, reloading);
  Show(_labelReloading, reloading);
}

void HUDCrosshair::PlaceArms() {
  // Half the spread is added to the base distance: a spread of 30 puts the arms 15 + 10 = 25 units
  // out.
  const float d = _spread * 0.5f + ARM_DISTANCE;
  for (int i = 0; i < 4; ++i) _arms[i]->transform()->SetLocalPosition({ARM_DIRECTIONS[i] * d, 0.f});
}

void HUDCrosshair::spread(float value) {
  WeaponCrosshair::spread = value;
  if (!std::isfinite(value)) return;  // a broken controller value leaves the arms where they are
  _spread = value;
  if (_category == CrosshairCategory::DynamicStyle1) PlaceArms();
}

float HUDCrosshair::spread() const {
  // Leaves out the base distance of the arms. With a spread of 30 and a height of 768 the result
  // is 15 / 768, about 0.02.
  return _category == CrosshairCategory::Simple ? 0.f : _spread * 0.5f / VEConfiguration::ScreenHeightF;
}

void HUDCrosshair::reloadingProgress(float value) {
  if (_category != CrosshairCategory::Reloading) return;
  WeaponCrosshair::reloadingProgress = value;
  // std::clamp would let a NaN through, and converting that to int below is undefined, so
  // non-finite values become 0.
  const float clamped = std::isfinite(value) ? std::clamp(value, 0.f, MAX_PROGRESS) : 0.f;
  // Zero is never skipped: the field starts at 0 before the ring and label have been given any
  // value, so the first 0 must still reach them.
  if (_reloadingProgress != 0.f && _reloadingProgress == clamped) return;
  _reloadingProgress = clamped;
  _reloading->SetFillAmount(clamped);
  // Rounds down, so 0.456 shows 45%.
  _labelReloading->SetText(std::to_string(int(std::floor(clamped * 100.f))) + "%");
}

void HUDCrosshair::scopeSprite(const std::string& value) {
  WeaponCrosshair::scopeSprite = value;
  if (value == _scopeSprite) return;
  _scopeSprite = value;
  if (value.empty()) {
    ShowScope(false);
    return;
  }
  // The name is set before the scope is shown, so the previous sprite does not appear.
  _scope->SetSpriteName(value);
  ShowScope(true);
}

void HUDCrosshair::ShowScope(bool shown) {
  Show(_scope, shown);
  for (engine::UISprite* mask : _scopeMasks) Show(mask, shown);
}
