#pragma once

#include <functional>
#include <string>

#include "ui/panels/PanelWithHeader.h"

// A header screen whose right button shows the coin balance, with the coin payment of the shops.
class PanelWithCoins : public PanelWithHeader {
 public:
  void DoInitPanel() override;
  void DoBeforeShown() override;

  // The header without a next action: the right button keeps the balance.
  void SetHeaderPanel(const std::string& title, std::function<void()> onPrev);
  // The balance label shows the wallet's balance.
  void RefreshHeaderCoins();
  // Pays coins in one stored change; on success refreshes the balance and runs onSuccess. A balance
  // below coins pays nothing and runs nothing. Returns whether it paid.
  bool TryToPurchase(int coins, const std::function<void()>& onSuccess);

  engine::UILabel* labelCoins() const { return _labelCoins; }

 protected:
  engine::UILabel* _labelCoins = nullptr;
};
