#include <string>

#include "engine/core/Input.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UIBoxCollider.h"
#include "frame/controls/ButtonReload.h"
#include "frame/controls/HUDInputControls.h"
#include "frame/controls/TouchPadDirection.h"
#include "tests/frame/controls/ControlsFixture.h"

using engine::Input;
using engine::KeyCode;

namespace {

class HUDControls : public ControlsFixture {
 protected:
  // The layouts from the stored preferences, and the host as the display panel makes it: a full-screen
  // widget at depth 100.
  HUDInputControls* MakeHost() {
    ControlsManager::InitControlsManager();
    engine::Widget* widget = Make(top(), "W", {0, 0}, {1024, 768}, 100, false);
    auto* host = widget->sceneObject()->AddComponent<HUDInputControls>();
    host->InitVEComponent();
    return host;
  }
  static engine::Widget* WidgetOf(HUDInputControls* host, ControlType type) {
    return host->GetControl(type)->sceneObject()->GetComponent<engine::Widget>();
  }
  static engine::UITexture* Knob(HUDInputControls* host) {
    return static_cast<TouchPadDirection*>(host->GetControl(ControlType::DPad))->joystickFg;
  }
};

}  // namespace

TEST_F(HUDControls, BuildsTheSevenControlsInLayoutOrderAtTheirDepths) {
  HUDInputControls* host = MakeHost();
  EXPECT_EQ(HUDInputControls::instance(), host);
  struct Row {
    ControlType type;
    const char* name;
    int depth;
    bool picture;
  };
  const Row rows[] = {
      {ControlType::RPad, "RPad", 101, false},    {ControlType::DPad, "DPad", 102, true},
      {ControlType::Attack, "Attack", 106, true}, {ControlType::Jump, "Jump", 105, true},
      {ControlType::Dash, "Dash", 104, true},     {ControlType::Sneak, "Sneak", 103, true},
      {ControlType::Reload, "Reload", 107, true},
  };
  ASSERT_EQ(host->controls().size(), 7u);
  for (size_t i = 0; i < 7; ++i) {
    const Row& row = rows[i];
    EXPECT_EQ(host->controls()[i].first, row.type) << row.name;
    engine::SceneObject* object = host->controls()[i].second->sceneObject();
    EXPECT_EQ(object->name(), row.name);
    EXPECT_EQ(object->parent(), host->sceneObject());
    EXPECT_EQ(object->GetComponent<engine::Widget>()->depth(), row.depth) << row.name;
    EXPECT_NE(object->GetComponent<engine::UIBoxCollider>(), nullptr) << row.name;
    auto* picture = object->GetComponent<engine::UITexture>();
    EXPECT_EQ(picture != nullptr && picture->texture() != nullptr, row.picture) << row.name;
  }
  engine::UITexture* knob = Knob(host);
  ASSERT_NE(knob, nullptr);
  EXPECT_EQ(knob->sceneObject()->name(), "T");
  EXPECT_EQ(knob->depth(), 103);
  EXPECT_NE(knob->texture(), nullptr);
}

TEST_F(HUDControls, ShowingLaysOutFromTheStoredLayoutWithTransparencyAndPadMode) {
  engine::Prefs::SetString("Control_Jump", "10\t20\t110\t110");
  HUDInputControls* host = MakeHost();
  host->OnPanelHUDActivated();

  engine::Widget* jump = WidgetOf(host, ControlType::Jump);
  EXPECT_EQ(jump->transform()->localPosition(), glm::vec3(65, 75, 0));
  EXPECT_EQ(jump->size(), glm::vec2(110, 110));
  engine::Widget* attack = WidgetOf(host, ControlType::Attack);  // the default: (W/2 - 328, -288, 160, 160)
  EXPECT_EQ(attack->transform()->localPosition(), glm::vec3(512 - 328 + 80, -288 + 80, 0));
  EXPECT_EQ(attack->sceneObject()->GetComponent<engine::UIBoxCollider>()->size(), glm::vec3(160, 160, 0));
  engine::Widget* look = WidgetOf(host, ControlType::RPad);
  EXPECT_EQ(look->size(), glm::vec2(1024, 768));
  for (const auto& [type, control] : host->controls())
    EXPECT_FLOAT_EQ(control->sceneObject()->GetComponent<engine::Widget>()->alpha(), 0.3f)
        << ControlTypeName(type);
  EXPECT_TRUE(Knob(host)->sceneObject()->activeSelf());
  EXPECT_EQ(Knob(host)->width(), 106);

  // Touches go to the button over the look pad, and to the look pad elsewhere.
  Down({65, 75});
  Step();
  EXPECT_TRUE(InputsManager::GetButtonStatus("JumpButton"));
  Up({65, 75});
  Step();

  // Settings changed while hidden apply at the next showing.
  host->OnPanelHUDDeActivated();
  transparent->Value(0.6f);
  isJoystick->Value(false);
  engine::Prefs::SetString("Control_Jump", "");
  ControlsManager::ResetAllControls();
  host->OnPanelHUDActivated();
  EXPECT_FLOAT_EQ(jump->alpha(), 0.6f);
  EXPECT_FALSE(Knob(host)->sceneObject()->activeSelf()) << "direction pad: no knob";
  EXPECT_EQ(jump->transform()->localPosition(), glm::vec3(512 - 180 + 55, -134 + 55, 0));
  // The pad as a direction pad: (-512 + 166, -384 + 166) is its centre.
  Down({-512 + 166 + 30, -384 + 166 + 20});
  Step();
  EXPECT_NEAR(InputsManager::GetAxisValue("Horizontal"), 0.832f, 1e-3f);
  EXPECT_NEAR(InputsManager::GetAxisValue("Vertical"), 0.555f, 1e-3f);
  Up({-512 + 166 + 30, -384 + 166 + 20});
  Step();
}

TEST_F(HUDControls, KeyboardFallbackRunsWhileShownOnADesktopHostOnly) {
  HUDInputControls* host = MakeHost();
  host->OnPanelHUDActivated();
  Input::QueueKey(KeyCode::Space, true);
  Input::QueueKey(KeyCode::W, true);
  Step();
  EXPECT_TRUE(InputsManager::GetButtonStatus("JumpButton"));
  EXPECT_EQ(InputsManager::GetAxisValue("Vertical"), 1.f);
  // The pad's own routine runs in the same end of frame and leaves the key's value standing.
  Step();
  EXPECT_EQ(InputsManager::GetAxisValue("Vertical"), 1.f);

  // A hidden reload button ignores its key until shown again.
  ButtonReload::instance()->buttonVisible(false);
  Input::QueueKey(KeyCode::R, true);
  Step();
  EXPECT_FALSE(InputsManager::GetButtonStatus("ReloadButton"));
  ButtonReload::instance()->buttonVisible(true);
  Step();
  EXPECT_TRUE(InputsManager::GetButtonStatus("ReloadButton"));

  // Hiding the display stops everything; the keys no longer count.
  host->OnPanelHUDDeActivated();
  host->sceneObject()->SetActive(false);
  Step();
  EXPECT_FALSE(InputsManager::GetButtonStatus("JumpButton"));
  EXPECT_EQ(InputsManager::GetAxisValue("Vertical"), 0.f);

  // Laid out while still hidden, as the panel may do before it shows: the keys count once it is shown.
  host->OnPanelHUDActivated();
  Step();
  EXPECT_FALSE(InputsManager::GetButtonStatus("JumpButton"));
  host->sceneObject()->SetActive(true);
  Step();
  EXPECT_TRUE(InputsManager::GetButtonStatus("JumpButton"));
  EXPECT_EQ(InputsManager::GetAxisValue("Vertical"), 1.f);
  host->OnPanelHUDDeActivated();

  // On a phone there is no fallback.
  ControlsSettings::SetDesktopHost(false);
  host->OnPanelHUDActivated();
  Step();
  EXPECT_FALSE(InputsManager::GetButtonStatus("JumpButton"));
  EXPECT_EQ(InputsManager::GetAxisValue("Vertical"), 0.f);
}
