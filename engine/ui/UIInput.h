#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Signal.h"
#include "engine/ui/TouchHandler.h"

namespace engine {

class UILabel;

// A one-field text editor on an object with a collider: pressing it selects it, and while selected it
// takes the typed text (Input::inputString) and Backspace, and Return submits. Its label shows the value
// (masked for passwords) with a caret while selected; while typing, the label's markup is off so that
// typed brackets show as typed, and it comes back as it was when the input is left.
class UIInput : public Component, public TouchHandler {
 public:
  enum class InputType { Standard, Password };
  enum class Validation { None, Integer, Float, Alphanumeric, Username, Name };
  // Decides each typed character: the character to insert (possibly changed), or 0 to refuse it.
  using Validator = std::function<char32_t(const std::string& text, char32_t character)>;

  Signal<const std::string&> onSubmit;
  Signal<const std::string&> onChange;

  UILabel* label() const { return _label; }
  void SetLabel(UILabel* label);

  const std::string& value() const { return _value; }
  // Cut to the character limit; raises onChange when it changes. No validation: code sets what it wants.
  void SetValue(std::string value);
  int characterLimit() const { return _limit; }  // characters, 0: none
  void SetCharacterLimit(int limit);
  InputType inputType() const { return _type; }
  void SetInputType(InputType type);
  Validation validation() const { return _validation; }
  void SetValidation(Validation validation) { _validation = validation; }
  void SetValidator(Validator validator) { _validator = std::move(validator); }
  // Shown, in the label's colour, while the value is empty and the input is not selected.
  const std::string& defaultText() const { return _defaultText; }
  void SetDefaultText(std::string text);

  bool isSelected() const { return _selected; }
  // Types text as if it came from the keyboard: each character is validated and the limit applies.
  void Insert(std::string_view utf8);
  void Submit();

  void OnPress(const TouchEvent& touch, bool pressed) override;
  void OnSelect(bool selected) override;
  void OnSubmit() override;

  static constexpr char32_t MASK = U'*';

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  char32_t Validate(char32_t character) const;
  void RefreshLabel();

  UILabel* _label = nullptr;
  std::string _value;
  int _limit = 0;
  InputType _type = InputType::Standard;
  Validation _validation = Validation::None;
  Validator _validator;
  std::string _defaultText;
  bool _selected = false;
  bool _labelMarkup = true;
};

}  // namespace engine
