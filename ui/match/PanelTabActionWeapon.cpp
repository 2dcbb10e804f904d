/*
 * Builds a labelled progress bar row for each weapon property, then, for each weapon handed to it,
 * shows the rows that its qualities name and puts the item bar into an equipped, unavailable or
 * available state. InitPanelAction must run first, since SetAttachedItemMeta and LayoutRows work
 * on the maps it fills. Loadout questions and changes go to the static functions of PanelWeapons,
 * so this class keeps no loadout state of its own.
 */
#include "ui/match/PanelTabActionWeapon.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "frame/HexColors.h"
#include "ui/match/PanelWeapons.h"
#include "ui/match/PanelWeaponsTabEquiped.h"
#include "ui/panels/PanelBase.h"
#include "ui/panels/WidgetEx.h"
#include "weapons/WeaponMeta.h"

using engine::Rect;

namespace {
constexpr float GAP = PanelBase::_BORDER_GAP;
constexpr float ROW_STEP = 28.f;
constexpr float LABEL_WIDTH = 120.f;
}  // namespace

// InitPanelAction reads this map with at(), which throws on a missing key, so a property added to
// its loop needs a colour here and a name in PropertyName.
const std::map<WeaponProperty, const char*>& PanelTabActionWeapon::propertyColors() {
  static const std::map<WeaponProperty, const char*> colors{
      {WeaponProperty::Damage, "FFFF55"},    {WeaponProperty::Accuracy, "55FF55"},
      {WeaponProperty::FireRate, "55FFFF"},  {WeaponProperty::Capacity, "FFAA55"},
      {WeaponProperty::MoveSpeed, "55FFAA"}, {WeaponProperty::Range, "55FF55"}};
  return colors;
}

const char* PanelTabActionWeapon::PropertyName(WeaponProperty property) {
  switch (property) {
    case WeaponProperty::Damage:
      return "Damage";
    case WeaponProperty::Accuracy:
      return "Accuracy";
    case WeaponProperty::FireRate:
      return "FireRate";
    case WeaponProperty::Capacity:
      return "Capacity";
    case WeaponProperty::MoveSpeed:
      return "MoveSpeed";
    case WeaponProperty::Range:
      return "Range";
  }
  return "";
}

void PanelTabActionWeapon::InitPanelAction(int depth, const Rect& rect) {
  PanelTabActionItem::InitPanelAction(depth, rect);
  _widgetProgresses = WidgetEx::CreateWidget(_background->transform(), _depth++,
                                             WidgetEx::ShrinkRect(_background, GAP, GAP, GAP, GAP + 48.f));
  const float w = float(_widgetProgresses->width());
  for (int p = 0; p < PROPERTY_COUNT; ++p) {
    // The cast relies on the enumerators covering 0 to PROPERTY_COUNT - 1 without gaps.
    const auto property = WeaponProperty(p);
    const char* color = propertyColors().at(property);
    // The rectangle is centred on its own origin (x from -w/2 to w/2, y from -11 to 11), so
    // LayoutRows can place a row by its local position alone.
    engine::Widget* row =
        WidgetEx::CreateWidget(_widgetProgresses->transform(), _depth++, Rect(-w / 2.f, -11.f, w, 22.f));
    engine::UILabel* name = WidgetEx::CreateNormalLabel(
        row->transform(), _depth++, 20, WidgetEx::ShrinkLeft(row, 0.f, LABEL_WIDTH, 0.f, 0.f));
    WidgetEx::SetPivotInPlace(name, engine::Pivot::Left);
    name->SetAlignment(engine::UILabel::Alignment::Left);
    name->SetColor(HexColors::hexToColor(color));
    name->SetText(PropertyName(property));
    engine::UISprite* back = WidgetEx::CreateSlicedSprite(
        row->transform(), _depth++, "PanelStyle26", WidgetEx::ShrinkRect(row, LABEL_WIDTH, 0.f, 0.f, 0.f));
    engine::UISprite* fill = WidgetEx::CreateSlicedSprite(back->transform(), _depth++, "PGStyle1",
                                                          WidgetEx::ShrinkRect(back, 2.f));
    fill->SetColor(HexColors::hexToColor(color));
    auto* bar = back->sceneObject()->AddComponent<engine::UIProgressBar>();
    bar->SetForeground(fill);
    bar->SetFillDirection(engine::UIProgressBar::FillDirection::LeftToRight);
    _properties[property] = row;
    _bars[property] = bar;
  }
}

void PanelTabActionWeapon::LayoutRows() {
  std::vector<engine::Widget*> shown;
  for (const auto& entry : _properties)
    if (entry.second->sceneObject()->activeSelf()) shown.push_back(entry.second);
  if (shown.empty()) return;
  // 28 apart while they fit the quality area; closer when six rows would run past its bottom.
  const float area = float(_widgetProgresses->height());
  // With six rows in an area 122 high the step is min(28, 100 / 5) = 20, and the rows sit at 50,
  // 30, 10, -10, -30 and -50; half a row height (11) beyond 50 is exactly the edge at 61. The
  // inner max avoids dividing by zero for a single row, which lands at 0.
  const float step = std::min(ROW_STEP, (area - 22.f) / std::max(1.f, float(shown.size()) - 1.f));
  float y = (float(shown.size()) - 1.f) * step / 2.f;
  for (engine::Widget* row : shown) {
    row->transform()->SetLocalPosition({0.f, y, 0.f});
    y -= step;
  }
}

void PanelTabActionWeapon::SetAttachedItemMeta(const WeaponMeta* meta) {
  PanelTabActionItem::SetAttachedItemMeta(meta);
  // For null only the base class reacts; the rows keep what the last weapon left in them.
  if (!meta) return;
  // The rows are reused from weapon to weapon, so one that the new weapon has no quality for must
  // not stay visible.
  for (auto& entry : _properties) entry.second->sceneObject()->SetActive(false);
  for (const WeaponQuality& quality : meta->qualities) {
    auto row = _properties.find(quality.property);
    if (row == _properties.end()) continue;
    row->second->sceneObject()->SetActive(true);
    // A value of 1.3 fills the bar and -0.2 empties it. If a property is listed twice, the later
    // value wins.
    _bars[quality.property]->SetValue(std::clamp(quality.value, 0.f, 1.f));
  }
  LayoutRows();
  // Being equipped is tested before availability, so a weapon sitting in a slot is shown as
  // equipped whatever IsAvailable says.
  if (PanelWeapons::isWeaponEquiped(meta)) {
    std::function<void()> action;
    // The action stays empty when no slot holds a different weapon. It captures the raw pointer,
    // so the record must outlive the action.
    if (PanelWeapons::CanUnequipWeapon(meta)) action = [meta] { PanelWeapons::UnequipWeapon(meta); };
    SetItemAsEquiped(meta, std::move(action));
  } else if (!meta->IsAvailable()) {
    SetItemAsUnAvailable(meta);
  } else {
    std::function<void()> action;
    if (PanelWeapons::CanEquipWeapon(meta)) action = [meta] { PanelWeapons::EquipWeapon(meta); };
    SetItemAsAvailable(meta, std::move(action));
  }
}

void PanelTabActionWeapon::OnItemUnequiped() {
  // Climbs from the bar to the nearest equipped page, whose refresh with null also hides this bar.
  // Under a category page no such ancestor is found and nothing happens.
  for (engine::Transform* at = transform(); at; at = at->parent())
    if (auto* page = at->sceneObject()->GetComponent<PanelWeaponsTabEquiped>()) {
      page->RefreshItemsWithHighlighted(nullptr);
      return;
    }
}
