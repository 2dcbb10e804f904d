/*
 * Shows a row of icons from a fixed set of sprites and animates their shared container.
 * ShowIndicators first stops a running row, then takes free sprites, lays them out from the left,
 * centres them and starts one sequence. A sprite's own active flag is the record of its being in
 * use, so both ways of ending, StopIndicators and the sequence's completion, hide them all.
 */
#include "ui/match/HUDIndicator.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/TweenTargets.h"
#include "engine/ui/UISprite.h"
#include "ui/panels/PanelBase.h"
#include "ui/panels/WidgetEx.h"

void HUDIndicator::InitVEComponent() {
  HUDBase::InitVEComponent();
  instance = this;
  _container = CreateChild("Indicators");
  _container->SetLocalPosition({0.f, ROW_Y, 0.f});
  for (int i = 0; i < SPRITE_COUNT; ++i) {
    engine::UISprite* sprite = WidgetEx::CreateSimpleSprite(_container, _depth++, "IconHeadShot");
    sprite->sceneObject()->SetActive(false);
    _sprites.push_back(sprite);
  }
}

void HUDIndicator::CleanVEComponent() {
  if (instance == this) instance = nullptr;
  HUDBase::CleanVEComponent();
}

void HUDIndicator::OnDestroy() {
  // The sequence's end refers to this part.
  if (_sequence) _sequence.Cancel();
  if (instance == this) instance = nullptr;
  HUDBase::OnDestroy();
}

void HUDIndicator::StopIndicators() {
  if (_sequence) _sequence.Cancel();
  _sequence = {};
  // A row stopped while growing or shrinking leaves the container at a scale in between.
  _container->SetLocalScale(glm::vec3(1.f));
  for (engine::UISprite* sprite : _sprites) sprite->sceneObject()->SetActive(false);
}

void HUDIndicator::ShowIndicators(const std::vector<std::string>& names) {
  StopIndicators();
  constexpr float GAP = PanelBase::_BORDER_GAP;
  float total = 0.f;
  std::vector<engine::UISprite*> shown;
  for (const std::string& name : names) {
    engine::UISprite* sprite = nullptr;
    // The sprite's own flag is read, not its visibility in the hierarchy, so a sprite taken in
    // this loop counts as used even under a hidden parent.
    for (engine::UISprite* s : _sprites)
      if (!s->sceneObject()->activeSelf()) {
        sprite = s;
        break;
      }
    if (sprite == nullptr) break;  // eight are shown: the rest is dropped
    sprite->sceneObject()->SetActive(true);
    sprite->SetSpriteName(name);
    shown.push_back(sprite);
    // A name the atlas lacks keeps the icon's old size and place.
    if (const engine::UISpriteData* data = sprite->sprite()) {
      sprite->SetDimensions(data->width, data->height);
      sprite->transform()->SetLocalPosition({total + GAP + float(data->width) / 2.f, 0.f, 0.f});
      // Each icon takes its width plus a gap on both sides. For two icons of width 100 and a gap
      // g, the centres are g + 50 and 3g + 150 and the total is 200 + 4g; moving by half the total
      // puts them at -(50 + g) and 50 + g.
      total += float(data->width) + 2.f * GAP;
    }
  }
  for (engine::UISprite* sprite : shown) {
    glm::vec3 at = sprite->transform()->localPosition();
    at.x -= total / 2.f;
    sprite->transform()->SetLocalPosition(at);
  }
  _container->SetLocalScale(glm::vec3(0.25f));
  engine::Tween grow = engine::TweenLocalScale(_container, glm::vec3(1.f), 0.25f);
  grow.SetEase(engine::Ease::OutBack);
  engine::Tween shrink = engine::TweenLocalScale(_container, glm::vec3(0.25f), 0.25f);
  shrink.SetEase(engine::Ease::InBack);
  // 0.25 s in, 1.6 s held and 0.25 s out. The container starts at a quarter of its size, where the
  // shrink also ends.
  _sequence = engine::Tween::Sequence({grow, engine::Tween::Interval(1.6f), shrink});
  _sequence.OnComplete([this] {
    // Dropping the handle makes isAnimating read false once the row is gone.
    _sequence = {};
    for (engine::UISprite* sprite : _sprites) sprite->sceneObject()->SetActive(false);
  });
}
