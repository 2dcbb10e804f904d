#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/Widget.h"

namespace uitest {

// An engine with one interface root on a 1024 x 768 display (one pixel per interface unit unless a test
// changes the display), the input hook feeding queued input to the widgets, and helpers to touch
// interface points.
class UiFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Screen::SetSize(1024, 768);
    engine::Input::Reset();
    engine::UIRoot::ResetTouches();
    engine_ = std::make_unique<engine::Engine>();
    engine_->SetInputHook([] {
      engine::Input::Update();
      engine::UIRoot::ProcessInput();
    });
    root = MakeRoot("Layer", 1);
  }
  void TearDown() override {
    engine_.reset();
    engine::Input::Reset();
    engine::UIRoot::ResetTouches();
    engine::Screen::SetSize(engine::Screen::DEFAULT_WIDTH, engine::Screen::DEFAULT_HEIGHT);
  }

  engine::UIRoot* MakeRoot(const std::string& name, int depth) {
    engine::SceneObject* object = engine::SceneObject::Create(name);
    auto* made = object->AddComponent<engine::UIRoot>();
    made->SetDepth(depth);
    return made;
  }

  // A widget of type T under parent at a place, with a size and depth; with a collider when touchable.
  template <class T = engine::Widget>
  T* Make(engine::Transform* parent, const std::string& name, glm::vec2 at, glm::ivec2 size, int depth,
          bool touchable = true) {
    engine::SceneObject* object = engine::SceneObject::Create(name, parent);
    object->transform().SetLocalPosition({at.x, at.y, 0.f});
    T* widget = object->AddComponent<T>();
    widget->SetDimensions(size.x, size.y);
    widget->SetDepth(depth);
    if (touchable) object->AddComponent<engine::UIBoxCollider>()->FitToWidget();
    return widget;
  }
  engine::Transform* top() { return &root->sceneObject()->transform(); }

  static glm::vec2 Pixel(glm::vec2 point) { return engine::UIRoot::VirtualToScreen(point); }
  void Step(float dt = 0.1f) { engine_->Step(dt); }
  void Down(glm::vec2 point, int id = 1) {
    engine::Input::QueueTouch(id, engine::TouchPhase::Began, Pixel(point));
  }
  void Move(glm::vec2 point, int id = 1) {
    engine::Input::QueueTouch(id, engine::TouchPhase::Moved, Pixel(point));
  }
  void Up(glm::vec2 point, int id = 1) {
    engine::Input::QueueTouch(id, engine::TouchPhase::Ended, Pixel(point));
  }
  // A touch pressed at the path's first point, moved through the others and lifted at the last, one
  // event per frame.
  void Stroke(std::initializer_list<glm::vec2> path) {
    const glm::vec2* point = path.begin();
    Down(*point);
    Step();
    for (++point; point != path.end(); ++point) {
      Move(*point);
      Step();
    }
    Up(*(path.end() - 1));
    Step();
  }
  // A press and release at one point, each in its own frame.
  void Tap(glm::vec2 point) {
    Down(point);
    Step();
    Up(point);
    Step();
  }

  // A 64 x 64 sheet with a bordered 32 x 32 sprite "Box" and a plain 16 x 8 sprite "Bar".
  static std::shared_ptr<engine::UIAtlas> TestAtlas() {
    auto texture = std::make_shared<engine::Texture2D>(64, 64, engine::Color32::White());
    auto atlas = std::make_shared<engine::UIAtlas>(texture);
    engine::UISpriteData box;
    box.name = "Box";
    box.width = box.height = 32;
    box.borderLeft = box.borderRight = box.borderTop = box.borderBottom = 8;
    atlas->AddSprite(box);
    engine::UISpriteData bar;
    bar.name = "Bar";
    bar.x = 32;
    bar.width = 16;
    bar.height = 8;
    atlas->AddSprite(bar);
    return atlas;
  }

  std::unique_ptr<engine::Engine> engine_;
  engine::UIRoot* root = nullptr;
};

}  // namespace uitest
