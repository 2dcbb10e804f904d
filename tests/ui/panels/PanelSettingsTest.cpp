#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISprite.h"
#include "frame/controls/ControlsSettings.h"
#include "frame/settings/VEStorage.h"
#include "tests/ui/panels/PanelsFixture.h"
#include "ui/panels/PanelSettings.h"
#include "ui/panels/PanelsManager.h"
#include "ui/panels/WidgetEx.h"

using engine::Prefs;
using paneltest::PanelsFixture;

namespace {

class SettingsScreen : public PanelsFixture {
 protected:
  void SetUp() override {
    PanelsFixture::SetUp();
    Prefs::OpenInMemory();
    VEStorage::Reset();
    engine::AudioClip clip;
    clip.sampleRate = 8000;
    clip.channels = 1;
    clip.samples.assign(80000, 1000);
    engine::AudioSystem::AddItem("UITab", "UITab", clip);
    root->sceneObject()->SetActive(false);
    PanelsManager::InitPanelsManager(&engine::SceneObject::Create("Persistent")->transform());
    PanelsManager::InitOtherPanels([](int layer) {
      if (layer == PanelsManager::PANELS_LAYER_1) PanelsManager::RegisterPanel<PanelSettings>(layer);
    });
    screen = PanelsManager::GetUIPanel<PanelSettings>();
  }
  void TearDown() override {
    PanelSettings::DoDropStore();
    ControlsSettings::Reset();
    PanelsFixture::TearDown();
    VEStorage::Reset();
  }
  void ShowFully() {
    PanelsManager::ShowUIPanel<PanelSettings>();
    StepSeconds(0.35f);
  }
  static std::string Sprite(engine::UIButton* button) { return WidgetEx::ButtonSprite(button)->spriteName(); }
  static std::string Caption(engine::UIButton* button) {
    return WidgetEx::ButtonSprite(button)
        ->transform()
        ->GetChild(0)
        ->sceneObject()
        ->GetComponent<engine::UILabel>()
        ->text();
  }
  // Off the centre line: a widget 0 high would take no touch there.
  static glm::vec2 Centre(engine::UIButton* button) { return OffCentre(WidgetEx::ButtonSprite(button)); }
  static float Ambience() { return engine::AudioSystem::GetCategoryVolume("Ambience"); }

  PanelSettings* screen = nullptr;
};

}  // namespace

TEST_F(SettingsScreen, SlidersStoreTheirMappedValuesAndRewriteTheirLabels) {
  ASSERT_NE(screen, nullptr);
  ShowFully();
  EXPECT_EQ(screen->viewDistanceLabel()->text(), ">> 72 m <<");
  EXPECT_EQ(screen->fieldOfViewLabel()->text(), ">> 70 Degree <<");
  EXPECT_EQ(screen->transparentLabel()->text(), ">> 30 % <<");

  struct Case {
    engine::UISlider* slider;
    float t;
    const ConfigFloatValue* value;
    float stored;
    engine::UILabel* label;
    const char* text;
  };
  const Case cases[] = {
      {screen->viewDistanceSlider(), 0.f, PanelSettings::viewDistance.get(), 46.f,
       screen->viewDistanceLabel(), ">> 46 m <<"},
      {screen->viewDistanceSlider(), 1.f, PanelSettings::viewDistance.get(), 128.f,
       screen->viewDistanceLabel(), ">> 128 m <<"},
      {screen->fieldOfViewSlider(), 0.5f, PanelSettings::fieldOfView.get(), 70.f, screen->fieldOfViewLabel(),
       ">> 70 Degree <<"},
      {screen->sensitivitySlider(), 0.f, PanelSettings::sensitivity.get(), 0.01f, nullptr, nullptr},
      {screen->transparentSlider(), 0.f, PanelSettings::transparent.get(), 0.01f, screen->transparentLabel(),
       ">> 1 % <<"},
  };
  for (const Case& c : cases) {
    c.slider->SetValue(0.77f);  // away first, so that the case's value is a change
    c.slider->SetValue(c.t);
    EXPECT_FLOAT_EQ(c.value->Value(), c.stored) << c.value->key();
    if (c.label) {
      EXPECT_EQ(c.label->text(), c.text);
    }
  }
  EXPECT_FLOAT_EQ(Prefs::GetFloat("Set_ViewDistance"), 128.f);  // written through
}

TEST_F(SettingsScreen, ShowingPullsStoredValuesInWithoutWritingThemBack) {
  PanelSettings::viewDistance->Value(100.9f);
  PanelSettings::fieldOfView->Value(200.f);   // out of range: slider at the end, value kept
  PanelSettings::sensitivity->Value(0.001f);  // below the slider's floor
  PanelSettings::transparent->Value(0.005f);
  PanelSettings::isJoystick->Value(false);
  PanelSettings::disableChat->Value(true);
  ShowFully();
  EXPECT_EQ(screen->viewDistanceLabel()->text(), ">> 100 m <<");  // truncated, not rounded
  EXPECT_NEAR(screen->viewDistanceSlider()->value(), (100.9f - 46.f) / 82.f, 1e-5f);
  EXPECT_EQ(screen->fieldOfViewSlider()->value(), 1.f);
  EXPECT_FLOAT_EQ(screen->sensitivitySlider()->value(), 0.01f);
  EXPECT_FLOAT_EQ(screen->transparentSlider()->value(), 0.01f);
  EXPECT_EQ(PanelSettings::viewDistance->Value(), 100.9f);
  EXPECT_EQ(PanelSettings::fieldOfView->Value(), 200.f);
  EXPECT_EQ(PanelSettings::sensitivity->Value(), 0.001f);
  EXPECT_EQ(Sprite(screen->dpadButton()), "PanelStyle10");
  EXPECT_EQ(Caption(screen->dpadButton()), "[FFFF55]DPad[-]");
  EXPECT_EQ(Caption(screen->joystickButton()), "[AAAAAA]Joystick[-]");
  EXPECT_EQ(Sprite(screen->chatToggle()), "RadioOn");
  EXPECT_EQ(Sprite(screen->soundToggle()), "RadioOff");
}

TEST_F(SettingsScreen, MovementTypeButtonsStoreOnlyAChange) {
  ShowFully();
  EXPECT_EQ(Sprite(screen->joystickButton()), "PanelStyle10");
  Tap(Centre(screen->joystickButton()));  // already the stored mode
  EXPECT_EQ(Played("UITab"), 1);
  EXPECT_FALSE(Prefs::HasKey("Set_IsJoystick"));

  Tap(Centre(screen->dpadButton()));
  EXPECT_EQ(Played("UITab"), 2);
  EXPECT_FALSE(PanelSettings::isJoystick->Value());
  EXPECT_FALSE(ControlsSettings::isJoystick());
  EXPECT_EQ(Sprite(screen->dpadButton()), "PanelStyle10");
  EXPECT_EQ(Sprite(screen->joystickButton()), "PanelStyle4");
  EXPECT_EQ(Caption(screen->joystickButton()), "[AAAAAA]Joystick[-]");
}

TEST_F(SettingsScreen, TheSoundSwitchSilencesAmbienceAndResetRestoresEverything) {
  ShowFully();
  Tap(Centre(screen->soundToggle()));
  EXPECT_TRUE(PanelSettings::disableSound->Value());
  EXPECT_TRUE(VEAudioPlayer::isSoundDisabled());
  EXPECT_EQ(Ambience(), 0.f);
  EXPECT_EQ(Sprite(screen->soundToggle()), "RadioOn");
  screen->chatToggle()->onClick();
  EXPECT_TRUE(PanelSettings::isChatDisabled());
  screen->viewDistanceSlider()->SetValue(0.f);

  screen->DoResetSettings();
  EXPECT_FALSE(PanelSettings::disableSound->Value());
  EXPECT_EQ(Ambience(), 1.f);
  EXPECT_FALSE(PanelSettings::isChatDisabled());
  EXPECT_EQ(PanelSettings::viewDistance->Value(), 72.f);
  EXPECT_EQ(screen->viewDistanceLabel()->text(), ">> 72 m <<");
  EXPECT_EQ(Sprite(screen->soundToggle()), "RadioOff");
  EXPECT_EQ(Sprite(screen->chatToggle()), "RadioOff");

  Tap(Centre(screen->soundToggle()));
  Tap(Centre(screen->soundToggle()));
  EXPECT_FALSE(PanelSettings::disableSound->Value());
  EXPECT_EQ(Ambience(), 1.f);
}

TEST_F(SettingsScreen, BackReturnsToTheOpenerAndMissingTargetsKeepTheScreen) {
  PanelBase* opener = PanelsManager::GetUIPanel("PanelPopupOk");
  PanelsManager::ShowUIPanel<PanelSettings>({opener});
  StepSeconds(0.35f);
  // The texture packs screen is not built here: its button clicks and leaves the screen up.
  const glm::vec2 screenCentre = glm::vec2(screen->rootWidget()->transform()->position());
  Tap(screenCentre + glm::vec2(-200.f, -384.f + 60.f));
  EXPECT_EQ(Played("UIClick"), 1);
  EXPECT_TRUE(screen->isShown());
  Tap(Centre(screen->backButton()));
  EXPECT_FALSE(screen->isShown());
  EXPECT_TRUE(opener->isShown());
  EXPECT_EQ(Played("UIClose"), 1);
}

TEST_F(SettingsScreen, EveryShownWidgetHasASize) {
  ShowFully();
  ExpectVisibleWidgetsSized(screen->transform());
  EXPECT_EQ(screen->labelHeader()->text(), "Settings");
}
