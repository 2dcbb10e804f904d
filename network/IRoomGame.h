#pragma once

#include <string>

// What the in-room messages ask of the game scene's room behaviour: the team split of a match start
// and the team of a late joiner. The behaviour registers itself while its scene runs.
class IRoomGame {
 public:
  virtual ~IRoomGame() = default;

  // The room behaviour of the game scene; null outside it.
  static inline IRoomGame* current = nullptr;

  virtual std::string GetParameterToStartGame() = 0;
  virtual void SetParameterToStartGame(const std::string& text) = 0;
  virtual std::string GetParameterToStartGameNewPlayer(const std::string& identify) = 0;
  virtual void SetParameterToStartGameNewPlayer(const std::string& text) = 0;
};
