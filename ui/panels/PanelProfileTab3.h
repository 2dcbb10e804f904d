#pragma once

#include "ui/panels/PanelProfileTabTextures.h"

// The capes page: widths a multiple of 22 and heights a multiple of 17, up to 176 x 136; a click on the
// cape worn takes it off.
class PanelProfileTab3 : public PanelProfileTabTextures {
 public:
  static constexpr const char* REFUSAL = "Loading skin failed. The skin must be 22x17 pixels.";
  static constexpr int MAX_WIDTH = 176;
  static constexpr int MAX_HEIGHT = 136;

  std::string kind() const override { return "Cape"; }
  bool IsImageAccepted(int width, int height) const override;
  std::string RefusalText() const override { return REFUSAL; }
  engine::OutsideImage::Limits ImageLimits() const override;
  bool ClearsOnSecondClick() const override { return true; }

 protected:
  std::string StoredName() const override;
  void StoreAndPreview(const std::shared_ptr<MobSkin>& skin) override;
};
