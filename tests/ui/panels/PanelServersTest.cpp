#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/SceneObject.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Window.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRenderer.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "frame/settings/VEStorage.h"
#include "network/NetworkGlobal.h"
#include "network/NetworkLobby.h"
#include "network/NetworksManager.h"
#include "tests/network/RegionServers.h"
#include "tests/ui/panels/PanelsFixture.h"
#include "ui/panels/PanelBlocking.h"
#include "ui/panels/PanelPopupOk.h"
#include "ui/panels/PanelServers.h"
#include "ui/panels/PanelsManager.h"

using paneltest::PanelsFixture;

namespace {

// The screen the servers screen was opened from.
class PanelEntrance : public PanelBase {};

const std::string NA = "[55FF55]Ping:[-] [FFFF55]N/A[-]";

// The servers screen over a real rooms server ("eu") listed by a real region directory that also names
// a region where nothing listens ("us"); the other enabled regions are not in the directory, and "kr"
// and "in" have no display name or flag.
class PanelServersTest : public PanelsFixture {
 protected:
  void SetUp() override {
    PanelsFixture::SetUp();
    NetworksManager::Reset();
    VEStorage::Reset();
    ASSERT_TRUE(servers_.Start());
    NetworksManager::settings.enabledRegions = {"eu", "us", "asia", "jp", "au", "kr", "in"};
    NetworksManager::frontEnd.localIdentify = [] { return std::string("device0identify"); };

    engine::SceneObject* persistent = engine::SceneObject::Create("Persistent");
    engine::SceneObject::DontDestroyOnLoad(persistent);
    NetworksManager::InitNetworksManager(persistent);
    // Stored pings outlive the process: start from a known set.
    for (const auto& region : NetworkGlobal::validRegions) region->ping->Value(-1);
    NetworkGlobal::FindRegion(CloudRegionCode::eu)->ping->Value(42);
    PanelsManager::InitPanelsManager(&persistent->transform());
    PanelsManager::InitOtherPanels([](int layer) {
      if (layer != PanelsManager::PANELS_LAYER_1) return;
      PanelsManager::RegisterPanel<PanelEntrance>(layer);
      PanelsManager::RegisterPanel<PanelServers>(layer);
    });
    entrance = PanelsManager::GetUIPanel<PanelEntrance>();
    servers = PanelsManager::ShowUIPanel<PanelServers>({entrance});
    ASSERT_NE(servers, nullptr);
  }
  void TearDown() override {
    PanelsFixture::TearDown();
    NetworksManager::Reset();
    VEStorage::Reset();
  }

  // Steps in real time (the service answers from its own threads) until the condition holds; bounded.
  bool Until(const std::function<bool()>& condition, int timeoutMs = 8000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
      Step(1.f / 60.f);
      if (condition()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  static NetworkRegionData* Region(CloudRegionCode code) { return NetworkGlobal::FindRegion(code); }
  std::string PingOf(CloudRegionCode code) const { return servers->PingLabel(Region(code))->text(); }
  std::string SignOf(CloudRegionCode code) const { return servers->SignalSprite(Region(code))->spriteName(); }
  static bool IsUp(const char* panel) {
    PanelBase* found = PanelsManager::GetUIPanel(panel);
    return found && found->isShown();
  }

  RegionServers servers_;
  std::unique_ptr<RoomsServerProcess>& server = servers_.server;
  PanelServers* servers = nullptr;
  PanelEntrance* entrance = nullptr;
};

}  // namespace

TEST_F(PanelServersTest, RowsFollowTheValidRegionsWithTheirStoredPings) {
  ASSERT_EQ(NetworkGlobal::validRegions.size(), 7u);
  // The stored ping shows at once; unmeasured regions read "N/A".
  EXPECT_EQ(PingOf(CloudRegionCode::eu), "[55FF55]Ping:[-] [FFFF55]42 ms[-]");
  EXPECT_EQ(SignOf(CloudRegionCode::eu), "IconSign5");
  EXPECT_EQ(PingOf(CloudRegionCode::us), NA);
  EXPECT_EQ(SignOf(CloudRegionCode::us), "IconSign0");

  // Rows in list order, a fifth of the area under the header each, every row dragging the list.
  const float rowHeight = (768.f - PanelServers::_HEADER_HEIGHT) / 5.f;
  float lastY = 1e9f;
  for (const auto& region : NetworkGlobal::validRegions) {
    engine::Widget* row = servers->Row(region.get());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->height(), int(std::lround(rowHeight)));
    if (lastY < 1e9f) {
      EXPECT_NEAR(lastY - row->transform()->localPosition().y, rowHeight, 1e-3f);
    }
    lastY = row->transform()->localPosition().y;
    EXPECT_NE(row->sceneObject()->GetComponent<engine::UIDragScrollView>(), nullptr);
    auto labels = row->sceneObject()->GetComponentsInChildren<engine::UILabel>();
    ASSERT_EQ(labels.size(), 2u);
    auto sprites = row->sceneObject()->GetComponentsInChildren<engine::UISprite>();
    ASSERT_EQ(sprites.size(), 5u);
    // A region without a name or flag still has its row, with an empty name and an empty flag box.
    EXPECT_EQ(labels[0]->text(), "[55FF55]Server:[-] [FFAA55]" + region->name.value_or("") + "[-]");
    EXPECT_EQ(sprites[1]->spriteName(), region->icon.value_or(""));
  }
  EXPECT_EQ(servers->Row(Region(CloudRegionCode::eu))
                ->sceneObject()
                ->GetComponentsInChildren<engine::UISprite>()[1]
                ->spriteName(),
            "FlagEU");

  // The ping rule at its edges.
  struct Case {
    int ping;
    std::string text;
    std::string sign;
  };
  const std::vector<Case> cases = {
      {0, "[55FF55]Ping:[-] [FFFF55]0 ms[-]", "IconSign5"},
      {99, "[55FF55]Ping:[-] [FFFF55]99 ms[-]", "IconSign5"},
      {100, "[55FF55]Ping:[-] [FFFF55]100 ms[-]", "IconSign4"},
      {699, "[55FF55]Ping:[-] [FFFF55]699 ms[-]", "IconSign1"},
      {700, NA, "IconSign0"},
      {-1, NA, "IconSign0"},
      {-700, NA, "IconSign0"},
  };
  for (const Case& c : cases) {
    Region(CloudRegionCode::jp)->ping->Value(c.ping);
    servers->RefreshRegionPing(*Region(CloudRegionCode::jp));
    EXPECT_EQ(PingOf(CloudRegionCode::jp), c.text) << c.ping;
    EXPECT_EQ(SignOf(CloudRegionCode::jp), c.sign) << c.ping;
  }
  // A record without a row is ignored.
  NetworkRegionData stranger(CloudRegionCode::usw);
  servers->RefreshRegionPing(stranger);
}

TEST_F(PanelServersTest, RefreshMeasuresTheReportedRegionsBehindTheOverlay) {
  servers->refreshButton()->onClick();
  EXPECT_TRUE(IsUp("PanelBlocking"));
  // Every row goes to "N/A" first.
  for (const auto& region : NetworkGlobal::validRegions)
    EXPECT_EQ(servers->PingLabel(region.get())->text(), NA);
  ASSERT_TRUE(Until([] { return !IsUp("PanelBlocking"); }));
  const int eu = Region(CloudRegionCode::eu)->ping->Value();
  EXPECT_GE(eu, 0);
  EXPECT_LT(eu, 700);
  EXPECT_EQ(PingOf(CloudRegionCode::eu), "[55FF55]Ping:[-] [FFFF55]" + std::to_string(eu) + " ms[-]");
  // Regions the service does not report, or cannot reach, stay at "N/A".
  for (CloudRegionCode code : {CloudRegionCode::asia, CloudRegionCode::kr}) {
    EXPECT_EQ(PingOf(code), NA);
    EXPECT_EQ(SignOf(code), "IconSign0");
  }
  EXPECT_FALSE(NetworkLobby::isConnected());
}

TEST_F(PanelServersTest, AFailedConnectShowsItsPopupAndLeavesTheListUsable) {
  // A touch on the second row ("us", where nothing listens), below the header.
  const float rowHeight = (768.f - PanelServers::_HEADER_HEIGHT) / 5.f;
  StepSeconds(0.4f);
  Tap({0.f, 384.f - PanelServers::_HEADER_HEIGHT - 1.5f * rowHeight});
  EXPECT_TRUE(IsUp("PanelBlocking"));
  ASSERT_TRUE(Until([] { return IsUp("PanelPopupOk"); }));
  EXPECT_FALSE(IsUp("PanelBlocking"));
  EXPECT_TRUE(servers->isShown());
  EXPECT_GE(Played("UIError"), 1);
  auto labels =
      PanelsManager::GetUIPanel("PanelPopupOk")->sceneObject()->GetComponentsInChildren<engine::UILabel>();
  bool found = false;
  for (auto* label : labels)
    found |= label->text().find("Connect to server [America (Washington)] failed.") != std::string::npos;
  EXPECT_TRUE(found);
  // The refresh still runs afterwards.
  PanelsManager::HideUIPanel("PanelPopupOk");
  servers->OnRefreshClicked();
  ASSERT_TRUE(Until([] { return !IsUp("PanelBlocking"); }));
  EXPECT_NE(PingOf(CloudRegionCode::eu), NA);
  // A lost connection brings the list back, still leading back to its opener.
  NetworksManager::frontEnd.showServersScreen();
  EXPECT_TRUE(servers->isShown());
  EXPECT_FALSE(IsUp("PanelPopupOk"));
  // And back returns to the screen it came from.
  servers->backButton()->onClick();
  EXPECT_FALSE(servers->isShown());
  EXPECT_TRUE(entrance->isShown());
  EXPECT_GE(Played("UIClose"), 1);
}

TEST_F(PanelServersTest, RenderTheServerList) {
  static engine::Window* window =
      engine::Window::Open("servers", 64, 64, true).release();  // kept for the process
  if (!window) GTEST_SKIP() << "no OpenGL context";
  std::unique_ptr<engine::GraphicsDevice> device = engine::CreateGLDevice(*window);
  ASSERT_TRUE(device);
  root->sceneObject()->SetActive(false);
  Region(CloudRegionCode::us)->ping->Value(250);
  servers->DoBeforeShown();
  StepSeconds(0.4f);

  std::optional<engine::Texture2D> shot = RenderToFile(*device, "panels_servers_render.png");
  ASSERT_TRUE(shot);
}
