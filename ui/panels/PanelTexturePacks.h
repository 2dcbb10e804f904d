#pragma once

#include <vector>

#include "ui/panels/PanelWithCoins.h"

class PanelTexturePack;

// The texture packs: buy a pack with coins, choose an owned one; leaving with back puts the chosen pack
// on every built map at once.
class PanelTexturePacks : public PanelWithCoins {
 public:
  void DoInitPanel() override;
  void DoBeforeShown() override;
  void RefreshTexturePacks();

  // The price button: the debit and the owned flag in one stored transaction; a balance below the
  // price buys nothing and plays "UIError".
  void DoBuy(PanelTexturePack* row);
  // A tap on an owned row that is not the pack in use makes it the pack in use.
  void DoSelect(PanelTexturePack* row);

  const std::vector<PanelTexturePack*>& rows() const { return _tps; }

 private:
  std::vector<PanelTexturePack*> _tps;
};
