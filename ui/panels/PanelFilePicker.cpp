/*
 * Lists the gallery's pictures in a popup and hands the chosen path, or none, to a callback. Pick
 * stores the callback and shows the panel, DoBeforeShown fills the prebuilt rows from a fresh
 * listing, and a touch on a row or the close button ends in Answer. Row i stands for _files[i], so
 * the listing and the rows have to be refreshed together.
 */
#include "ui/panels/PanelFilePicker.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "frame/HexColors.h"
#include "frame/sound/VEAudioPlayer.h"
#include "ui/panels/PanelSkinGallery.h"
#include "ui/panels/PanelsManager.h"
#include "ui/panels/WidgetEx.h"

using engine::Rect;

void PanelFilePicker::DoInitPanel() {
  PanelPopup::DoInitPanel();
  SetHeaderInfo("IconAdd", "Pick a picture");
  ResizeBodyDimension(CONTENT_HEIGHT);
  _buttonClose = WidgetEx::CreateButton(_bottom->transform(), _depth++, WidgetEx::FullRect(_bottom));
  WidgetEx::CreateButtonIcon(_buttonClose, "IconNo");
  _buttonClose->onClick.Add([this] {
    VEAudioPlayer::PlayUIClose();
    Answer(std::nullopt);
  });
  engine::Widget* area =
      WidgetEx::CreateWidget(_body->transform(), _depth++, WidgetEx::ShrinkRect(_body, float(_BORDER_GAP)));
  engine::Transform* view = WidgetEx::CreateScrollView(area);
  _sv = view->sceneObject()->GetComponent<engine::UIScrollView>();
  const float w = float(area->width()), top = float(area->height()) / 2.f;
  for (int i = 0; i < ROWS; ++i) {
    // The rectangle's y is its lower edge, hence i + 1: row 0 spans top - 56 to top, row 1 the 56
    // below that.
    engine::Widget* item = WidgetEx::CreateScrollViewItem(
        view, Rect(-w / 2.f, top - ROW_HEIGHT * float(i + 1), w, ROW_HEIGHT), view);
    // All rows reuse the same three depths, as they do not overlap; _depth therefore moves on by 3
    // once, after the loop.
    item->SetDepth(_depth);
    WidgetEx::CreateSlicedSprite(item->transform(), _depth + 1, "PanelStyle4Alpha", WidgetEx::FullRect(item));
    engine::UILabel* label = WidgetEx::CreatePlainLabel(
        item->transform(), _depth + 2, 26, WidgetEx::ShrinkRect(item, float(_BORDER_GAP), 0, 0, 0));
    WidgetEx::SetPivotInPlace(label, engine::Pivot::Left);
    label->SetAlignment(engine::UILabel::Alignment::Left);
    engine::UIEventListener::Get(item->sceneObject())->onClick.Add([this, i](const engine::TouchEvent&) {
      // The handler is built once but the listing changes with each showing, so the index is
      // checked at the time of the touch.
      if (size_t(i) >= _files.size()) return;
      VEAudioPlayer::PlayUIChoose();
      Answer(_files[size_t(i)]);
    });
    _rows.push_back(item);
    _labels.push_back(label);
  }
  _depth += 3;
  _labelEmpty = WidgetEx::CreateNormalLabel(area->transform(), _depth++, 26, WidgetEx::FullRect(area));
  _labelEmpty->SetColor(HexColors::hexToColor(HexColors::YELLOW));
}

void PanelFilePicker::DoBeforeShown() {
  PanelPopup::DoBeforeShown();
  // Read anew at each showing, so added or deleted pictures are noticed. With 3 files rows 0 to 2
  // are shown and the rest hidden; files beyond the 60 rows get no row.
  _files = PanelSkinGallery::ListImages();
  for (size_t i = 0; i < _rows.size(); ++i) {
    const bool used = i < _files.size();
    _rows[i]->sceneObject()->SetActive(used);
    if (used) _labels[i]->SetText(_files[i].filename().string());
  }
  _labelEmpty->sceneObject()->SetActive(_files.empty());
  std::string where;
  for (const auto& folder : PanelSkinGallery::Folders())
    where += (where.empty() ? "" : " or ") + folder.string();
  // Folder names are escaped so that brackets in a path are not read as colour markup.
  _labelEmpty->SetText("No PNG picture in " + HexColors::EscapeMarkup(where) + ".");
  if (_sv) _sv->ResetPosition();
}

PanelFilePicker* PanelFilePicker::Pick(std::function<void(std::optional<std::filesystem::path>)> onPicked) {
  auto* picker = PanelsManager::GetUIPanel<PanelFilePicker>();
  if (!picker) {
    // Without a panel the callback is answered with none before Pick returns, so the caller must
    // be ready for it to run during the call.
    if (onPicked) onPicked(std::nullopt);
    return nullptr;
  }
  picker->_onPicked = std::move(onPicked);
  picker->ShowThisPanel();
  return picker;
}

// The callback is taken out and cleared before it runs, so it may call Pick again without its new
// callback being wiped, and a second Answer finds nothing to run.
void PanelFilePicker::Answer(std::optional<std::filesystem::path> file) {
  auto action = std::move(_onPicked);
  _onPicked = nullptr;
  HidePanel();
  if (action) action(std::move(file));
}
