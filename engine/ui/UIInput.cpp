/*
 * Edits a UTF-8 string one character at a time and mirrors it into a label. Typed text goes from
 * Update through Insert and Validate, while SetValue bypasses validation; both decode to whole
 * characters, so the limit never splits one. Changes end in RefreshLabel and then onChange, so
 * listeners find the label up to date. Selection arrives through OnSelect, and leaving the field
 * goes through UIRoot.
 */
#include "engine/ui/UIInput.h"

#include "engine/core/Input.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"

namespace engine {
namespace {

std::string Encode(const std::u32string& text) {
  std::string out;
  for (char32_t c : text) AppendUtf8(out, c);
  return out;
}

bool IsDigit(char32_t c) {
  return c >= U'0' && c <= U'9';
}
bool IsLetter(char32_t c) {
  return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}

}  // namespace

void UIInput::SetLabel(UILabel* label) {
  _label = label;
  if (_label) _labelMarkup = _label->supportEncoding();
  RefreshLabel();
}

void UIInput::SetValue(std::string value) {
  std::u32string characters = DecodeUtf8(value);
  if (_limit > 0 && int(characters.size()) > _limit) characters.resize(size_t(_limit));
  value = Encode(characters);
  // An unchanged value raises no signal, so an onChange handler may set the same text again
  // without looping.
  if (value == _value) {
    RefreshLabel();
    return;
  }
  _value = std::move(value);
  RefreshLabel();
  onChange(_value);
}

void UIInput::SetCharacterLimit(int limit) {
  _limit = std::max(0, limit);
  // Passing the value through SetValue cuts text that is longer than the new limit and reports the
  // change.
  SetValue(_value);
}

void UIInput::SetInputType(InputType type) {
  _type = type;
  RefreshLabel();
}

void UIInput::SetDefaultText(std::string text) {
  _defaultText = std::move(text);
  RefreshLabel();
}

char32_t UIInput::Validate(char32_t c) const {
  if (c < 0x20 || c == 0x7F) return 0;  // control characters never enter a field
  // A custom validator replaces the built-in rules, but control characters are refused before it
  // is asked.
  if (_validator) return _validator(_value, c);
  switch (_validation) {
    case Validation::None:
      return c;
    case Validation::Integer:
      if (IsDigit(c)) return c;
      return c == U'-' && _value.empty() ? c : 0;
    case Validation::Float:
      if (IsDigit(c)) return c;
      if (c == U'-' && _value.empty()) return c;
      // One point at most: after "1.5" another '.' gives 0 and is dropped.
      return c == U'.' && _value.find('.') == std::string::npos ? c : 0;
    case Validation::Alphanumeric:
      return IsDigit(c) || IsLetter(c) ? c : 0;
    case Validation::Username:
      if (c >= U'A' && c <= U'Z') return c - U'A' + U'a';
      return IsDigit(c) || IsLetter(c) || c == U'_' ? c : 0;
    case Validation::Name:
      if (IsLetter(c) || c == U' ' || c == U'\'') return c;
      return 0;
  }
  return c;
}

void UIInput::Insert(std::string_view utf8) {
  std::u32string characters = DecodeUtf8(_value);
  bool changed = false;
  for (char32_t c : DecodeUtf8(utf8)) {
    if (_limit > 0 && int(characters.size()) >= _limit) break;
    const char32_t accepted = Validate(c);
    if (accepted == 0) continue;
    characters.push_back(accepted);
    _value = Encode(characters);  // validators see the text so far
    changed = true;
  }
  if (!changed) return;
  RefreshLabel();
  // Raised once for the whole inserted text, not per character.
  onChange(_value);
}

void UIInput::Submit() {
  onSubmit(_value);
  // The handler runs while the field is still selected. If it moved the selection elsewhere, this
  // test leaves that choice alone.
  if (UIRoot::selectedObject() == sceneObject()) UIRoot::SetSelectedObject(nullptr);
}

void UIInput::OnPress(const TouchEvent&, bool) {}

void UIInput::OnSelect(bool selected) {
  // A repeated select must stop here, or the markup setting already turned off would be saved as
  // the one to restore.
  if (selected == _selected) return;
  _selected = selected;
  if (_label) {
    if (selected) {
      _labelMarkup = _label->supportEncoding();
      _label->SetSupportEncoding(false);
    } else {
      _label->SetSupportEncoding(_labelMarkup);
    }
  }
  RefreshLabel();
}

void UIInput::OnSubmit() {
  if (_selected) Submit();
}

void UIInput::OnDisable() {
  if (_selected && UIRoot::selectedObject() == sceneObject()) UIRoot::SetSelectedObject(nullptr);
  // Leaves the field here if the call above has not already done so, which restores the label's
  // markup.
  if (_selected) OnSelect(false);
}

void UIInput::Update() {
  if (!_selected) return;
  if (!Input::inputString().empty()) Insert(Input::inputString());
  if (Input::GetKeyDown(KeyCode::Backspace) && !_value.empty()) {
    std::u32string characters = DecodeUtf8(_value);
    // Removes a whole character, which may be several bytes of the stored string.
    characters.pop_back();
    _value = Encode(characters);
    RefreshLabel();
    onChange(_value);
  }
}

void UIInput::RefreshLabel() {
  if (_label == nullptr) return;
  std::string shown;
  if (_value.empty() && !_selected) {
    shown = _defaultText;
  } else if (_type == InputType::Password) {
    // Counts characters rather than bytes, so a two-byte letter shows one mask sign.
    const size_t count = DecodeUtf8(_value).size();
    for (size_t i = 0; i < count; ++i) AppendUtf8(shown, MASK);
  } else {
    shown = _value;
  }
  if (_selected) shown += '|';
  _label->SetText(std::move(shown));
}

}  // namespace engine
