#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "frame/settings/ConfigIntValue.h"
#include "frame/settings/ConfigStringValue.h"
#include "ui/panels/PanelWithPreview.h"

namespace engine {
class UIButton;
class UIInput;
class UILabel;
class UITexture;
class Widget;
}  // namespace engine

// The profile screen. Its static values are the player's persistent profile that the whole system
// reads: the identity (the player's name in the rooms service and in every message), nickname, skin,
// cape and lifetime statistics. The store is created when the screen is built at start-up. Identity,
// skin and cape stay on the device; nickname and counters travel in the cloud user data.
class MobSkin;
class PanelProfileBasicPage;
class PanelProfileTab2;
class PanelProfileTab3;

class PanelProfile : public PanelWithPreview {
 public:
  static constexpr const char* DEFAULT_SKIN = "ABoy";
  static constexpr const char* DEFAULT_CAPE = "a1";
  // The longest nickname the screen accepts.
  static constexpr int NICKNAME_LIMIT = 128;

  static inline std::unique_ptr<ConfigStringValue> identify;  // never changes once made
  static inline std::unique_ptr<ConfigStringValue> nickName;
  static inline std::unique_ptr<ConfigStringValue> skinName;  // a local "Player" skin
  static inline std::unique_ptr<ConfigStringValue> capeName;  // a local "Cape" skin; empty: no cape
  static inline std::unique_ptr<ConfigIntValue> kills;
  static inline std::unique_ptr<ConfigIntValue> beKills;
  static inline std::unique_ptr<ConfigIntValue> wins;
  static inline std::unique_ptr<ConfigIntValue> loses;

  void DoInitPanel() override;
  // Refreshes the Basic page: the skin's icon, nickname, statistics and the data-sync state.
  void DoBeforeShown() override;
  // Leaving the page stores a typed nickname.
  void DoWhenDisable() override;
  void DoRefreshBasic();

  // Creates the eight values in order (again: earlier values are dropped first). A generated identity
  // and nickname are written at once, so they are kept from the first start on.
  static void DoCreateStore();
  static void DoDropStore();

  // A new identity: a random GUID's 32 small hexadecimal digits, without hyphens.
  static std::string NewIdentify();
  // "Player {0:0000}" with a uniform random number 0..9999.
  static std::string NewNickName();
  static std::string NickNameFor(int number);

  // Stores a nickname typed by the player: an empty one keeps the stored name, a longer one is cut at
  // the limit (in characters). Returns whether it was taken.
  static bool DoStoreNickName(const std::string& typed);

  engine::UITexture* iconPlayer() const { return _iconPlayer; }
  engine::UIInput* inputName() const { return _inputName; }
  engine::UILabel* labelKills() const { return _labelKills; }
  engine::UILabel* labelBeKills() const { return _labelBeKills; }
  engine::UILabel* labelWins() const { return _labelWins; }
  engine::UILabel* labelLoses() const { return _labelLoses; }
  engine::Widget* widgetNoNetwork() const { return _widgetNoNetwork; }
  engine::Widget* widgetLinked() const { return _widgetLinked; }
  engine::UILabel* labelLinked() const { return _labelLinked; }
  engine::Widget* widgetNotLinked() const { return _widgetNotLinked; }
  engine::UIButton* retryButton() const { return _retryButton; }
  PanelProfileTab2* skinsPage() const { return _skinsPage; }
  PanelProfileTab3* capesPage() const { return _capesPage; }

 private:
  engine::UILabel* DoCreateTitle(engine::Widget* content, float top, const std::string& text);
  engine::UILabel* DoCreateSummaryRow(engine::Widget* content, float top, const std::string& icon,
                                      const std::string& caption, std::string_view colour);
  engine::Widget* DoCreateSyncGroup(engine::Widget* area, const std::string& text, engine::UILabel** label);
  engine::UIButton* DoCreateSyncButton(engine::Widget* group, float top, const std::string& text);
  void DoRetryLogin();
  void DoImport();

  PanelProfileBasicPage* _basicPage = nullptr;
  PanelProfileTab2* _skinsPage = nullptr;
  PanelProfileTab3* _capesPage = nullptr;
  std::string _shownNickName;
  engine::UITexture* _iconPlayer = nullptr;
  std::shared_ptr<MobSkin> _shownSkin;  // keeps the shown icon alive
  engine::UIInput* _inputName = nullptr;
  engine::UILabel* _labelKills = nullptr;
  engine::UILabel* _labelBeKills = nullptr;
  engine::UILabel* _labelWins = nullptr;
  engine::UILabel* _labelLoses = nullptr;
  engine::Widget* _widgetNoNetwork = nullptr;
  engine::Widget* _widgetLinked = nullptr;
  engine::UILabel* _labelLinked = nullptr;
  engine::Widget* _widgetNotLinked = nullptr;
  engine::UIButton* _retryButton = nullptr;
};
