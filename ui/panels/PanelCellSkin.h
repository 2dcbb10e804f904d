#pragma once

#include <memory>

#include "ui/panels/PanelCell.h"

class MobSkin;

// A grid cell showing one skin's icon under its frame.
class PanelCellSkin : public PanelCell {
 public:
  std::shared_ptr<MobSkin> mobSkin;
  void SetAttachedMobSkin(std::shared_ptr<MobSkin> skin);
};
