/*
 * Specialises the shared texture page for player skins by supplying the kind, the image rule with
 * its refusal text, and the two hooks that link the page's selection to the saved skin name.
 */
#pragma once

#include "ui/panels/PanelProfileTabTextures.h"

// The skins page: "Player" skins of exactly 64 x 64 or 64 x 32 pixels.
class PanelProfileTab2 : public PanelProfileTabTextures {
 public:
  static constexpr const char* REFUSAL =
      "Loading skin failed. The skin must be 64x64 pixels or 64x32 pixels.";

  std::string kind() const override { return "Player"; }
  bool IsImageAccepted(int width, int height) const override;
  std::string RefusalText() const override { return REFUSAL; }
  engine::OutsideImage::Limits ImageLimits() const override;

 protected:
  std::string StoredName() const override;
  void StoreAndPreview(const std::shared_ptr<MobSkin>& skin) override;
};
