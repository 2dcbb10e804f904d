#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/OutsideImage.h"
#include "ui/panels/PanelTabPageWithScrollview.h"

namespace engine {
class UIButton;
class Widget;
}  // namespace engine

class MobSkin;
class PanelCellSkin;

// A profile page of one skin kind: user-made skins, an add cell that imports a picture, and the
// built-in skins, each group under its header; a choice is stored and shown on the preview at once.
class PanelProfileTabTextures : public PanelTabPageWithScrollview {
 public:
  static constexpr float HEADER_HEIGHT = 64.f;

  void OnTabPageInited() override;
  void OnBecomeActive() override;
  // Highlights the cell of the skin (none for null) and shows the action its kind allows.
  virtual void SetHighlightedCellTexture(const std::shared_ptr<MobSkin>& skin);

  // The kind's rule for an imported picture and the text of a refusal.
  virtual std::string kind() const = 0;
  virtual bool IsImageAccepted(int width, int height) const = 0;
  virtual std::string RefusalText() const = 0;
  virtual engine::OutsideImage::Limits ImageLimits() const = 0;
  // What a click on the highlighted cell does: nothing for skins, take the cape off for capes.
  virtual bool ClearsOnSecondClick() const { return false; }

  // The add cell's pick through the gallery picker; then the import of the picked file (none: cancelled).
  void DoPickTexture();
  void OnLoadTextureFinished(const std::optional<std::filesystem::path>& file);
  void DoDeleteSkin(const std::shared_ptr<MobSkin>& skin);
  void DoExportSkin(const std::shared_ptr<MobSkin>& skin);
  void ResortAllHeadersAndSkins();

  const std::vector<PanelCellSkin*>& cellsCustomized() const { return _cellsCustomized; }
  const std::vector<PanelCellSkin*>& cellsSystem() const { return _cellsSystem; }
  engine::Widget* buttonCreate() const { return _buttonCreate; }
  engine::UIButton* buttonExportSkin() const { return _buttonExportSkin; }
  engine::UIButton* buttonDeleteSkin() const { return _buttonDeleteSkin; }
  int columns() const { return _columns; }
  PanelCellSkin* highlighted() const;

 protected:
  // The stored choice of the kind, and writing one.
  virtual std::string StoredName() const = 0;
  virtual void StoreAndPreview(const std::shared_ptr<MobSkin>& skin) = 0;
  class PanelPreview* Preview() const;

 private:
  void DoCreateTabTextures();
  void DoCreateActionButtons();
  engine::Widget* DoCreateGroupHeader(const std::string& text);
  PanelCellSkin* DoCreateCellTexture(const std::shared_ptr<MobSkin>& skin);
  void DoAttachClick(PanelCellSkin* cell);
  void Place(engine::Widget* w, float x, float y);

  engine::Widget* _buttonCreate = nullptr;
  engine::UIButton* _buttonExportSkin = nullptr;
  engine::UIButton* _buttonDeleteSkin = nullptr;
  engine::Widget* _headerCustomized = nullptr;
  engine::Widget* _headerSystem = nullptr;
  std::vector<PanelCellSkin*> _cellsCustomized;
  std::vector<PanelCellSkin*> _cellsSystem;
  int _columns = 5;
  int _cellDimension = 0;
};
