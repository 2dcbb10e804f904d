#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "ui/panels/PanelPopup.h"

namespace engine {
class UIButton;
class UILabel;
class UIScrollView;
class Widget;
}  // namespace engine

// A popup listing the pictures of the gallery folders; a touch on a row answers with that file, the
// close button with none. Rows are built once at a fixed capacity and filled on every showing.
class PanelFilePicker : public PanelPopup {
 public:
  static constexpr int ROWS = 60;
  static constexpr float ROW_HEIGHT = 56.f;
  static constexpr float CONTENT_HEIGHT = 420.f;

  void DoInitPanel() override;
  void DoBeforeShown() override;

  // Shows the picker; `onPicked` runs once, with the file or with none.
  static PanelFilePicker* Pick(std::function<void(std::optional<std::filesystem::path>)> onPicked);
  void Answer(std::optional<std::filesystem::path> file);

  const std::vector<std::filesystem::path>& files() const { return _files; }
  engine::Widget* row(int index) const { return _rows[size_t(index)]; }
  engine::UIButton* buttonClose() const { return _buttonClose; }

 private:
  std::function<void(std::optional<std::filesystem::path>)> _onPicked;
  std::vector<std::filesystem::path> _files;
  std::vector<engine::Widget*> _rows;
  std::vector<engine::UILabel*> _labels;
  engine::UILabel* _labelEmpty = nullptr;
  engine::UIScrollView* _sv = nullptr;
  engine::UIButton* _buttonClose = nullptr;
};
