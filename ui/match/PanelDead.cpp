/*
 * Turns the local player's death into a one-row banner, then runs a countdown that ends by hiding
 * the panel. The widgets are made once. Each showing switches all five row items off, switches on
 * and fills the ones that fit this death, and then lays out the row. The active flag of an item is
 * the link between these steps: LayoutRow gives space only to active items.
 */
#include "ui/match/PanelDead.h"

#include <cmath>
#include <string>

#include "engine/core/Wait.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "frame/HexColors.h"
#include "frame/VEConfiguration.h"
#include "frame/sound/VEAudioPlayer.h"
#include "players/LocalPlayer.h"
#include "players/PlayersManager.h"
#include "ui/panels/WidgetEx.h"
#include "weapons/MobSkin.h"
#include "weapons/MobSkinsManager.h"
#include "weapons/WeaponMeta.h"
#include "weapons/WeaponsManager.h"

namespace {

void Show(engine::Widget* w, bool shown) {
  w->sceneObject()->SetActive(shown);
}

bool Shown(const engine::Widget* w) {
  return w->sceneObject()->activeSelf();
}

}  // namespace

void PanelDead::DoInitPanel() {
  PanelBase::DoInitPanel();
  const float w = VEConfiguration::ScreenWidthF();
  engine::UISprite* banner =
      WidgetEx::CreateSlicedSprite(_root, _depth++, "PanelStyle9", {-w / 2, 298, w, 86});
  // The row items hang on this transform and not on the banner, so LayoutRow can centre the whole
  // row by moving the container alone.
  _container = TransformEx::CreateChild(banner->transform(), "Container");
  const engine::Rect bannerRect = WidgetEx::FullRect(banner);
  _killerIcon = WidgetEx::CreateTexture(_container, _depth++, {-36, -36, 72, 72});
  _killerName = WidgetEx::CreateLabel(_container, _depth++, 26, bannerRect);
  _killerName->SetMaxLineCount(1);
  _killerWeapons = WidgetEx::CreateTexture(_container, _depth++, {-36, -36, 72, 72});
  _killerHeadShot = WidgetEx::CreateSimpleSprite(_container, _depth++, "HeadShot");
  _killerHeadShot->SetDimensions(108, 58);
  _selfName = WidgetEx::CreateLabel(_container, _depth++, 26, bannerRect);
  _selfName->SetMaxLineCount(1);
  _selfName->SetOverflow(engine::UILabel::Overflow::ResizeFreely);

  engine::UISprite* band =
      WidgetEx::CreateSlicedSprite(_root, _depth++, "PanelStyle50Alpha", {-w / 2, -100, w, 200});
  _labelCountDown = WidgetEx::CreateNormalLabel(band->transform(), _depth++, 164, WidgetEx::FullRect(band));
  _labelCountDown->SetColor(HexColors::hexToColor(HexColors::YELLOW));
}

void PanelDead::DoBeforeShown() {
  PlayerProject* local = PlayersManager::localPlayer;
  if (auto* player = dynamic_cast<LocalPlayer*>(local)) player->fadeOut(false);
  // The branches below only switch items on, so without this reset an item from an earlier showing
  // would stay in the row.
  for (engine::Widget* item : std::initializer_list<engine::Widget*>{_killerIcon, _killerName, _killerWeapons,
                                                                     _killerHeadShot, _selfName})
    Show(item, false);

  // Null covers three cases: there is no local player, no killer id was recorded, or the lookup
  // gives no player for the id. All of them end in the DEAD_TEXT branch.
  PlayerProject* killer = local != nullptr && local->killedByPlayerId
                              ? PlayersManager::GetPlayerByIdentify(*local->killedByPlayerId)
                              : nullptr;
  if (killer != nullptr) {
    const std::shared_ptr<MobSkin> skin =
        MobSkinsManager::GetSkinFromAllAvailable("Player", killer->skinName.value_or(std::string()));
    if (skin != nullptr && skin->icon != nullptr) {
      Show(_killerIcon, true);
      _killerIcon->SetTexture(skin->icon);
    }
    // A player recorded as their own killer gets the fall text, without name, weapon or head-shot
    // mark; the avatar icon above is shown in both cases.
    if (killer == local) {
      Show(_selfName, true);
      _selfName->SetText(FALL_TEXT);
    } else {
      Show(_killerName, true);
      // LayoutRow may have clamped this label to a fixed width for an earlier long name, so it has
      // to size itself freely again before the new name is measured.
      _killerName->SetOverflow(engine::UILabel::Overflow::ResizeFreely);
      // A peer's name: escaped, so it can neither colour itself nor close the red.
      WidgetEx::SetOutsideText(_killerName, killer->nickName.value_or(std::string()), HexColors::RED);
      const WeaponMeta* weapon = WeaponsManager::Get(killer->equipedWeapon());
      if (weapon != nullptr && weapon->category != WeaponCategory::Blank && weapon->iconFlat != nullptr) {
        Show(_killerWeapons, true);
        _killerWeapons->SetTexture(weapon->iconFlat);
        const engine::Texture2D& icon = *weapon->iconFlat;
        // The height is fixed and the width follows the texture: a 256 by 128 icon has aspect 2
        // and is drawn 116 by 58. A texture of height 0 counts as square, which avoids the
        // division.
        const float aspect = icon.height() > 0 ? float(icon.width()) / float(icon.height()) : 1.f;
        _killerWeapons->SetDimensions(int(std::lround(aspect * WEAPON_ICON_HEIGHT)), int(WEAPON_ICON_HEIGHT));
      }
      if (local->isKilledByHeadShoot) Show(_killerHeadShot, true);
      Show(_selfName, true);
      _selfName->SetText(SELF_TEXT);
    }
  } else {
    Show(_selfName, true);
    _selfName->SetText(DEAD_TEXT);
  }
  // Has to come after every text, size and active flag is set, because the layout measures them.
  LayoutRow();

  // Set here too, so the right number stands there however soon the routine takes its first step.
  _labelCountDown->SetText(std::to_string(COUNT_DOWN));
  StartRoutine(DoCountingDown(COUNT_DOWN));
}

// Each item takes its width plus a gap on both sides, counted from x = 0; the container then moves
// left by half the total. If the gap were 10, widths 72 and 100 would put the centres at 46 and
// 152, the total would be 212 and the container would go to -106.
void PanelDead::LayoutRow() {
  float x = 0.f;
  for (engine::Widget* item : std::initializer_list<engine::Widget*>{_killerIcon, _killerName, _killerWeapons,
                                                                     _killerHeadShot, _selfName}) {
    if (!Shown(item)) continue;
    float size = float(item->width());
    if (auto* label = dynamic_cast<engine::UILabel*>(item)) {
      // A label counts with the width of its printed text, as the width of its widget need not
      // match it.
      size = label->printedSize().x;
      // Only the killer's name has no known length; the other label shows one of the fixed texts.
      // A name printed 420 wide is cut to 300, and 300 is also what the row reserves. Clamping is
      // set before the size, since a freely resizing label takes its size from its text.
      if (label == _killerName && size > MAX_NAME_WIDTH) {
        label->SetOverflow(engine::UILabel::Overflow::ClampContent);
        label->SetDimensions(int(MAX_NAME_WIDTH), label->height());
        size = MAX_NAME_WIDTH;
      }
    }
    item->transform()->SetLocalPosition({x + _BORDER_GAP + size / 2.f, 0.f, 0.f});
    x += size + 2.f * _BORDER_GAP;
  }
  _container->SetLocalPosition({-x / 2.f, -2.f, 0.f});
}

// A time of zero or less skips the loop and hides the panel at once, without a sound.
engine::Routine PanelDead::DoCountingDown(int time) {
  while (time > 0) {
    VEAudioPlayer::Play2DSound("UITab");
    _labelCountDown->SetText(std::to_string(time));
    --time;
    co_await engine::Wait::Seconds(1.0);
  }
  HidePanel();
}
