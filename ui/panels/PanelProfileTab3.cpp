/*
 * Ties the shared texture page to the saved cape, where no selection is stored as an empty name
 * and takes the cape off the previewed player.
 */
#include "ui/panels/PanelProfileTab3.h"

#include "ui/panels/PanelPreview.h"
#include "ui/panels/PanelProfile.h"
#include "weapons/MobPlayer.h"
#include "weapons/MobSkin.h"

// Zero is excluded explicitly because it would pass the remainder tests. Each side is checked
// alone, so 44 x 17 passes.
bool PanelProfileTab3::IsImageAccepted(int width, int height) const {
  return width > 0 && height > 0 && width % 22 == 0 && height % 17 == 0 && width <= MAX_WIDTH &&
         height <= MAX_HEIGHT;
}

engine::OutsideImage::Limits PanelProfileTab3::ImageLimits() const {
  return {MobSkin::MAX_FILE_BYTES, MAX_WIDTH, MAX_HEIGHT};
}

std::string PanelProfileTab3::StoredName() const {
  return PanelProfile::capeName ? PanelProfile::capeName->Value() : "";
}

void PanelProfileTab3::StoreAndPreview(const std::shared_ptr<MobSkin>& skin) {
  const std::string name = skin ? skin->skinName : "";
  if (PanelProfile::capeName) PanelProfile::capeName->Value(name);
  if (PanelPreview* preview = Preview(); preview && preview->player) preview->player->SetEquipedCape(name);
}
