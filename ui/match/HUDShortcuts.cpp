/*
 * Builds the weapon bar and keeps it in step with the loadout. WeaponsLoadout holds the state
 * everything here depends on, the current slot and its ammunition, and the methods read it afresh
 * on each call instead of keeping copies. InitVEComponent has to run first, because the refresh
 * and update methods use its widgets without checking them. After that, activation of the panel
 * refreshes the cells, gameplay pushes ammunition and protection values in, and taps change the
 * loadout, with a cell tap also passing the new weapon to the local player.
 */
#include "ui/match/HUDShortcuts.h"

#include <cmath>
#include <string>

#include "engine/ui/UIButton.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "frame/HexColors.h"
#include "frame/settings/StoreManager.h"
#include "frame/sound/VEAudioPlayer.h"
#include "match/ProjectLocalPlayer.h"
#include "network/NetworkRoom.h"
#include "players/GameMode.h"
#include "players/PlayersManager.h"
#include "ui/match/HUDShortcutsCell.h"
#include "ui/panels/PanelBase.h"
#include "ui/panels/WidgetEx.h"
#include "weapons/WeaponMeta.h"
#include "weapons/WeaponsLoadout.h"
#include "weapons/WeaponsManager.h"

namespace {

// Sets the active state only when it differs, so callers that run every frame do not toggle an
// object already in the right state.
void Show(engine::Widget* w, bool shown) {
  if (w->sceneObject()->activeSelf() != shown) w->sceneObject()->SetActive(shown);
}

// A count of 0 or less is red and 1 or more is yellow, so an empty supply stands out.
std::string Counter(int value) {
  return HexColors::Wrap(std::to_string(value), value < 1 ? HexColors::RED : HexColors::YELLOW);
}

// The weapon a cell shows and equips: the record of the slot's stored id, looked up as the cell's icon
// is, so an id without a record counts as an empty slot.
const WeaponMeta* CellWeapon(const WeaponSlot& slot) {
  return WeaponsManager::Get(slot.equipedWeaponId.Value());
}

}  // namespace

void HUDShortcuts::InitVEComponent() {
  HUDBase::InitVEComponent();
  instance = this;
  const auto& slots = WeaponsLoadout::slots();
  for (const auto& slot : slots) slot->ReloadWeaponMeta();
  const float n = float(slots.size());
  // The layout is centred on the root: with 4 slots the row is 320 wide and half is 160, so it
  // spans x from -160 to 160.
  const float half = n * CELL_SIZE / 2.f;

  engine::Widget* bar =
      WidgetEx::CreateWidget(_root->transform(), _depth++, {-half, -384, n * CELL_SIZE, 80});
  // Relative to the centre of the bar: with 4 slots the cells start at x -160, -80, 0 and 80.
  engine::Rect cellRect{-half, -40, float(CELL_SIZE), float(CELL_SIZE)};
  for (const auto& slot : slots) {
    auto* cell = WidgetEx::CreateWidget<HUDShortcutsCell>(bar->transform(), _depth++, cellRect);
    // The cell borrows a slot the loadout owns. Later checks for the current cell compare these
    // addresses, so the slot objects must stay in place while the bar exists.
    cell->slot = slot.get();
    cell->InitVEComponent();
    _cells.push_back(cell);
    engine::Widget* widget = cell->sceneObject()->GetComponent<engine::Widget>();
    WidgetEx::AttackCollider(widget);
    engine::UIEventListener::Get(cell->sceneObject())->onClick.Add([this, cell](const engine::TouchEvent&) {
      OnCellClicked(cell);
    });
    cellRect.x += CELL_SIZE;
  }

  // The rows stack upwards without gaps: the cells cover y -384 to -304, this box -304 to -252,
  // and the protection bar starts at -252.
  _ammoWidget = WidgetEx::CreateWidget(_root->transform(), _depth++, {-half, -304, n * CELL_SIZE, 52});
  engine::Transform* box = _ammoWidget->transform();
  const float bw = float(_ammoWidget->width());
  WidgetEx::CreateSlicedSprite(box, _depth++, "PanelStyle3Alpha", WidgetEx::FullRect(_ammoWidget));
  WidgetEx::CreateSimpleSprite(box, _depth++, "IconBullets")->SetRect({-bw / 2 + 12, -9, 36, 18});
  _labelBullets =
      WidgetEx::CreateNormalLabel(box, _depth++, 26, WidgetEx::ShrinkRect(_ammoWidget, 60, 0, 0, 2));
  WidgetEx::AlignLeftInPlace(_labelBullets);
  WidgetEx::CreateSimpleSprite(box, _depth++, "IconClips")->SetRect({bw / 2 - 48, -15, 36, 30});
  _labelClips =
      WidgetEx::CreateNormalLabel(box, _depth++, 26, WidgetEx::ShrinkRect(_ammoWidget, 0, 60, 0, 2));
  WidgetEx::SetPivotInPlace(_labelClips, engine::Pivot::Right);
  _labelClips->SetAlignment(engine::UILabel::Alignment::Right);

  // The icon and the price both take d + 1, so they lie above the button's own sprite.
  const int d = _depth++;
  _buttonReload = WidgetEx::CreateButton(box, d, {-80, 26, 160, 64}, "PanelStyle7Alpha", "PanelStyle8Alpha");
  engine::Transform* button = WidgetEx::ButtonSprite(_buttonReload)->transform();
  WidgetEx::CreateSimpleSprite(button, d + 1, "IconCoins")->SetRect({-65, -19, 36, 38});
  WidgetEx::CreateNormalLabel(button, d + 1, 26, {-47, -20, 127, 40})
      ->SetText("[FFFF55]" + std::to_string(_RELOAD_PRICE) + "[-]");
  _buttonReload->onClick.Add([this] { OnButtonReload(); });

  _protectedTime = WidgetEx::CreateWidget(_root->transform(), _depth++, {-half, -252, n * CELL_SIZE, 42});
  engine::UISprite* back = WidgetEx::CreateSlicedSprite(
      _protectedTime->transform(), _depth++, "PanelStyle44Alpha", WidgetEx::FullRect(_protectedTime));
  engine::UISprite* fill = WidgetEx::CreateSlicedSprite(back->transform(), _depth++, "PanelStyle4",
                                                        WidgetEx::ShrinkRect(back, PanelBase::_PANEL_BORDER));
  fill->SetColor(HexColors::hexToColor(HexColors::YELLOW));
  _protectedProgress = back->sceneObject()->AddComponent<engine::UIProgressBar>();
  _protectedProgress->SetFillDirection(engine::UIProgressBar::FillDirection::LeftToRight);
  _protectedProgress->SetForeground(fill);
  WidgetEx::CreateNormalLabel(_protectedTime->transform(), _depth++, 24, WidgetEx::FullRect(_protectedTime))
      ->SetText("[55FF55]Protected Time[-]");
}

// Clears the static only while it still points here, so destroying an old part after a new one was
// built leaves the new one reachable.
void HUDShortcuts::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void HUDShortcuts::CleanVEComponent() {
  if (instance == this) instance = nullptr;
  HUDBase::CleanVEComponent();
}

void HUDShortcuts::OnPanelHUDActivated() {
  const ProjectLocalPlayer* local = ProjectLocalPlayer::instance();
  // A missing room counts as not knife, and a missing local player as not in the hall, so neither
  // absence hides the bar by itself.
  const bool knife = NetworkRoom::room && NetworkRoom::room->mode == GameMode::Knife;
  isVisible(!knife && !(local != nullptr && local->isStandOnHall()));
  // A hidden bar skips the refresh; its cells catch up at the next activation that shows it.
  if (!isVisible()) return;
  const WeaponSlot* current = &WeaponsLoadout::slot();
  for (HUDShortcutsCell* cell : _cells) {
    cell->RefreshShortcutCell();
    cell->isHighlight(cell->slot == current);
  }
}

void HUDShortcuts::UpdateBulletsAndClips() {
  const WeaponSlot& slot = WeaponsLoadout::slot();
  const WeaponMeta* meta = slot.meta;
  // An empty slot or a melee weapon has no ammunition to show. Hiding the box also hides the
  // refill button, which is its child.
  if (meta == nullptr || meta->meleeSettings.isMelee) {
    Show(_ammoWidget, false);
    return;
  }
  Show(_ammoWidget, true);
  _labelBullets->SetText(Counter(slot.bulletsLeft) + "[55FF55]/" +
                         std::to_string(meta->shootSettings.bulletsPerClip) + "[-]");
  _labelClips->SetText(Counter(slot.clipsLeft));
  // The refill is offered only when both counts are used up. With 0 bullets, 2 clips and 30 per
  // clip, the labels read a red 0 before /30 and a yellow 2, and the button stays hidden.
  Show(WidgetEx::ButtonSprite(_buttonReload), slot.bulletsLeft < 1 && slot.clipsLeft < 1);
}

void HUDShortcuts::UpdateProtectedTime(float percent) {
  if (!(percent > 0.f)) {  // also not-a-number
    Show(_protectedTime, false);
    return;
  }
  Show(_protectedTime, true);
  _protectedProgress->SetValue(percent);
}

void HUDShortcuts::OnButtonReload() {
  const WeaponSlot& slot = WeaponsLoadout::slot();
  // Repeats the condition that shows the button, so a call while bullets or clips remain costs
  // nothing.
  if (slot.bulletsLeft > 0 || slot.clipsLeft > 0) return;
  // The debit comes first and its result decides: one payment covers all the slots, and a refusal
  // leaves them untouched.
  if (!StoreManager::DebitCoins(_RELOAD_PRICE)) {
    VEAudioPlayer::PlayUIError();
    if (PlayersManager::addSystemMessage) PlayersManager::addSystemMessage(NO_COINS_TEXT);
    return;
  }
  VEAudioPlayer::PlayUIClick();
  for (const auto& each : WeaponsLoadout::slots()) each->ReloadWeaponMeta();
}

void HUDShortcuts::OnCellClicked(HUDShortcutsCell* cell) {
  ProjectLocalPlayer* local = ProjectLocalPlayer::instance();
  // The highlight is only what the cell last showed, so the loadout's own current slot is checked
  // too. Without a local player the switch is still allowed and changes just the loadout and the
  // highlights.
  if (cell == nullptr || cell->isHighlight() || cell->slot == &WeaponsLoadout::slot() ||
      (local != nullptr && !local->canSwitchWeapon())) {
    VEAudioPlayer::PlayUIError();
    return;
  }
  VEAudioPlayer::PlayUITab();
  const auto& slots = WeaponsLoadout::slots();
  // currentSlot takes an index, so the cell's slot is found by address.
  for (size_t i = 0; i < slots.size(); ++i)
    if (slots[i].get() == cell->slot) WeaponsLoadout::currentSlot(int(i));
  const WeaponSlot* current = &WeaponsLoadout::slot();
  for (HUDShortcutsCell* each : _cells) each->isHighlight(each->slot == current);
  const WeaponMeta* meta = CellWeapon(*cell->slot);
  // An empty slot or an unavailable weapon still becomes the current slot, but the player is given
  // the weapon with WEAPONS_START_ID instead.
  if (local != nullptr)
    local->RefreshWeapon(meta != nullptr && meta->IsAvailable() ? meta->id
                                                                : WeaponsManager::WEAPONS_START_ID);
}
