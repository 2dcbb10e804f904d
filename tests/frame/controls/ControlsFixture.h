#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/UITexture.h"
#include "frame/VEConfiguration.h"
#include "frame/controls/BaseControl.h"
#include "frame/controls/ControlsManager.h"
#include "frame/controls/ControlsSettings.h"
#include "frame/input/InputsManager.h"
#include "frame/settings/ConfigBoolValue.h"
#include "frame/settings/ConfigFloatValue.h"
#include "frame/settings/VEStorage.h"
#include "tests/engine/ui/UiFixture.h"

// What gameplay sees of the look axes: read in every frame's Update, as the readers do.
struct LookProbe : engine::Component {
  std::vector<glm::vec2> frames;
  void Update() override {
    frames.push_back({InputsManager::GetAxisValue("RotateX"), InputsManager::GetAxisValue("RotateY")});
  }
};

// A 1024 x 768 display (one pixel per interface unit), an empty preferences store, and the three control
// settings bound at their defaults.
class ControlsFixture : public uitest::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    engine::Prefs::OpenInMemory();
    VEStorage::Reset();
    InputsManager::Reset();
    VEConfiguration::ForgetScreenValues();
    sensitivity = std::make_unique<ConfigFloatValue>("Set_Sensitivity", 0.5f);
    transparent = std::make_unique<ConfigFloatValue>("Set_Transparent", 0.3f);
    isJoystick = std::make_unique<ConfigBoolValue>("Set_IsJoystick", true);
    ControlsSettings::Bind(sensitivity.get(), transparent.get(), isJoystick.get());
  }
  void TearDown() override {
    UiFixture::TearDown();  // ends the engine and with it every control
    ControlsSettings::Reset();
    ControlsManager::Reset();
    InputsManager::Reset();
    sensitivity.reset();
    transparent.reset();
    isJoystick.reset();
    VEStorage::Reset();
    engine::Prefs::OpenInMemory();
    VEConfiguration::ForgetScreenValues();
  }

  // A control on its own touchable widget, initialised and started.
  template <class T>
  T* MakeControl(const std::string& name, glm::vec2 at, glm::ivec2 size, int depth, bool knob = false) {
    engine::Widget* widget = Make(top(), name, at, size, depth);
    if (knob) {
      engine::SceneObject* child = engine::SceneObject::Create("T", &widget->sceneObject()->transform());
      child->AddComponent<engine::UITexture>()->SetDimensions(50, 50);
    }
    T* control = widget->sceneObject()->AddComponent<T>();
    control->InitControlData();
    control->OnStartControl();
    return control;
  }

  std::unique_ptr<ConfigFloatValue> sensitivity, transparent;
  std::unique_ptr<ConfigBoolValue> isJoystick;
};
