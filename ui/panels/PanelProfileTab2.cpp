/*
 * Ties the shared texture page to the saved player skin: it accepts only the two skin sizes, reads
 * the stored name, and writes a new choice to the store and the previewed player.
 */
#include "ui/panels/PanelProfileTab2.h"

#include "ui/panels/PanelPreview.h"
#include "ui/panels/PanelProfile.h"
#include "weapons/MobPlayer.h"
#include "weapons/MobSkin.h"
#include "weapons/MobSkinsManager.h"

bool PanelProfileTab2::IsImageAccepted(int width, int height) const {
  return width == 64 && (height == 64 || height == 32);
}

engine::OutsideImage::Limits PanelProfileTab2::ImageLimits() const {
  return {MobSkin::MAX_FILE_BYTES, 64, 64};
}

std::string PanelProfileTab2::StoredName() const {
  return PanelProfile::skinName ? PanelProfile::skinName->Value() : "";
}

void PanelProfileTab2::StoreAndPreview(const std::shared_ptr<MobSkin>& skin) {
  // No skin selected means the default one, so a player is not left without a skin. If no default
  // is loaded either, its name is still stored and the preview stays unchanged.
  std::shared_ptr<MobSkin> shown = skin ? skin : MobSkinsManager::GetDefaultSkin(kind());
  if (PanelProfile::skinName)
    PanelProfile::skinName->Value(shown ? shown->skinName : PanelProfile::DEFAULT_SKIN);
  if (PanelPreview* preview = Preview(); preview && preview->player && shown)
    preview->player->skinTexture(shown->skin);
}
