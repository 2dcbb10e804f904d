/*
 * Builds settings rows from top to bottom in a scroll view and fills them with controls.
 * InitPanelConfiguration comes first, as it makes the sheet and the rectangle of the first row;
 * CreateProperty then adds a row and moves that rectangle down, and the row is passed to a
 * DoCreate method for its control. Rows and controls take their depths from the shared counter
 * _depth, so later ones lie above earlier ones. Registered refresh actions run each time
 * DoRefreshConfigurations is called.
 */
#include "ui/panels/PanelConfiguration.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIToggle.h"
#include "frame/HexColors.h"
#include "frame/sound/VEAudioPlayer.h"
#include "ui/panels/PanelBase.h"
#include "ui/panels/WidgetEx.h"

using engine::Rect;

namespace {
constexpr float GAP = PanelBase::_BORDER_GAP;
}

void PanelConfiguration::InitPanelConfiguration(const Rect& rect) {
  _widget = WidgetEx::CreateWidget(transform(), 0, rect);
  _depth = 1;
  _propertyRect = WidgetEx::ShrinkTop(_widget, 0, 0, ROW_HEIGHT, 0);
  _sc = WidgetEx::CreateScrollView(_widget);
  _sv = _sc->sceneObject()->GetComponent<engine::UIScrollView>();
}

engine::Widget* PanelConfiguration::CreateProperty() {
  return CreateProperty("");
}

engine::Widget* PanelConfiguration::CreateProperty(const std::string& title) {
  engine::Widget* row = WidgetEx::CreateScrollViewItem(_sc, _propertyRect, _sc);
  row->SetDepth(_depth);
  WidgetEx::CreateSlicedSprite(row->transform(), _depth++, "PanelStyle4Alpha", WidgetEx::FullRect(row));
  if (!title.empty()) {
    const float w = float(row->width());
    engine::UILabel* label = WidgetEx::CreateNormalBoldLabel(
        row->transform(), _depth++, 34, Rect(-w / 2.f + GAP, -ROW_HEIGHT / 2.f, w / 2.f - GAP, ROW_HEIGHT));
    WidgetEx::SetPivotInPlace(label, engine::Pivot::Left);
    label->SetAlignment(engine::UILabel::Alignment::Left);
    label->SetColor(HexColors::hexToColor("FFAA55"));
    label->SetText(title);
  }
  // The next row goes one height lower: the third row lies 172 below the first.
  _propertyRect.y -= ROW_HEIGHT;
  return row;
}

engine::UIInput* PanelConfiguration::DoCreateInput(engine::Widget* row) {
  const float w = float(row->width());
  // Starts at the row's centre and ends GAP short of its right edge; 56 high, it leaves 15 of the
  // 86 free above and below.
  engine::UIInput* input =
      WidgetEx::CreateInput(row->transform(), _depth, Rect(0, -28, w / 2.f - GAP, 56), "PanelStyle10Alpha");
  _depth += 3;
  return input;
}

engine::UISlider* PanelConfiguration::DoCreateSlider(engine::Widget* row) {
  const float w = float(row->width());
  engine::UISlider* slider =
      WidgetEx::CreateSlider(row->transform(), _depth, Rect(0, -28, w / 2.f - GAP, 56));
  _depth += 3;
  return slider;
}

// In a row 86 high this runs from -35 to 33, within the rightmost 180 units less GAP.
Rect PanelConfiguration::ToggleRect(const engine::Widget* row) const {
  const float w = float(row->width());
  const float h = float(row->height());
  return Rect(w / 2.f - 180.f, -h / 2.f + 8.f, 180.f - GAP, h - 18.f);
}

engine::UIToggle* PanelConfiguration::DoCreateToggle(engine::Widget* row) {
  engine::UIToggle* toggle =
      WidgetEx::CreateSimpleToggle(row->transform(), _depth, ToggleRect(row), "RadioOff", "RadioOn");
  _depth += 2;
  return toggle;
}

engine::UISprite* PanelConfiguration::DoCreateSpriteToggle(engine::Widget* row,
                                                           std::function<void(bool)> onChanged) {
  const Rect place = ToggleRect(row);
  engine::UISprite* sprite =
      WidgetEx::CreateSimpleSprite(row->transform(), _depth++, "RadioOff", place.height,
                                   {place.x + place.width / 2.f, place.y + place.height / 2.f});
  WidgetEx::AttackCollider(sprite);
  engine::UIEventListener::Get(sprite->sceneObject())
      ->onClick.Add([sprite, onChanged](const engine::TouchEvent&) {
        VEAudioPlayer::PlayUITab();
        // The sprite's name is the toggle's whole state, so setting the name from elsewhere
        // changes what the next click does without calling onChanged. On a click the picture flips
        // first, so onChanged already finds the new one.
        const bool on = sprite->spriteName() == "RadioOff";
        sprite->SetSpriteName(on ? "RadioOn" : "RadioOff");
        if (onChanged) onChanged(on);
      });
  return sprite;
}

// The button fills the whole row but for GAP, which suits a row without a title.
engine::UIButton* PanelConfiguration::DoCreateButton(engine::Widget* row) {
  engine::UIButton* button = WidgetEx::CreateButton(row->transform(), _depth, WidgetEx::ShrinkRect(row, GAP));
  _depth += 3;
  return button;
}

engine::UILabel* PanelConfiguration::DoCreateSliderLabel(engine::UISlider* slider, engine::Pivot pivot) {
  // The slider's own object must carry a UISprite: the label becomes its child and takes its place
  // and depth from it.
  auto* bg = slider->sceneObject()->GetComponent<engine::UISprite>();
  engine::UILabel* label = WidgetEx::CreateNormalLabel(bg->transform(), bg->depth() + 2, 26,
                                                       WidgetEx::ShrinkRect(bg, GAP, GAP, 0, 0));
  label->SetColor(HexColors::hexToColor(HexColors::YELLOW));
  WidgetEx::SetPivotInPlace(label, pivot);
  // Any pivot other than Left, a centred one included, aligns right.
  label->SetAlignment(pivot == engine::Pivot::Left ? engine::UILabel::Alignment::Left
                                                   : engine::UILabel::Alignment::Right);
  return label;
}

// Actions are never removed, so whatever they capture must last as long as refreshes can run.
void PanelConfiguration::RegisterRefreshAction(std::function<void()> action) {
  _actionsOnRefresh.push_back(std::move(action));
}

void PanelConfiguration::DoRefreshConfigurations() {
  if (_sv) _sv->ResetPosition();
  // An action must not register another one: growing the vector would invalidate this loop.
  for (const auto& action : _actionsOnRefresh) action();
}
