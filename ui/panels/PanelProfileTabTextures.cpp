/*
 * Shows the textures of one kind as a grid in two groups, customized and system, and lets the
 * player choose, add, delete or export them. Clicks, new images, deletions and page activation all
 * end in SetHighlightedCellTexture, which marks the cell, sets up the action button and calls
 * StoreAndPreview. The derived page supplies the kind, the image rules and the storage. A cell
 * must be in _cellsCustomized or _cellsSystem before it is selected or laid out, since both steps
 * walk those lists.
 */
#include "ui/panels/PanelProfileTabTextures.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "frame/HexColors.h"
#include "frame/VEConfiguration.h"
#include "frame/sound/VEAudioPlayer.h"
#include "ui/panels/PanelBase.h"
#include "ui/panels/PanelCellSkin.h"
#include "ui/panels/PanelFilePicker.h"
#include "ui/panels/PanelPopupOk.h"
#include "ui/panels/PanelPopupYesNo.h"
#include "ui/panels/PanelPreview.h"
#include "ui/panels/PanelSkinGallery.h"
#include "ui/panels/PanelWithPreview.h"
#include "ui/panels/PanelsManager.h"
#include "ui/panels/WidgetEx.h"
#include "weapons/MobSkin.h"
#include "weapons/MobSkinCustomized.h"
#include "weapons/MobSkinsManager.h"

using engine::Rect;

namespace {
constexpr float GAP = PanelBase::_BORDER_GAP;

// Shared by failed loading and failed saving. The text is passed on unescaped, so a caller must
// escape variable parts itself.
void ShowRefusal(const std::string& text) {
  VEAudioPlayer::PlayUIError();
  PanelsManager::ShowUIPanel<PanelPopupOk>(std::vector<std::string>{text});
}
}  // namespace

void PanelProfileTabTextures::OnTabPageInited() {
  PanelTabPageWithScrollview::OnTabPageInited();
  DoCreateTabTextures();
}

// Selects the saved texture again on each activation. Selecting also stores, so an empty or
// unknown name reaches StoreAndPreview as null: the skins page then takes its default and the
// capes page takes no cape.
void PanelProfileTabTextures::OnBecomeActive() {
  PanelTabPageWithScrollview::OnBecomeActive();
  const std::string name = StoredName();
  SetHighlightedCellTexture(name.empty() ? nullptr : MobSkinsManager::GetSkinFromLocal(kind(), name));
}

// Walks up from this page to the first object that carries a PanelWithPreview. The result is null
// when there is none or when that screen has no preview, so callers must test it.
PanelPreview* PanelProfileTabTextures::Preview() const {
  for (engine::Transform* at = transform(); at; at = at->parent())
    if (auto* screen = at->sceneObject()->GetComponent<PanelWithPreview>()) return screen->preview;
  return nullptr;
}

void PanelProfileTabTextures::DoCreateTabTextures() {
  DoCreateActionButtons();
  const float sw = VEConfiguration::ScreenWidthF();
  // Narrow screens get fewer columns: 4:3 is 1.33 and gives 5, 16:9 is 1.78 and gives 6.
  _columns = sw / VEConfiguration::ScreenHeightF <= 1.5555556f ? 5 : 6;
  _cellDimension = _rootWidget->width() / _columns;
  _headerCustomized = DoCreateGroupHeader("Customized Skins");
  _headerSystem = DoCreateGroupHeader("System Skins");
  // Without a list both groups stay empty, but the headers and the add button are still there.
  if (const auto* skins = MobSkinsManager::GetAllLocalSkins(kind()))
    for (const auto& skin : *skins) {
      PanelCellSkin* cell = DoCreateCellTexture(skin);
      (dynamic_cast<MobSkinCustomized*>(skin.get()) ? _cellsCustomized : _cellsSystem).push_back(cell);
    }
  const float c = float(_cellDimension);
  // Only the size matters here; ResortAllHeadersAndSkins gives the item its place.
  _buttonCreate = CreateScrollItem(Rect(-c / 2.f, -c / 2.f, c, c));
  engine::UIButton* add =
      WidgetEx::CreateButton(_buttonCreate->transform(), _depth, WidgetEx::FullRect(_buttonCreate),
                             "PanelStyle32", "PanelStyle10Alpha");
  engine::UISprite* icon = WidgetEx::CreateButtonIcon(add, "IconAdd");
  WidgetEx::ResizeSimpleSprite(icon, 0.6f * c);
  _depth += 3;
  add->onClick.Add([this] {
    VEAudioPlayer::PlayUIClick();
    DoPickTexture();
  });
  ResortAllHeadersAndSkins();
}

void PanelProfileTabTextures::DoCreateActionButtons() {
  const float sw = VEConfiguration::ScreenWidthF();
  // Under the avatar preview, in screen units, then into the content's space.
  const Rect onScreen(-sw / 2.f + GAP, -384.f + GAP, 0.3f * sw - 2.f * GAP, float(PanelBase::_BUTTON_HEIGHT));
  const glm::vec3 origin = _rootWidget->transform()->position();
  const Rect local(onScreen.x - origin.x, onScreen.y - origin.y, onScreen.width, onScreen.height);
  // Both buttons use the same rectangle and depth, which works because SetHighlightedCellTexture
  // activates one of them at most. They start hidden, as nothing is selected yet.
  for (bool exporting : {true, false}) {
    engine::UIButton* button = WidgetEx::CreateButton(_rootWidget->transform(), _depth, local);
    WidgetEx::CreateButtonLabel(button)->SetText(exporting ? "[55FF55]Export Skin[-]"
                                                           : "[FF5555]Delete Skin[-]");
    button->sceneObject()->SetActive(false);
    (exporting ? _buttonExportSkin : _buttonDeleteSkin) = button;
  }
  _depth += 3;
}

engine::Widget* PanelProfileTabTextures::DoCreateGroupHeader(const std::string& text) {
  engine::Widget* header = CreateScrollItem(WidgetEx::ShrinkTop(_rootWidget, 0, 0, HEADER_HEIGHT, 0));
  WidgetEx::CreateSlicedSprite(header->transform(), _depth++, "PanelStyle31Alpha",
                               WidgetEx::FullRect(header));
  engine::UILabel* label = WidgetEx::CreateNormalLabel(header->transform(), _depth++, 26,
                                                       WidgetEx::ShrinkRect(header, GAP, 0, 0, 0));
  WidgetEx::SetPivotInPlace(label, engine::Pivot::Left);
  label->SetAlignment(engine::UILabel::Alignment::Left);
  label->SetColor(HexColors::hexToColor(HexColors::GREEN));
  label->SetText(text);
  return header;
}

// Creates the cell but puts it in neither list; the caller must add it and then run the layout.
PanelCellSkin* PanelProfileTabTextures::DoCreateCellTexture(const std::shared_ptr<MobSkin>& skin) {
  const float c = float(_cellDimension);
  engine::Widget* item = CreateScrollItem(Rect(-c / 2.f, -c / 2.f, c, c));
  auto* cell = item->sceneObject()->AddComponent<PanelCellSkin>();
  cell->InitVEComponent();
  cell->CreatePanelCell(PanelBase::_PANEL_BORDER);
  cell->SetAttachedMobSkin(skin);
  _depth += 4;
  DoAttachClick(cell);
  return cell;
}

// A click on the highlighted cell does nothing unless the page allows clearing, in which case the
// selection becomes null. A click on another cell selects its skin.
void PanelProfileTabTextures::DoAttachClick(PanelCellSkin* cell) {
  engine::UIEventListener::Get(cell->sceneObject())->onClick.Add([this, cell](const engine::TouchEvent&) {
    if (cell->isHighlight()) {
      if (!ClearsOnSecondClick()) return;
      VEAudioPlayer::PlayUIChoose();
      SetHighlightedCellTexture(nullptr);
      return;
    }
    VEAudioPlayer::PlayUIChoose();
    SetHighlightedCellTexture(cell->mobSkin);
  });
}

void PanelProfileTabTextures::Place(engine::Widget* w, float x, float y) {
  w->transform()->SetLocalPosition({x, y, 0.f});
}

// Lays out everything from the top: header, customized cells, add button, header, system cells. y
// is the upper edge of the current row, so items are centred half their height below it. Run it
// after each change to the lists.
void PanelProfileTabTextures::ResortAllHeadersAndSkins() {
  const float c = float(_cellDimension);
  const float width = float(_rootWidget->width());
  float y = float(_rootWidget->height()) / 2.f;
  Place(_headerCustomized, 0.f, y - HEADER_HEIGHT / 2.f);
  y -= HEADER_HEIGHT;
  float x = -width / 2.f + c / 2.f;
  // Moves to the next slot and wraps once a cell's centre would reach the right edge. With a width
  // of 600 and cells of 100, centres run from -250 to 250; the next, 350, is past 300 and starts a
  // new row.
  auto next = [&] {
    x += c;
    if (x >= width / 2.f) {
      x = -width / 2.f + c / 2.f;
      y -= c;
    }
  };
  for (PanelCellSkin* cell : _cellsCustomized) {
    Place(cell->sceneObject()->GetComponent<engine::Widget>(), x, y - c / 2.f);
    next();
  }
  // The add button takes the slot after the last customized cell. With 6 columns and 6 cells it
  // stands alone in the second row. Its row is never empty, so moving down by one cell is right in
  // both cases.
  Place(_buttonCreate, x, y - c / 2.f);
  y -= c;
  Place(_headerSystem, 0.f, y - HEADER_HEIGHT / 2.f);
  y -= HEADER_HEIGHT;
  x = -width / 2.f + c / 2.f;
  for (PanelCellSkin* cell : _cellsSystem) {
    Place(cell->sceneObject()->GetComponent<engine::Widget>(), x, y - c / 2.f);
    next();
  }
}

PanelCellSkin* PanelProfileTabTextures::highlighted() const {
  for (const auto* list : {&_cellsCustomized, &_cellsSystem})
    for (PanelCellSkin* cell : *list)
      if (cell->isHighlight()) return cell;
  return nullptr;
}

// Passing null clears the selection. Cells match by object identity, not by name, so pass the same
// MobSkin object that the cell holds.
void PanelProfileTabTextures::SetHighlightedCellTexture(const std::shared_ptr<MobSkin>& skin) {
  for (const auto* list : {&_cellsCustomized, &_cellsSystem})
    for (PanelCellSkin* cell : *list) cell->isHighlight(skin && cell->mobSkin == skin);
  for (engine::UIButton* button : {_buttonExportSkin, _buttonDeleteSkin}) {
    // Handlers of the previous selection must go first, or one click would also delete or export
    // the skin chosen before.
    button->onClick.Clear();
    button->sceneObject()->SetActive(false);
  }
  if (skin) {
    const bool customized = dynamic_cast<MobSkinCustomized*>(skin.get()) != nullptr;
    engine::UIButton* button = customized ? _buttonDeleteSkin : _buttonExportSkin;
    button->sceneObject()->SetActive(true);
    // A customized skin can be deleted and a system skin exported. The handler holds its own
    // reference to the skin, so it stays valid until the next selection clears it.
    button->onClick.Add([this, skin, customized] { customized ? DoDeleteSkin(skin) : DoExportSkin(skin); });
  }
  StoreAndPreview(skin);
}

void PanelProfileTabTextures::DoPickTexture() {
  PanelFilePicker::Pick([this](std::optional<std::filesystem::path> file) { OnLoadTextureFinished(file); });
}

void PanelProfileTabTextures::OnLoadTextureFinished(const std::optional<std::filesystem::path>& file) {
  if (!file) return;  // cancelled: nothing changes
  // The limits set only upper bounds for loading; IsImageAccepted then applies the page's exact
  // size rule to the decoded image.
  const engine::OutsideImage::Result result = PanelSkinGallery::LoadImage(*file, ImageLimits());
  if (!result || !IsImageAccepted(result.image->width(), result.image->height())) {
    ShowRefusal(RefusalText());
    return;
  }
  std::shared_ptr<MobSkin> skin = MobSkinsManager::AddLocalSkin(kind(), *result.image);
  if (!skin) {
    ShowRefusal(RefusalText());
    return;
  }
  // The order matters: the layout and the highlight both find the new cell through this list.
  _cellsCustomized.push_back(DoCreateCellTexture(skin));
  ResortAllHeadersAndSkins();
  SetHighlightedCellTexture(skin);
}

void PanelProfileTabTextures::DoDeleteSkin(const std::shared_ptr<MobSkin>& skin) {
  VEAudioPlayer::PlayUIWarning();
  auto* popup = PanelsManager::ShowUIPanel<PanelPopupYesNo>(
      std::vector<std::string>{"Are you sure to delete this skin?"});
  if (!popup) return;
  // Nothing is deleted until the player confirms. The captured reference keeps the skin alive for
  // the comparison after DelLocalSkin.
  popup->OnButtonYes = [this, skin] {
    MobSkinsManager::DelLocalSkin(skin);
    const auto found = std::find_if(_cellsCustomized.begin(), _cellsCustomized.end(),
                                    [&](PanelCellSkin* cell) { return cell->mobSkin == skin; });
    if (found == _cellsCustomized.end()) return;
    engine::SceneObject::Destroy((*found)->sceneObject());
    (*found)->sceneObject()->SetActive(false);
    // The cell leaves the list before the selection and the layout below walk it. Both are needed:
    // one replaces the deleted choice, the other closes the gap.
    _cellsCustomized.erase(found);
    // The first built-in skin becomes the choice; with none left, there is no choice.
    SetHighlightedCellTexture(_cellsSystem.empty() ? nullptr : _cellsSystem.front()->mobSkin);
    ResortAllHeadersAndSkins();
  };
}

void PanelProfileTabTextures::DoExportSkin(const std::shared_ptr<MobSkin>& skin) {
  VEAudioPlayer::PlayUIClick();
  // A skin without a texture is treated like a failed save. The suggested name joins kind and
  // skin, as in "Player_ABoy".
  const std::optional<std::filesystem::path> file =
      skin->skin ? PanelSkinGallery::SaveImage(*skin->skin, kind() + "_" + skin->skinName) : std::nullopt;
  if (!file) {
    ShowRefusal("Saving the skin failed.");
    return;
  }
  PanelsManager::ShowUIPanel<PanelPopupOk>(
      std::vector<std::string>{"Skin saved to " + HexColors::EscapeMarkup(file->string()) + "."});
}
