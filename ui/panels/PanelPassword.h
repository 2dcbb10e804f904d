#pragma once

#include <functional>
#include <optional>
#include <string>

#include "network/NetworkRoomData.h"
#include "ui/panels/PanelPopup.h"

namespace engine {
class UIButton;
class UIInput;
class UILabel;
}  // namespace engine

// Asks for a room's password. The typed text goes to the join request and the server decides; a
// refusal comes back through Refuse, which empties the input and shows the red retry prompt.
class PanelPassword : public PanelPopup {
 public:
  static constexpr const char* PROMPT = "[FFFF55]Please input the password:[-]";
  static constexpr const char* RETRY = "[FF5555]The password is not correct. Please input again.[-]";

  void DoInitPanel() override;
  void DoBeforeShown() override;
  // The typed text does not outlive the popup.
  void DoWhenDisable() override;

  // Empties the input and shows `text` in the prompt; the popup stays open for another try.
  void Refuse(const std::string& text);

  std::optional<NetworkRoomData> room;
  // Run with the typed text on confirm; the popup stays open under the blocking overlay.
  std::function<void(const std::string& password)> onSuccess;

  engine::UILabel* labelInfo() const { return _labelInfo; }
  engine::UIInput* input() const { return _input; }
  engine::UIButton* buttonNo() const { return _buttonNo; }
  engine::UIButton* buttonYes() const { return _buttonYes; }

 private:
  void ClearInput();

  engine::UILabel* _labelInfo = nullptr;
  engine::UIInput* _input = nullptr;
  engine::UIButton* _buttonNo = nullptr;
  engine::UIButton* _buttonYes = nullptr;
};
