/*
 * Lists every texture pack as a row of a scroll view and handles what the rows report. Buying
 * changes the wallet and then the tapped row; choosing stores the pack's name and refreshes all
 * rows. The packs are applied to the world only by the header's back action.
 */
#include "ui/panels/PanelTexturePacks.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "frame/settings/StoreManager.h"
#include "frame/sound/VEAudioPlayer.h"
#include "ui/panels/PanelLobby.h"
#include "ui/panels/PanelTexturePack.h"
#include "ui/panels/WidgetEx.h"
#include "world/Block.h"
#include "world/BlocksManager.h"
#include "world/BlocksTexturePack.h"

using engine::Rect;

void PanelTexturePacks::DoInitPanel() {
  PanelWithCoins::DoInitPanel();
  SetHeaderPanel("Texture Packs", [] { BlocksManager::RefreshTexturePack(); });
  engine::Widget* body =
      WidgetEx::CreateWidget(_root, _depth++, WidgetEx::ShrinkRect(_rootWidget, 0, 0, 0, _HEADER_HEIGHT));
  engine::Transform* view = WidgetEx::CreateScrollView(body);
  const float w = float(body->width());
  // Rows are placed from the body's centre downwards. In a body 600 high the first row starts at
  // 300 - 134 = 166 and the second at 32.
  float top = float(body->height()) / 2.f;
  for (const auto& pack : BlocksManager::tps) {
    engine::Widget* item = WidgetEx::CreateScrollViewItem(
        view, Rect(-w / 2.f, top - PanelTexturePack::ROW_HEIGHT, w, PanelTexturePack::ROW_HEIGHT), view);
    item->SetDepth(_depth);
    auto* row = item->sceneObject()->AddComponent<PanelTexturePack>();
    row->InitPanelTexturePack(pack.get(), _depth);
    row->onBuy = [this](PanelTexturePack* r) { DoBuy(r); };
    row->onSelect = [this](PanelTexturePack* r) { DoSelect(r); };
    _tps.push_back(row);
    // A row uses depths up to 8 above its own, so a step of 10 keeps rows apart.
    _depth += 10;
    top -= PanelTexturePack::ROW_HEIGHT;
  }
}

void PanelTexturePacks::DoBeforeShown() {
  PanelWithCoins::DoBeforeShown();
  PanelLobby::SetLobbyBlur(true);
  RefreshTexturePacks();
}

void PanelTexturePacks::RefreshTexturePacks() {
  for (PanelTexturePack* row : _tps) row->RefreshTexturePack();
}

void PanelTexturePacks::DoBuy(PanelTexturePack* row) {
  VEAudioPlayer::PlayUIClick();
  BlocksTexturePack* pack = row->pack();
  // A pack already owned must not be paid for again.
  if (pack->isAvailable()) return;
  // Purchase runs only when the balance covers the price; its own failure ends in the same error
  // sound.
  if (StoreManager::GetCoins() < pack->price || !pack->Purchase()) {
    VEAudioPlayer::PlayUIError();
    return;
  }
  RefreshHeaderCoins();
  row->RefreshTexturePack();
}

void PanelTexturePacks::DoSelect(PanelTexturePack* row) {
  BlocksTexturePack* pack = row->pack();
  if (!pack->isAvailable() || !BlocksManager::texture || BlocksManager::texture->Value() == pack->name)
    return;
  VEAudioPlayer::PlayUIChoose();
  BlocksManager::texture->Value(pack->name);
  // The row that was in use has to lose its mark too, so one row is not enough.
  RefreshTexturePacks();
}
