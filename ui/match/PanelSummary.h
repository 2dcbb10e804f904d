#pragma once

#include <string>

#include "engine/core/Routine.h"
#include "ui/panels/PanelBase.h"

class PanelPlayersTeam;

namespace engine {
class UILabel;
class UISprite;
class Widget;
}  // namespace engine

// The screen that ends a match: the result banner, both teams, the local player's kills and deaths of
// the match and the coin reward; it closes itself after counting down from 10. Shown with parameters
// [result]: "1" or "2" the winning team, "0" a tie.
//
// The result and the reward are recorded at most once per match, whatever the showings: a match is
// recorded by its first showing with a result, and the next one may be recorded once the local player
// has been seen starting to play again.
class PanelSummary : public PanelBase {
 public:
  static constexpr int COUNT_DOWN_SECONDS = 10;
  static constexpr int MAX_COINS = 25;
  static constexpr int AWARD_GAP = 12;

  enum class Result { Tie, Victory, Defeat };
  struct Reward {
    int coins = 0;
    bool capped = false;  // the raw reward was above MAX_COINS
  };
  // "0" a tie; the local player's team in decimal a victory; anything else a defeat.
  static Result ResultFor(const std::string& result, int localTeamId);
  // max(0, 2 x kills - deaths), + 6 for a victory, + 2 for a defeat, at most MAX_COINS.
  static Reward RewardFor(int kills, int deaths, Result result);

  // The next result may be recorded (a new match started). The start-up's watch calls it when the
  // local player starts playing; tests call it directly.
  static void OnMatchStarted() { _matchRecorded = false; }
  static bool matchRecorded() { return _matchRecorded; }

  void DoInitPanel() override;
  void DoBeforeShown() override;
  void DoWhenDisable() override;
  // Counts down once a second and closes the panel one second after 0.
  engine::Routine DoCountingDown(int seconds);

  engine::UISprite* spriteHeader() const { return _spriteHeader; }
  PanelPlayersTeam* teams() const { return _teams; }
  engine::UILabel* labelCountDown() const { return _labelCountDown; }
  engine::Widget* awardsContainer() const { return _awardsContainer; }
  engine::UILabel* labelKills() const { return _labelKills; }
  engine::UILabel* labelBeKills() const { return _labelBeKills; }
  engine::UISprite* spriteWinOrLose() const { return _spriteWinOrLose; }
  engine::UILabel* labelWinOrLose() const { return _labelWinOrLose; }
  engine::UILabel* labelCoins() const { return _labelCoins; }
  // The coins credited by the last showing that recorded a match (0 when it recorded none).
  int lastCredited() const { return _lastCredited; }

 private:
  static std::string CountDownText(int seconds);
  void DoShowAwards(const std::string& result);
  void DoLayoutAwards();

  engine::UISprite* _spriteHeader = nullptr;
  PanelPlayersTeam* _teams = nullptr;
  engine::UILabel* _labelCountDown = nullptr;
  engine::Widget* _awardsContainer = nullptr;
  engine::UISprite* _spriteKills = nullptr;
  engine::UILabel* _labelKills = nullptr;
  engine::UISprite* _spriteBeKills = nullptr;
  engine::UILabel* _labelBeKills = nullptr;
  engine::UISprite* _spriteWinOrLose = nullptr;
  engine::UILabel* _labelWinOrLose = nullptr;
  engine::UISprite* _spriteCoins = nullptr;
  engine::UILabel* _labelCoins = nullptr;
  engine::Widget* _headerStrip = nullptr;
  int _lastCredited = 0;

  static inline bool _matchRecorded = false;
};
