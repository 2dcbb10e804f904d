/*
 * Supplies the common parts of an account form: titled input rows in a grid, a privacy checkbox,
 * and a bottom bar with a close and a sign button. DoInitPanel has to run first, since the rows go
 * into the grid it creates, and CreatePrivacyPolicy has to run before the form is shown, since
 * DoBeforeShown sets the checkbox. Edits of required fields and checkbox taps lead to
 * CheckButtonStatus. BeginRequest raises the blocking overlay and returns the callback that ends
 * the request, either closing the form or showing the error.
 */
#include "ui/panels/PanelSignBase.h"

#include <utility>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "frame/TransformEx.h"
#include "frame/sound/VEAudioPlayer.h"
#include "ui/panels/PanelBlocking.h"
#include "ui/panels/PanelPopupInformation.h"
#include "ui/panels/PanelPopupOk.h"
#include "ui/panels/PanelsManager.h"
#include "ui/panels/WidgetEx.h"

namespace {

// Centred on the row's origin: x runs from -320 to 320 and y from -26 to 26.
constexpr engine::Rect ROW_RECT{-320.f, -26.f, 640.f, 52.f};

// This test and the two below accept ASCII alone, so accented letters and digits of other scripts
// fail all three.
bool IsDigit(char32_t c) {
  return c >= U'0' && c <= U'9';
}
bool IsSmall(char32_t c) {
  return c >= U'a' && c <= U'z';
}
bool IsCapital(char32_t c) {
  return c >= U'A' && c <= U'Z';
}

}  // namespace

void PanelSignBase::DoInitPanel() {
  PanelPopup::DoInitPanel();
  engine::Transform* grid = TransformEx::CreateChild(_body->transform(), "Grid");
  _grid = grid->sceneObject()->AddComponent<engine::UIGrid>();
  _grid->SetArrangement(engine::UIGrid::Arrangement::Vertical);
  // ROW_HEIGHT is the distance from one row to the next, and RepositionGrid must use the same
  // number to centre the rows.
  _grid->SetCellSize(float(ROW_RECT.width), ROW_HEIGHT);

  // The bar is split at its centre: close takes the left half and sign the right half.
  const float half = float(_bottom->width()) / 2.f;
  const float height = float(_bottom->height());
  _buttonClose = WidgetEx::CreateButton(_bottom->transform(), _depth++, {-half, -height / 2.f, half, height});
  WidgetEx::CreateButtonIcon(_buttonClose, "IconReturn");
  _buttonClose->onClick.Add([this] {
    VEAudioPlayer::PlayUIClose();
    HidePanel();
  });
  _buttonSign = WidgetEx::CreateButton(_bottom->transform(), _depth++, {0.f, -height / 2.f, half, height});
  _labelButtonSign = WidgetEx::CreateButtonLabel(_buttonSign);
  _labelButtonSign->SetFontSize(24);
  _buttonSign->onClick.Add([this] { OnSignClicked(); });
}

void PanelSignBase::DoBeforeShown() {
  PanelPopup::DoBeforeShown();
  // Each showing starts with the box ticked, whatever was chosen last time. The sign button starts
  // disabled and is left to CheckButtonStatus, which runs on the next required edit or checkbox
  // tap.
  _spriteCheckbox->SetSpriteName(AGREED);
  WidgetEx::SetIsEnabled(_buttonSign, false);
}

// Adds one row with the title in the left 252 units and the input from 260 on, which leaves a gap
// of 8 and, in a row of 640, 380 for the input.
engine::UIInput* PanelSignBase::CreateInputField(const std::string& title,
                                                 engine::UIInput::Validator validation, bool required) {
  engine::Widget* row = WidgetEx::CreateWidget(_grid->transform(), _depth++, ROW_RECT);
  // The title keeps to the left of its input; a long one shrinks to fit.
  const engine::Rect titleRect = WidgetEx::ShrinkLeft(row, 0.f, 252.f, 0.f, 0.f);
  engine::UILabel* label = WidgetEx::CreateNormalBoldLabel(row->transform(), _depth++, 26, titleRect);
  label->SetPivot(engine::Pivot::Left);
  label->SetAlignment(engine::UILabel::Alignment::Left);
  // Set again after the pivot change, so that the label still covers its rectangle.
  label->SetRect(titleRect);
  label->SetText(title);
  engine::UIInput* input = WidgetEx::CreateInput(
      row->transform(), _depth++, WidgetEx::ShrinkRect(row, 260.f, 0.f, 0.f, 0.f), "PanelStyle10Alpha");
  if (validation) input->SetValidator(std::move(validation));
  // Optional fields do not trigger the check, so typing in them leaves the sign button as it is.
  if (required) input->onChange.Add([this](const std::string&) { CheckButtonStatus(); });
  return input;
}

// The box and the text have separate listeners: tapping the box toggles the agreement, while
// tapping the text opens the policy and leaves the box alone.
void PanelSignBase::CreatePrivacyPolicy() {
  engine::Widget* row = WidgetEx::CreateWidget(_grid->transform(), _depth++, ROW_RECT);
  _spriteCheckbox =
      WidgetEx::CreateSimpleSprite(row->transform(), _depth++, "CheckBoxOff", 0.f, {-264.f, 0.f});
  _spriteCheckbox->SetDimensions(54, 54);
  WidgetEx::AttackCollider(_spriteCheckbox);
  engine::UIEventListener::Get(_spriteCheckbox->sceneObject())
      ->onClick.Add([this](const engine::TouchEvent&) {
        VEAudioPlayer::PlayUIChoose();
        // The sprite name holds the agreement itself, and IsAgreed reads it from there. It must
        // change before CheckButtonStatus runs, or the check would see the old state.
        _spriteCheckbox->SetSpriteName(_spriteCheckbox->spriteName() == NOT_AGREED ? AGREED : NOT_AGREED);
        CheckButtonStatus();
      });
  _labelPrivacyPolicy = WidgetEx::CreateNormalLabel(row->transform(), _depth++, 24,
                                                    WidgetEx::ShrinkRect(row, 116.f, 0.f, 0.f, 0.f));
  _labelPrivacyPolicy->SetText("[u][55FF55]Check to agree the privacy policy[-][-]");
  WidgetEx::AttackCollider(_labelPrivacyPolicy);
  engine::UIEventListener::Get(_labelPrivacyPolicy->sceneObject())
      ->onClick.Add([](const engine::TouchEvent&) {
        VEAudioPlayer::PlayUIClick();
        PanelsManager::ShowUIPanel("PanelPrivacyPolicy");
      });
}

// Arranges the grid and moves it up so that the active rows are centred. Call it again after a row
// is added, shown or hidden, as the offset depends on the count.
void PanelSignBase::RepositionGrid() {
  _grid->Reposition();
  int rows = 0;
  for (int i = 0; i < _grid->sceneObject()->childCount(); ++i)
    if (_grid->sceneObject()->GetChild(i)->activeSelf()) ++rows;
  // Half the distance between first and last row: 4 rows at 60 apart give 90, so they lie at 90,
  // 30, -30 and -90. With no rows the formula would give a negative offset, so 0 is used.
  const float top = rows > 0 ? float(rows - 1) * ROW_HEIGHT / 2.f : 0.f;
  _grid->transform()->SetLocalPosition({0.f, top, 0.f});
}

bool PanelSignBase::IsAgreed() const {
  return _spriteCheckbox->spriteName() == AGREED;
}

// Shows the message over the form without hiding it, so the entries can be corrected.
void PanelSignBase::Refuse(const std::string& message) {
  VEAudioPlayer::PlayUIError();
  PanelsManager::ShowUIPanel<PanelPopupOk>(std::vector<std::string>{message});
}

// The overlay goes up at once and stays until the returned callback runs, so the caller must
// invoke it on failure as well as on success. An empty optional means success.
std::function<void(const std::optional<std::string>&)> PanelSignBase::BeginRequest() {
  PanelsManager::ShowUIPanel<PanelBlocking>();
  // The form may be destroyed while the request runs, and a bare this could not tell. The handle
  // is tested before any member is touched.
  engine::ObjectHandle self = sceneObject()->handle();
  return [this, self](const std::optional<std::string>& error) {
    // Comes before the handle test because the overlay must go even if the form no longer exists;
    // the call is static and uses no member.
    PanelsManager::HideUIPanel<PanelBlocking>();
    if (!self) return;  // the interface went away meanwhile
    if (error) {
      VEAudioPlayer::PlayUIError();
      PanelsManager::ShowUIPanel<PanelPopupOk>(std::vector<std::string>{ErrorText(*error)});
      return;
    }
    // Runs a copy, so the action may replace or clear onSuccess while it is executing.
    if (auto action = onSuccess) action();
    HidePanel();
  };
}

// Folds capitals to small letters, so "Q" is taken as "q" (81 - 65 + 97 = 113). Digits pass
// unchanged, and anything else returns 0 for no character.
char32_t PanelSignBase::UserNameCharacter(const std::string&, char32_t c) {
  if (IsCapital(c)) return c - U'A' + U'a';
  return IsSmall(c) || IsDigit(c) ? c : 0;
}

// Accepts the same letters and digits as a user name but keeps their case.
char32_t PanelSignBase::PasswordCharacter(const std::string&, char32_t c) {
  return IsSmall(c) || IsCapital(c) || IsDigit(c) ? c : 0;
}

std::string PanelSignBase::ErrorText(std::string_view errorName) {
  // Built once, on the first call. The views point at string literals, which live as long as the
  // program.
  static const std::vector<std::pair<std::string_view, std::string_view>> TEXTS = {
      {"InvalidUsernameOrPassword", "[FF5555]Wrong user name or password.[-]"},
      {"AccountNotFound", "[FF5555]No account has this user name.[-]"},
      {"UsernameNotAvailable", "[FF5555]This user name is already taken.[-]"},
      {"InvalidUsername", "[FF5555]This user name cannot be used.[-]"},
      {"InvalidPassword", "[FF5555]This password cannot be used.[-]"},
      {"InvalidEmailAddress", "[FF5555]This e-mail address is not valid.[-]"},
      {"EmailAddressNotAvailable", "[FF5555]This e-mail address is already in use.[-]"},
      {"UsernameAlreadySet", "[FF5555]This account already has a user name.[-]"},
      {"TooManyAttempts", "[FF5555]Too many attempts. Please try again later.[-]"},
      {"ConnectionError", "[FF5555]Network error. Please check the network.[-]"},
      {"NotAuthenticated", "[FF5555]Not logged in to the account server. Please try again.[-]"},
      {"SessionExpired", "[FF5555]Not logged in to the account server. Please try again.[-]"},
  };
  // The match is exact, including case. A name that is not in the table falls through and is
  // itself shown in red, so an unknown error still produces a message.
  for (const auto& [name, text] : TEXTS)
    if (name == errorName) return std::string(text);
  return PanelPopupInformation::FormatMessage("[FF5555]{0}[-]", errorName);
}
