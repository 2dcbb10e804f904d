// The account popups: input rules, the sign button's state, local refusals, and sign-up and sign-in
// against the real account server.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/cloud/AccountApi.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/storage/CredentialStore.h"
#include "engine/storage/Prefs.h"
#include "engine/tasks/Dispatcher.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "frame/HexColors.h"
#include "frame/cloud/VECloud.h"
#include "frame/settings/VEStorage.h"
#include "tests/TempDir.h"
#include "tests/services/accounts/TestServer.h"
#include "tests/ui/panels/PanelsFixture.h"
#include "ui/panels/PanelBlocking.h"
#include "ui/panels/PanelPopupOk.h"
#include "ui/panels/PanelSignIn.h"
#include "ui/panels/PanelSignUp.h"
#include "ui/panels/PanelsManager.h"
#include "ui/panels/WidgetEx.h"

using engine::Dispatcher;
using paneltest::PanelsFixture;

namespace {

class SignPopups : public PanelsFixture {
 protected:
  void SetUp() override {
    PanelsFixture::SetUp();
    root->sceneObject()->SetActive(false);
    PanelsManager::InitPanelsManager(&engine::SceneObject::Create("Persistent")->transform());
    PanelsManager::InitOtherPanels([](int layer) {
      if (layer != PanelsManager::PANELS_LAYER_2) return;
      PanelsManager::RegisterPanel<PanelSignIn>(layer);
      PanelsManager::RegisterPanel<PanelSignUp>(layer);
    });
    signIn = PanelsManager::GetUIPanel<PanelSignIn>();
    signUp = PanelsManager::GetUIPanel<PanelSignUp>();
    ok = PanelsManager::GetUIPanel<PanelPopupOk>();
    blocking = PanelsManager::GetUIPanel<PanelBlocking>();
  }
  void TearDown() override {
    Dispatcher::Reset();
    VECloud::Reset();
    VEStorage::Reset();
    engine::Prefs::OpenInMemory();
    engine::CredentialStore::Close();
    PanelsFixture::TearDown();
  }

  // A fresh device logged in with its device account on the real server.
  void StartDevice() {
    server = MakeTestServer();
    ASSERT_TRUE(server->Start()) << server->Log();
    engine::Prefs::Open(device.path() / "prefs.db");
    engine::CredentialStore::Open(device.path() / "credentials");
    VECloud::Configure(engine::AccountEndpoint(server->BaseUrl()));
    VECloud::InitVECloud();
    ASSERT_TRUE(PumpUntil([] { return VECloud::sessionToken.has_value(); })) << server->Log();
  }
  template <typename Ready>
  bool PumpUntil(Ready ready) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!ready() && std::chrono::steady_clock::now() < deadline) {
      Dispatcher::Pump();
      Step(0.01f);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return ready();
  }
  // Shows and lets the fade finish, so that the popup takes touches.
  template <class T>
  T* ShowFully() {
    T* popup = PanelsManager::ShowUIPanel<T>();
    StepSeconds(0.35f);
    return popup;
  }
  static void Type(engine::UIInput* input, const std::string& text) { input->Insert(text); }
  static bool Enabled(engine::UIButton* button) { return button->isEnabled(); }
  static glm::vec2 Centre(engine::Component* c) { return glm::vec2(c->transform()->position()); }
  // Presses the sign button and waits for the request, if one started, to end.
  bool SignAndWait(PanelSignBase* popup) {
    Tap(Centre(popup->buttonSign()));
    return PumpUntil([&] { return !blocking->isShown(); });
  }
  std::string OkText() { return ok->isShown() ? ok->bodyLabel()->text() : std::string(); }

  PanelSignIn* signIn = nullptr;
  PanelSignUp* signUp = nullptr;
  PanelPopupOk* ok = nullptr;
  PanelBlocking* blocking = nullptr;
  TempDir device;
  std::unique_ptr<accounts::AccountsServerProcess> server;
};

}  // namespace

TEST_F(SignPopups, InputRulesLimitsAndMasking) {
  ShowFully<PanelSignUp>();
  struct Case {
    engine::UIInput* input;
    std::string typed;
    std::string kept;
  };
  const std::string longText(200, 'x');
  for (const Case& c : std::vector<Case>{
           {signUp->inputUser(), "Ab_1", "ab1"},
           {signUp->inputUser(), "Zoe-9 é!", "zoe9"},
           {signUp->inputPass(), "Ab_1 x!Z", "Ab1xZ"},
           {signUp->inputPass2(), "Q9-q", "Q9q"},
           {signUp->inputEmail(), "a_B.c+d@x.org", "a_B.c+d@x.org"},
           {signUp->inputUser(), longText, std::string(128, 'x')},
       }) {
    WidgetEx::SetInputValue(c.input, "");
    Type(c.input, c.typed);
    EXPECT_EQ(c.input->value(), c.kept) << c.typed;
  }
  EXPECT_EQ(signUp->inputPass()->inputType(), engine::UIInput::InputType::Password);
  EXPECT_EQ(signUp->inputPass2()->inputType(), engine::UIInput::InputType::Password);
  EXPECT_EQ(signIn->inputPass()->inputType(), engine::UIInput::InputType::Password);
  EXPECT_EQ(signUp->inputPass()->label()->text().find("Ab1xZ"), std::string::npos) << "shown masked";
  EXPECT_EQ(signIn->inputUser()->validation(), engine::UIInput::Validation::None);
}

TEST_F(SignPopups, SignButtonFollowsRequiredInputsAndTheAgreementBox) {
  ShowFully<PanelSignUp>();
  EXPECT_EQ(signUp->spriteCheckbox()->spriteName(), PanelSignBase::AGREED);
  EXPECT_FALSE(Enabled(signUp->buttonSign()));
  Type(signUp->inputUser(), "alice");
  Type(signUp->inputPass(), "password1");
  EXPECT_FALSE(Enabled(signUp->buttonSign()));
  Type(signUp->inputPass2(), "password1");
  EXPECT_TRUE(Enabled(signUp->buttonSign())) << "the e-mail is optional";

  Tap(Centre(signUp->spriteCheckbox()));
  EXPECT_EQ(signUp->spriteCheckbox()->spriteName(), PanelSignBase::NOT_AGREED);
  EXPECT_FALSE(Enabled(signUp->buttonSign()));
  Tap(Centre(signUp->spriteCheckbox()));
  EXPECT_TRUE(Enabled(signUp->buttonSign()));

  // A new showing starts empty, agreed and disabled.
  Tap(Centre(signUp->spriteCheckbox()));
  Tap(Centre(signUp->buttonClose()));
  EXPECT_FALSE(signUp->isShown());
  ShowFully<PanelSignUp>();
  EXPECT_EQ(signUp->spriteCheckbox()->spriteName(), PanelSignBase::AGREED);
  EXPECT_FALSE(Enabled(signUp->buttonSign()));
  for (engine::UIInput* input :
       {signUp->inputUser(), signUp->inputPass(), signUp->inputPass2(), signUp->inputEmail()})
    EXPECT_TRUE(input->value().empty());
}

TEST_F(SignPopups, LocalRefusalsClearThePasswordsAndNeverCallTheServer) {
  struct Case {
    bool up;
    std::string pass, pass2, message;
  };
  for (const Case& c : std::vector<Case>{
           {true, "abc12345", "abc1234X", PanelSignUp::PASSWORD_MISMATCH},
           {true, "abc1234", "abc123", PanelSignUp::PASSWORD_MISMATCH},
           {true, "abc1234", "abc1234", PanelSignBase::PASSWORD_TOO_SHORT},
           {false, "abc1234", "", PanelSignBase::PASSWORD_TOO_SHORT},
       }) {
    ok->HidePanel();
    PanelSignBase* popup = c.up ? static_cast<PanelSignBase*>(ShowFully<PanelSignUp>())
                                : static_cast<PanelSignBase*>(ShowFully<PanelSignIn>());
    engine::UIInput* user = c.up ? signUp->inputUser() : signIn->inputUser();
    engine::UIInput* pass = c.up ? signUp->inputPass() : signIn->inputPass();
    Type(user, "alice");
    Type(pass, c.pass);
    if (c.up) Type(signUp->inputPass2(), c.pass2);
    const int errors = Played("UIError");
    Tap(Centre(popup->buttonSign()));
    EXPECT_EQ(OkText(), c.message) << c.pass << " / " << c.pass2;
    EXPECT_EQ(Played("UIError"), errors + 1);
    EXPECT_FALSE(blocking->isShown());
    EXPECT_TRUE(pass->value().empty());
    if (c.up) {
      EXPECT_TRUE(signUp->inputPass2()->value().empty());
    }
    EXPECT_EQ(user->value(), "alice");
    EXPECT_TRUE(popup->isShown());
    popup->HidePanel();
  }
}

TEST_F(SignPopups, PlaceholderAddressesAreFreshEachTime) {
  std::set<std::string> seen;
  for (int i = 0; i < 20; ++i) {
    const std::string email = PanelSignUp::PlaceholderEmail();
    ASSERT_EQ(email.size(), 32 + 1 + std::string(PanelSignUp::PLACEHOLDER_DOMAIN).size()) << email;
    EXPECT_EQ(email.find_first_not_of("0123456789abcdef"), 32u) << email;
    seen.insert(email);
  }
  EXPECT_EQ(seen.size(), 20u);
}

TEST_F(SignPopups, ErrorNamesBecomePlayerTextsAndUnknownOnesStayInert) {
  EXPECT_EQ(PanelSignBase::ErrorText("InvalidUsernameOrPassword"), "[FF5555]Wrong user name or password.[-]");
  EXPECT_EQ(PanelSignBase::ErrorText("AccountNotFound"), "[FF5555]No account has this user name.[-]");
  const std::string odd = PanelSignBase::ErrorText("Odd[00FF00]Name");
  EXPECT_EQ(odd, "[FF5555]Odd" + HexColors::EscapeMarkup("[00FF00]") + "Name[-]")
      << "outside text cannot open a colour";
}

TEST_F(SignPopups, SignUpThenSignInAgainstTheServer) {
  StartDevice();
  std::vector<std::string> logged;
  engine::Log::SetSink([&](engine::LogLevel, std::string_view subject, std::string_view message) {
    logged.push_back(std::string(subject) + ": " + std::string(message));
  });
  ShowFully<PanelSignUp>();
  int successes = 0;
  signUp->onSuccess = [&] { ++successes; };
  Type(signUp->inputUser(), "Alice");
  Type(signUp->inputPass(), "secret88");
  Type(signUp->inputPass2(), "secret88");
  ASSERT_TRUE(Enabled(signUp->buttonSign()));
  Tap(Centre(signUp->buttonSign()));
  EXPECT_TRUE(blocking->isShown()) << "the wait is covered";
  ASSERT_TRUE(PumpUntil([&] { return !blocking->isShown(); })) << server->Log();
  EXPECT_EQ(OkText(), "");
  EXPECT_EQ(successes, 1);
  EXPECT_FALSE(signUp->isShown());
  EXPECT_EQ(VECloud::userName(), "alice");

  // Signing in with the new pair, without a success action, only closes the popup.
  ShowFully<PanelSignIn>();
  Type(signIn->inputUser(), "alice");
  Type(signIn->inputPass(), "secret88");
  ASSERT_TRUE(SignAndWait(signIn)) << server->Log();
  EXPECT_EQ(OkText(), "");
  EXPECT_FALSE(signIn->isShown());
  EXPECT_EQ(successes, 1);

  engine::Log::SetSink(nullptr);
  for (const std::string& line : logged) EXPECT_EQ(line.find("secret88"), std::string::npos) << line;
}

TEST_F(SignPopups, FailedSignInsShowTheRightPopupAndKeepTheInputs) {
  StartDevice();
  ShowFully<PanelSignUp>();
  Type(signUp->inputUser(), "bob");
  Type(signUp->inputPass(), "password1");
  Type(signUp->inputPass2(), "password1");
  ASSERT_TRUE(SignAndWait(signUp)) << server->Log();
  ASSERT_FALSE(signUp->isShown()) << OkText();

  struct Case {
    std::string user, pass, message;
  };
  for (const Case& c : std::vector<Case>{
           {"bob", "password2", "[FF5555]Wrong user name or password.[-]"},
           // The server answers an unknown name as a wrong password, so names cannot be probed.
           {"nobody", "password1", "[FF5555]Wrong user name or password.[-]"},
       }) {
    ok->HidePanel();
    ShowFully<PanelSignIn>();
    bool succeeded = false;
    signIn->onSuccess = [&] { succeeded = true; };
    Type(signIn->inputUser(), c.user);
    Type(signIn->inputPass(), c.pass);
    const int errors = Played("UIError");
    ASSERT_TRUE(SignAndWait(signIn)) << server->Log();
    EXPECT_EQ(OkText(), c.message) << c.user;
    EXPECT_EQ(Played("UIError"), errors + 1);
    EXPECT_FALSE(succeeded);
    EXPECT_TRUE(signIn->isShown());
    EXPECT_EQ(signIn->inputUser()->value(), c.user);
    EXPECT_EQ(signIn->inputPass()->value(), c.pass);
    EXPECT_EQ(VECloud::userName(), "bob") << "the stored account stays";
    signIn->HidePanel();
  }
}
