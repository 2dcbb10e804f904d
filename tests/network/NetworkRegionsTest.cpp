/*
 * Checks how region codes become listed regions, names, icons and stored pings, and how the stored
 * protocol reaches the rooms service. Enabled codes go into the shared NetworksManager settings,
 * and InitNetworkGlobal turns them into the static list validRegions. As this state outlives a
 * test, the fixture resets it after each one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/cloud/VECloud.h"
#include "frame/settings/VEStorage.h"
#include "network/NetworkGlobal.h"
#include "network/NetworkRegionData.h"
#include "network/NetworksManager.h"

namespace {

class NetworkRegionsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    NetworksManager::Reset();
    VEStorage::Reset();
  }
};

TEST_F(NetworkRegionsTest, RegionListKeepsEnabledCodesInCodeOrder) {
  struct Case {
    std::set<std::string> enabled;
    std::vector<std::string> listed;
  };
  const std::vector<Case> cases = {
      {{}, {}},                                                  // an empty set lists nothing
      {{"none", "in", "kr", "eu", "mars"}, {"eu", "kr", "in"}},  // "none" and unknown texts never
      {{"usw", "asia", "au"}, {"asia", "au", "usw"}},
  };
  for (const Case& c : cases) {
    // TearDown runs once per test, not per case, and validRegions is static, so each case has to
    // start from a reset. The enabled set must be filled in before InitNetworkGlobal.
    NetworksManager::Reset();
    VEStorage::Reset();
    NetworksManager::settings.enabledRegions = c.enabled;
    NetworkGlobal global;
    global.InitNetworkGlobal();
    std::vector<std::string> listed;
    for (const auto& region : NetworkGlobal::validRegions)
      listed.emplace_back(CloudRegionText(region->region));
    EXPECT_EQ(listed, c.listed);
  }
}

TEST_F(NetworkRegionsTest, RegionRecordsCarryNameFlagAndStoredPing) {
  const NetworkRegionData eu(CloudRegionCode::eu);
  EXPECT_EQ(eu.name, "Europe (Amsterdam)");
  EXPECT_EQ(eu.icon, "FlagEU");
  EXPECT_EQ(eu.ping->key(), "Ping_eu");
  EXPECT_FALSE(eu.ping->dontPersistent());
  const NetworkRegionData sa(CloudRegionCode::sa);
  EXPECT_EQ(sa.icon, "FlagUS");  // the atlas has no flag of its own for it
  const NetworkRegionData kr(CloudRegionCode::kr);
  EXPECT_FALSE(kr.name.has_value());
  EXPECT_FALSE(kr.icon.has_value());
  EXPECT_EQ(kr.ping->key(), "Ping_kr");
}

TEST_F(NetworkRegionsTest, PingSpriteSteps) {
  // Pairs sit on both sides of the limits at 100, 400 and 700: 99 still gives IconSign5, 100
  // already IconSign4. Negative pings share IconSign0 with 700.
  const std::vector<std::pair<int, std::string>> cases = {
      {-1, "IconSign0"},  {0, "IconSign5"},   {99, "IconSign5"},  {100, "IconSign4"}, {299, "IconSign3"},
      {399, "IconSign2"}, {400, "IconSign1"}, {699, "IconSign1"}, {700, "IconSign0"}, {-1000, "IconSign0"}};
  for (const auto& [ping, sprite] : cases)
    EXPECT_EQ(NetworkRegionData::ConvertPingToSprite(ping), sprite) << ping;
}

TEST_F(NetworkRegionsTest, TheServiceTransportFollowsTheCloudAccountsStoredProtocol) {
  NetworksManager::BindTransport();
  VECloud::protocol = std::make_unique<ConfigStringValue>("QRLProtocol", "TCP", true);
  // Storing TCP first makes the UDP in the title data a change of value.
  VECloud::protocol->Value("TCP");
  VECloud::HandleTitleData({{"Protocol1_1", "UDP"}});
  EXPECT_EQ(NetworksManager::service().Transport(), engine::RoomsTransport::Udp);
  VECloud::protocol->Value("TCP");
  NetworksManager::SetTransport(VECloud::protocol->Value());
  EXPECT_EQ(NetworksManager::service().Transport(), engine::RoomsTransport::Tcp);
  // TearDown does not reset VECloud, so the test does it itself.
  VECloud::Reset();
}

}  // namespace
