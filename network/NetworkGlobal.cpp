/*
 * Keeps the list of selectable regions and refreshes their pings in two steps, addresses first and
 * measurements second. The refresh coroutine sends a request and then polls a static flag, while
 * Update pumps the service whose callbacks store the answer and raise that flag. Without the
 * pumping, its waits would not end.
 */
#include "network/NetworkGlobal.h"

#include "engine/core/Wait.h"
#include "network/NetworkLobby.h"
#include "network/NetworksManager.h"

void NetworkGlobal::InitNetworkGlobal() {
  // Destroys the previous region objects, so pointers obtained from FindRegion before this call
  // dangle.
  validRegions.clear();
  const auto& enabled = NetworksManager::settings.enabledRegions;
  for (int i = 0; i < CLOUD_REGION_CODE_COUNT; ++i) {
    const auto code = static_cast<CloudRegionCode>(i);
    if (code == CloudRegionCode::none || enabled.empty()) continue;
    if (enabled.count(std::string(CloudRegionText(code))) == 0) continue;
    validRegions.push_back(std::make_unique<NetworkRegionData>(code));
  }
}

NetworkRegionData* NetworkGlobal::FindRegion(CloudRegionCode code) {
  for (const auto& region : validRegions) {
    if (region->region == code) return region.get();
  }
  return nullptr;
}

// The text "none" does convert to a code, but that code is never listed, so it gives null just as
// an unknown text does.
NetworkRegionData* NetworkGlobal::FindRegion(const std::string& text) {
  const auto code = CloudRegionFromText(text);
  return code ? FindRegion(*code) : nullptr;
}

bool NetworkGlobal::FetchRegionEntries() {
  auto& service = NetworksManager::service();
  const auto& settings = NetworksManager::settings;
  const uint16_t port = service.Transport() == engine::RoomsTransport::Udp ? settings.directoryUdpPort
                                                                           : settings.directoryTcpPort;
  // Lowered before the request goes out, so the answer of an earlier refresh cannot satisfy the
  // new wait.
  _regionsAnswered = false;
  return service.FetchRegions(settings.directoryHost, port);
}

void NetworkGlobal::Update() {
  NetworksManager::service().Pump();
}

void NetworkGlobal::OnRegions(const std::vector<engine::rooms::RegionEntry>& regions) {
  NetworksManager::regionEntries = regions;
  _regionsAnswered = true;
}

void NetworkGlobal::OnPings(const std::map<std::string, int>& pings) {
  _pings = pings;
  _pingsAnswered = true;
}

engine::Routine NetworkGlobal::DoRefreshServerPings() {
  const NetworkFrontEnd& frontEnd = NetworksManager::frontEnd;
  for (const auto& region : validRegions) {
    // A region missing from the results keeps this -1.
    region->ping->Value(-1);
    NetworkFrontEnd::Call(frontEnd.refreshRegionPing, *region);
  }
  // The directory names every region's address; each one is then measured directly. Both answers
  // come within the service's own time-outs, so these waits are bounded.
  auto& service = NetworksManager::service();
  if (!FetchRegionEntries()) {
    NetworkFrontEnd::Call(frontEnd.hideBlocking);
    co_return;
  }
  while (!_regionsAnswered) co_await engine::Wait::Seconds(0.1);

  _pingsAnswered = false;
  if (NetworksManager::regionEntries.empty() || !service.MeasurePings(NetworksManager::regionEntries)) {
    NetworkFrontEnd::Call(frontEnd.hideBlocking);
    co_return;
  }
  while (!_pingsAnswered) co_await engine::Wait::Seconds(0.1);

  for (const auto& [code, ms] : _pings) {
    // Measured regions that are not enabled have no object here and are passed over.
    NetworkRegionData* region = FindRegion(code);
    if (!region) continue;
    region->ping->Value(ms);
    NetworkFrontEnd::Call(frontEnd.refreshRegionPing, *region);
  }
  NetworkLobby::Disconnect();
  NetworkFrontEnd::Call(frontEnd.hideBlocking);
}
