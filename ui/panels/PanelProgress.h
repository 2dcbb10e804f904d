#pragma once

#include <memory>
#include <vector>

#include "ui/panels/PanelBase.h"

namespace engine {
class Texture2D;
class UILabel;
class UIProgressBar;
class UITexture;
}  // namespace engine

// The loading screen: a random background, a title strip and a progress bar. Callers show it, wait
// until its alpha is 1, write `progress` as their work advances and hide it.
class PanelProgress : public PanelBase {
 public:
  static constexpr const char* TITLE = "Please Waiting...";

  void DoInitPanel() override;
  void DoBeforeShown() override;

  float progress() const;
  void SetProgress(float value);

  engine::UILabel* title() const { return _title; }
  engine::UITexture* background() const { return _background; }
  engine::UIProgressBar* progressBar() const { return _progress; }
  const std::vector<std::shared_ptr<engine::Texture2D>>& backgrounds() const { return _backgrounds; }

 private:
  engine::UILabel* _title = nullptr;
  engine::UITexture* _background = nullptr;
  engine::UIProgressBar* _progress = nullptr;
  std::vector<std::shared_ptr<engine::Texture2D>> _backgrounds;
};
