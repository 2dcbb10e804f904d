#pragma once

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Widget.h"
#include "frame/TransformEx.h"
#include "ui/panels/PanelCellItem.h"
#include "ui/panels/PanelTabActionItem.h"
#include "ui/panels/PanelTabPageWithScrollview.h"

class WeaponMeta;

// A scroll page holding a grid of item cells, with an action bar shown at the page's bottom while an
// item is highlighted. A click on a cell highlights its item, or clears the highlight when it already
// was highlighted.
class PanelTabPageWithAction : public PanelTabPageWithScrollview {
 public:
  // Columns: 3 while the virtual screen's width / height is at most 14/9, else 4.
  static int GridColumns();

  // Sets up the grid: square cells for height 1 (the cell height as a multiple of its width).
  void CreateCellDimension(float height);
  // One cell of type T for `item` at the next grid place.
  template <class T>
  T* CreateCell(const WeaponMeta* item) {
    engine::Widget* scrollItem = CreateScrollItem(_rectCell);
    T* cell = scrollItem->sceneObject()->template AddComponent<T>();
    cell->InitVEComponent();
    cell->CreatePanelCell(0);
    cell->SetAttachedItemMeta(item);
    DoAddCell(cell);
    return cell;
  }
  // The action bar of type T along the page's bottom, `height` high, hidden.
  template <class T>
  T* CreatePanelAction(float height) {
    engine::Transform* child = TransformEx::CreateChild(_rWidget->transform(), "A");
    T* bar = child->sceneObject()->template AddComponent<T>();
    DoInitPanelAction(bar, height);
    return bar;
  }

  // Highlights the cell of `item` (none for null), refreshes every cell and shows the bar with the item
  // (hides it for null).
  virtual void RefreshItemsWithHighlighted(const WeaponMeta* item);

  const std::vector<PanelCellItem*>& cellItems() const { return _cellItems; }
  PanelTabActionItem* panelAction() const { return _panelAction; }
  const WeaponMeta* highlighted() const { return _highlighted; }
  bool isActionShown() const;

 protected:
  engine::Rect _rectCell;
  std::vector<PanelCellItem*> _cellItems;
  PanelTabActionItem* _panelAction = nullptr;
  const WeaponMeta* _highlighted = nullptr;

 private:
  void DoAddCell(PanelCellItem* cell);
  void DoInitPanelAction(PanelTabActionItem* bar, float height);
  float _cellWidth = 0.f;
  float _cellHeight = 0.f;
};
