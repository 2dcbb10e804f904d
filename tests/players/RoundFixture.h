/*
 * Gives round tests a room they fill by hand and a clock they move by hand. The room answers the
 * round's questions from plain fields and records the sounds and messages it is asked for, while
 * the clock returns a number that changes only when a test changes it.
 */
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "players/RoundContext.h"

// A room of players built by the test, with a real-time clock the test steps.
class FakeRound : public RoundContext {
 public:
  RoundPlayer* local = nullptr;
  // Adding to the end of a deque leaves references to its elements valid, so the local and remote
  // pointers survive later additions; a vector could move the players.
  std::deque<RoundPlayer> players;  // the first is the local player when hasLocal
  std::vector<RoundPlayer*> remotes;
  int minutes = 15;
  GameMode mode = GameMode::Team;
  std::vector<std::string> sounds;
  std::vector<std::string> messages;

  RoundPlayer& AddLocal(int team, std::string id = "me") {
    players.push_back({std::move(id), team, "Me"});
    local = &players.back();
    return *local;
  }
  RoundPlayer& AddRemote(int team, std::string id, std::string nick = "") {
    players.push_back({std::move(id), team, std::move(nick)});
    remotes.push_back(&players.back());
    return players.back();
  }
  // Only the pointer goes. The player stays in the deque, so a reference held by the test remains
  // usable.
  void RemoveRemote(const std::string& id) {
    std::erase_if(remotes, [&](RoundPlayer* p) { return p->identify == id; });
  }

  const RoundPlayer* localPlayer() const override { return local; }
  std::vector<const RoundPlayer*> remotePlayers() const override { return {remotes.begin(), remotes.end()}; }
  int roomTime() const override { return minutes; }
  GameMode roomMode() const override { return mode; }
  void Play2DSound(const std::string& sound) override { sounds.push_back(sound); }
  void AddSystemMessage(const std::string& message) override { messages.push_back(message); }
};

class SteppedClock : public ::testing::Test {
 protected:
  double now = 1000.0;
  void SetUp() override {
    engine::Time::SetRealtimeClock([this] { return now; });
  }
  // The installed clock captures this fixture and has to be removed before it is destroyed.
  void TearDown() override { engine::Time::SetRealtimeClock({}); }
};
