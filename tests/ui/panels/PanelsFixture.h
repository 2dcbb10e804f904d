#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRenderer.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/Widget.h"
#include "frame/VEConfiguration.h"
#include "frame/sound/VEAudioPlayer.h"
#include "tests/engine/ui/UiFixture.h"
#include "ui/panels/PanelResources.h"

namespace paneltest {

// Runs routines for a test.
class Runner : public engine::Component {};

// The engine fixture on a 1024 x 768 display with the real fonts and interface atlas (plus two sized test
// sprites), and silent interface sounds, each in a category of its own so that tests can count them.
class PanelsFixture : public uitest::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    VEConfiguration::ForgetScreenValues();
    static const PanelResources::Set loaded = [] {
      PanelResources::Set set = PanelResources::Load(VE_TEST_DATA_DIR);
      engine::UISpriteData wide;
      wide.name = "TestWide";
      wide.width = 36;
      wide.height = 20;
      wide.paddingLeft = wide.paddingRight = 2;  // 40 x 20 with its margins
      set.uiAtlas->AddSprite(wide);
      engine::UISpriteData tall;
      tall.name = "TestTall";
      tall.width = 20;
      tall.height = 40;
      set.uiAtlas->AddSprite(tall);
      return set;
    }();
    PanelResources::Use(loaded);
    VEAudioPlayer::Reset();
    engine::AudioSystem::Init(engine::AudioBackend::Silent);
    for (const char* name : {"UIClick", "UIClose", "UIError", "UIWarning"}) {
      engine::AudioClip clip;
      clip.sampleRate = 8000;
      clip.channels = 1;
      clip.samples.assign(80000, 1000);  // ten seconds: still playing when a test counts
      engine::AudioSystem::AddItem(name, name, clip);
    }
    runner = engine::SceneObject::Create("Runner")->AddComponent<Runner>();
  }
  void TearDown() override {
    UiFixture::TearDown();
    engine::AudioSystem::Shutdown();
    VEAudioPlayer::Reset();
    VEConfiguration::ForgetScreenValues();
  }
  static int Played(const char* sound) { return engine::AudioSystem::PlayingCount(sound); }
  void Run(engine::Routine routine) { runner->StartRoutine(std::move(routine)); }
  // Steps until `seconds` of game time have passed, in frames of 1/20 s.
  void StepSeconds(float seconds) {
    for (float t = 0.f; t < seconds - 1e-4f; t += 0.05f) Step(0.05f);
  }

  // Draws the interface over black into a 1024 x 768 picture and saves it in the build folder under
  // `name`; empty when nothing could be read back or saved. `batches` receives the batch count.
  static std::optional<engine::Texture2D> RenderToFile(engine::GraphicsDevice& device,
                                                       const std::string& name, int* batches = nullptr) {
    engine::UIRenderer renderer(device);
    device.BeginFrame(1024, 768);
    engine::ViewSetup backdrop;
    backdrop.viewport = {0, 0, 1024, 768};
    backdrop.clearColor = {0.f, 0.f, 0.f, 1.f};
    device.DrawView(backdrop, {}, {});
    renderer.Draw(1024, 768);
    if (batches) *batches = renderer.lastBatchCount();
    std::optional<engine::Texture2D> shot = device.ReadPixels();
    device.EndFrame();
    const std::filesystem::path file = std::filesystem::path(VE_BINARY_DIR) / name;
    if (!shot || !shot->SavePNG(file)) return std::nullopt;
    std::printf("panels picture: %s\n", file.string().c_str());
    return shot;
  }

  // A point inside the widget away from its centre: a quarter of its size towards its upper right
  // corner, so a widget whose touch area is only a line (or nothing) is caught.
  static glm::vec2 OffCentre(const engine::Widget* w) {
    const auto corners = w->worldCorners();
    const glm::vec2 low(corners[0]), high(corners[2]);
    const glm::vec2 centre = (low + high) / 2.f;
    return centre + (glm::max(low, high) - centre) / 2.f;
  }
  // Every widget shown under `t` (but labels, which size to their text) has a positive size.
  static void ExpectVisibleWidgetsSized(engine::Transform* t) {
    std::function<void(engine::Transform*)> walk = [&](engine::Transform* at) {
      if (!at->sceneObject()->activeSelf()) return;
      if (auto* w = at->sceneObject()->GetComponent<engine::Widget>();
          w && !dynamic_cast<engine::UILabel*>(w)) {
        EXPECT_GT(w->width(), 0) << at->sceneObject()->name();
        EXPECT_GT(w->height(), 0) << at->sceneObject()->name() << " under "
                                  << (at->parent() ? at->parent()->sceneObject()->name() : "");
      }
      for (int i = 0; i < at->childCount(); ++i) walk(at->GetChild(i));
    };
    walk(t);
  }

  Runner* runner = nullptr;
};

}  // namespace paneltest
