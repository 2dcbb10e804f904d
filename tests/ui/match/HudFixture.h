#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/UILabel.h"
#include "frame/HexColors.h"
#include "frame/ObjectsPool.h"
#include "frame/controls/ControlsManager.h"
#include "frame/controls/ControlsSettings.h"
#include "frame/settings/VEStorage.h"
#include "match/ProjectLocalPlayer.h"
#include "players/PlayersManager.h"
#include "tests/ui/panels/PanelsFixture.h"
#include "ui/match/HUDDamageIndicator.h"
#include "ui/match/MatchScreens.h"
#include "ui/match/PanelHUD.h"
#include "ui/match/PanelMsg.h"
#include "ui/match/PanelMsgArea.h"
#include "ui/panels/PanelSettings.h"
#include "ui/panels/PanelsManager.h"
#include "weapons/WeaponCrosshair.h"

namespace hudtest {

// The real panel framework with the in-match screens registered as the start-up does, the settings
// store in memory, the player's touch layout, a stepped real-time clock (`now`) and silent sounds that
// tests can count.
class HudFixture : public paneltest::PanelsFixture {
 protected:
  void SetUp() override {
    PanelsFixture::SetUp();
    engine::Prefs::OpenInMemory();
    VEStorage::Reset();
    PanelSettings::DoCreateStore();
    for (const char* name : {"UITab", "UIChoose", "HitBody1", "HitBody2", "HitBody3"}) {
      engine::AudioClip clip;
      clip.sampleRate = 8000;
      clip.channels = 1;
      clip.samples.assign(80000, 1000);
      engine::AudioSystem::AddItem(name, name, clip);
    }
    engine::Time::SetRealtimeClock([this] { return now; });
    ControlsManager::InitControlsManager();
    root->sceneObject()->SetActive(false);
    PanelsManager::InitPanelsManager(&engine::SceneObject::Create("Persistent")->transform());
    PanelsManager::InitOtherPanels(&MatchScreens::RegisterScreens);
    hud = PanelsManager::GetUIPanel<PanelHUD>();
    ASSERT_NE(hud, nullptr);
  }
  void TearDown() override {
    PlayersManager::localPlayer = nullptr;
    PanelsFixture::TearDown();
    ObjectsPool<HUDDamageIndicator>::ResetInstance();
    WeaponCrosshair::Reset();
    PanelSettings::DoDropStore();
    ControlsSettings::Reset();
    ControlsManager::Reset();
    VEStorage::Reset();
    engine::Time::SetRealtimeClock({});
  }

  // The local player of the device, made as the start-up makes it.
  ProjectLocalPlayer* MakeLocalPlayer(const std::string& nickName = "Me") {
    auto* player = engine::SceneObject::Create("LocalPlayer")->AddComponent<ProjectLocalPlayer>();
    player->InitVEComponent();
    player->nickName = nickName;
    PlayersManager::localPlayer = player;
    return player;
  }
  // Shows the head-up display and lets its fade-in end.
  void ShowHud() {
    PanelsManager::ShowUIPanel("PanelHUD");
    StepSeconds(0.35f);
  }
  // The characters a reader sees on a row, or empty for a hidden row.
  static std::string RowText(const PanelMsgArea* area, int row) {
    if (!area->isRowShown(row)) return "";
    return HexColors::VisibleText(area->msgs()[size_t(row)]->labels().front()->text());
  }

  double now = 100.0;
  PanelHUD* hud = nullptr;
};

}  // namespace hudtest
