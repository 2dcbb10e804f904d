#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/ui/UIInput.h"
#include "ui/panels/PanelPopup.h"

namespace engine {
class UIButton;
class UIGrid;
class UILabel;
class UISprite;
}  // namespace engine

// The account popups' shared frame: a list of input rows, the privacy-policy agreement box, a close
// button and a sign button. The sign button is enabled only while the box is agreed and the required
// inputs hold text; a request runs under the blocking overlay and ends in `onSuccess` or an error popup.
class PanelSignBase : public PanelPopup {
 public:
  static constexpr float ROW_HEIGHT = 60.f;
  static constexpr int MIN_PASSWORD_LENGTH = 8;
  static constexpr const char* AGREED = "IconEnabled";
  static constexpr const char* NOT_AGREED = "IconDisabled";
  static constexpr const char* PASSWORD_TOO_SHORT =
      "[FF5555]The password should be longer than 8 characters.[-]";

  // Run after a successful request, before the popup closes; kept until set again.
  std::function<void()> onSuccess;

  void DoInitPanel() override;
  void DoBeforeShown() override;
  virtual void CheckButtonStatus() = 0;

  // Per-character rules of the inputs: small letters and digits (capitals made small); letters and
  // digits; anything.
  static char32_t UserNameCharacter(const std::string& text, char32_t character);
  static char32_t PasswordCharacter(const std::string& text, char32_t character);
  // What the player reads for an account error name: a short text for the known ones, else the name
  // itself, escaped (it comes from the network).
  static std::string ErrorText(std::string_view errorName);

  engine::UIButton* buttonClose() const { return _buttonClose; }
  engine::UIButton* buttonSign() const { return _buttonSign; }
  engine::UILabel* labelButtonSign() const { return _labelButtonSign; }
  engine::UISprite* spriteCheckbox() const { return _spriteCheckbox; }
  engine::UILabel* labelPrivacyPolicy() const { return _labelPrivacyPolicy; }

 protected:
  // A titled row with an input; the input's changes re-check the sign button when `required`.
  engine::UIInput* CreateInputField(const std::string& title, engine::UIInput::Validator validation,
                                    bool required = true);
  void CreatePrivacyPolicy();
  // Lays the rows out one every ROW_HEIGHT, the list centred on the body.
  void RepositionGrid();
  bool IsAgreed() const;
  // Plays the error sound and shows the message; the caller clears what was refused.
  static void Refuse(const std::string& message);
  // Covers the popup with the blocking overlay; the returned action ends the wait with the result.
  std::function<void(const std::optional<std::string>&)> BeginRequest();
  virtual void OnSignClicked() = 0;

  engine::UIGrid* _grid = nullptr;
  engine::UIButton* _buttonClose = nullptr;
  engine::UIButton* _buttonSign = nullptr;
  engine::UILabel* _labelButtonSign = nullptr;
  engine::UISprite* _spriteCheckbox = nullptr;
  engine::UILabel* _labelPrivacyPolicy = nullptr;
};
