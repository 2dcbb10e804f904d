#include "network/msgs/MsgCounting.h"

#include <algorithm>

#include "engine/core/Wait.h"
#include "network/IRoomGame.h"
#include "network/msgs/MsgCountingStart.h"
#include "network/msgs/MsgService.h"
#include "players/PlayersManager.h"

namespace {

using engine::rooms::CallTarget;

void Play(const char* sound) {
  if (MsgCounting::playSound) MsgCounting::playSound(sound);
}

}  // namespace

void MsgCounting::TriggerNetworkEvent(int seconds) {
  MsgService::current().Send(CALL_COUNTING, CallTarget::All, static_cast<int32_t>(seconds), {});
}

void MsgCounting::OnMsgCounting(const MsgTable::Call& call) {
  if (MsgTable::LocalStatus() == PlayerStatus::Invalid) return;
  // The count drives a progress bar and the next step: nothing outside the countdown's range.
  const int seconds = std::clamp<int32_t>(std::get<int32_t>(call.argument), 0, COUNT_DOWN_SECONDS);
  MsgTable::SetLocalStatus(PlayerStatus::Counting);
  if (onCountingDown) onCountingDown(seconds, float(seconds) / float(COUNT_DOWN_SECONDS));
  Play(seconds != 0 ? "UIHarp" : "UIOrb");
  MsgCounting* self = instance();
  if (self == nullptr || !self->isActiveAndEnabled()) return;
  // One step at a time: a newer count replaces the step still waiting.
  self->StopRoutine(_step);
  _step = self->StartRoutine(self->ShowNextCountDown(seconds));
}

engine::Routine MsgCounting::ShowNextCountDown(int seconds) {
  MsgService& service = MsgService::current();
  if (service.IsMaster() && PlayersManager::remotePlayers.empty()) {
    // Left alone: the countdown is over without a match.
    MsgTable::SetLocalStatus(PlayerStatus::Idle);
    MsgCountingStart::isCountingDown = false;
    co_return;
  }
  if (seconds > 0) {
    co_await engine::Wait::Seconds(1.0);
    _step = {};  // done waiting: the count sent below starts the next step
    // Whoever is the master now goes on, so a countdown survives its master leaving.
    if (MsgService::current().IsMaster()) TriggerNetworkEvent(seconds - 1);
    co_return;
  }
  if (service.IsMaster() && IRoomGame::current != nullptr)
    service.Send(CALL_START, CallTarget::All, IRoomGame::current->GetParameterToStartGame(), {});
}

void MsgCounting::OnMsgStart(const MsgTable::Call& call) {
  MsgCountingStart::isCountingDown = false;
  if (MsgTable::LocalStatus() == PlayerStatus::Invalid || IRoomGame::current == nullptr) return;
  _splitTaken = true;
  IRoomGame::current->SetParameterToStartGame(std::get<std::string>(call.argument));
}

void MsgCounting::Reset() {
  // The hooks belong to the start-up's wiring and stay.
  _splitTaken = false;
  _step = {};
}
