// One game frame on the master of a full room: 24 players (the local player and 23 proxies whose owners'
// state messages arrive every 0.2 s with shots to replay), the match map Silo shown, the 4,096 pooled
// renderer instances of the start-up, on the null graphics device with silent sound. Per frame: the
// engine step (players, proxies, replayed shots, bullets, effects), the scene's draw calls, the master's
// win test every 0.1 s and its relay every 0.2 s: the proxies' messages decoded and applied, the batch
// encoded. The owners' own encoding of their messages is counted too (a small overestimate).
// Run: ./bench/run match_frame
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/cloud/AccountTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/SceneRenderer.h"
#include "engine/tasks/Dispatcher.h"
#include "engine/ui/UIRenderer.h"
#include "frame/ObjectsPool.h"
#include "frame/cloud/VECloud.h"
#include "game/BaseLobby.h"
#include "game/GameStartup.h"
#include "match/MatchRound.h"
#include "match/ProjectLocalPlayer.h"
#include "network/NetworkMsgs.h"
#include "network/NetworkRoom.h"
#include "network/NetworksManager.h"
#include "players/PlayersManager.h"
#include "world/GameMapMeta.h"
#include "world/MapData.h"
#include "world/MapsManager.h"
#include "world/RendererInstance.h"

namespace {

constexpr float FRAME = 1.f / 60.f;
constexpr int PROXIES = 23;
constexpr int RELAY_FRAMES = 12;  // 0.2 s
constexpr int RULES_FRAMES = 6;   // 0.1 s
constexpr const char* MAP = "Silo";

struct Room {
  std::unique_ptr<engine::GraphicsDevice> device;
  std::unique_ptr<engine::UIRenderer> ui;
  std::unique_ptr<engine::Engine> engine;
  std::vector<std::string> ids;
  glm::vec3 spawn[2];
  float clock = 0.f;
  int frame = 0;
  bool ready = false;

  Room() {
    engine::AudioSystem::Init(engine::AudioBackend::Silent);
    VECloud::Configure(engine::AccountEndpoint("http://127.0.0.1:9"));  // no account server
    device = engine::CreateNullDevice();
    engine::SceneRenderer::Init(device.get());
    ui = std::make_unique<engine::UIRenderer>(*device);
    engine::SceneRenderer::AddOverlay([this](engine::GraphicsDevice&, int w, int h) { ui->Draw(w, h); });
    engine = std::make_unique<engine::Engine>();
    const char* data = std::getenv("VE_DATA_DIR");
    GameStartup::Install({data ? data : "", MAP, {}});
    for (int i = 0; i < 60 * 120 && !(MapsManager::activated && MapsManager::activated->meta->name == MAP);
         ++i)
      Step();
    if (!MapsManager::activated || MapsManager::activated->meta->name != MAP || !PlayersManager::localPlayer)
      return;
    NetworkRoomData room;
    room.id = "bench";
    room.name = "bench";
    room.map = MAP;
    room.mode = GameMode::Team;
    room.time = 15;
    room.capacity = 24;
    NetworkRoom::room = room;
    const auto* meta = dynamic_cast<const GameMapMeta*>(MapsManager::activated->meta);
    spawn[0] = glm::vec3(meta->realTeam1SpawnPos) + glm::vec3(0.5f, 0.f, 0.5f);
    spawn[1] = glm::vec3(meta->realTeam2SpawnPos) + glm::vec3(0.5f, 0.f, 0.5f);
    PlayerProject* local = PlayersManager::localPlayer;
    local->teamId(1);
    MatchRound::serverData().ResetServerData();
    if (ProjectLocalPlayer* player = ProjectLocalPlayer::instance()) {
      player->OnLocalPlayerBecomeActivated();
      player->ResetPlayerForNewGame();
    }
    local->status = PlayerStatus::Playing;
    for (int i = 0; i < PROXIES; ++i) {
      ids.push_back("proxy" + std::to_string(i));
      NetworkPlayerData data;
      data.nickName = "Proxy " + std::to_string(i);
      PlayersManager::OnPlayerConnected(ids.back(), data);
    }
    Relay();
    ready = PlayersManager::remotePlayers.size() == size_t(PROXIES);
  }

  void Step() {
    engine::Dispatcher::Pump();
    engine->Step(FRAME);
    engine::SceneRenderer::RenderFrame(1280, 720);
  }

  // The owners' messages of one interval: each proxy walks a circle round its team's spawn, fires two
  // rifle shots and sways once; the master batches them, relays, and applies each.
  void Relay() {
    clock += float(RELAY_FRAMES) * FRAME;
    NetworkMsgs batch;
    for (int i = 0; i < PROXIES; ++i) {
      NetworkMsg msg;
      msg.status = uint8_t(PlayerStatus::Playing);
      msg.teamId = 1 + (i + 1) % 2;
      const float a = clock * 0.8f + float(i);
      const glm::vec3 at = spawn[(i + 1) % 2] + glm::vec3(2.f * std::cos(a), 0.f, 2.f * std::sin(a));
      msg.positionX = at.x;
      msg.positionY = at.y;
      msg.positionZ = at.z;
      msg.headYaw = std::fmod(a * 57.3f, 360.f);
      msg.hp = 100.f;
      msg.weaponId = 6001;
      msg.lapsedTime = clock;
      msg.nickName = "Proxy " + std::to_string(i);
      for (int shot = 0; shot < 2; ++shot) {
        NetworkMsgAction action;
        action.time = clock + 0.1f * float(shot);
        NetworkMsgActionFireNormal fire;
        fire.posX = at.x;
        fire.posY = at.y + 1.5f;
        fire.posZ = at.z;
        fire.dirX = std::cos(a);
        fire.dirZ = std::sin(a);
        action.kind = fire;
        msg.actions.push_back(action);
      }
      NetworkMsgAction sway;
      sway.time = clock + 0.05f;
      sway.kind = NetworkMsgActionSway{};
      msg.actions.push_back(sway);
      batch.allMsgs.emplace_back(ids[size_t(i)],
                                 std::vector<NetworkMsgBytes>{{NetworksManager::SerializeNetworkData(msg)}});
    }
    const std::vector<uint8_t> relayed = NetworksManager::SerializeNetworkData(batch);
    const std::optional<NetworkMsgs> received = NetworksManager::DeSerializeNetworkData<NetworkMsgs>(relayed);
    if (!received) return;
    for (const auto& [identify, messages] : received->allMsgs)
      for (const NetworkMsgBytes& bytes : messages)
        if (bytes.bytes)
          if (auto msg = NetworksManager::DeSerializeNetworkData<NetworkMsg>(*bytes.bytes))
            PlayersManager::OnPlayerMessage(identify, *msg);
  }

  void Frame() {
    ++frame;
    if (frame % RELAY_FRAMES == 0) Relay();
    if (frame % RULES_FRAMES == 0) benchmark::DoNotOptimize(MatchRound::serverData().UpdateServerLogic());
    Step();
  }
};

Room& TheRoom() {
  static Room room;
  return room;
}

void BM_MasterFrame24Players(benchmark::State& state) {
  Room& room = TheRoom();
  if (!room.ready) {
    state.SkipWithError("the start-up did not reach the match map with 23 proxies");
    return;
  }
  for (int i = 0; i < 120; ++i) room.Frame();  // the proxies have come into view and fire
  for (auto _ : state) room.Frame();
  state.counters["proxies"] = double(PlayersManager::remotePlayers.size());
  engine::SceneObject* persistent = engine::SceneObject::FindRoot("Persistent");
  state.counters["renderers"] =
      persistent ? double(persistent->GetComponentsInChildren<RendererInstance>(true).size()) : 0.0;
}
BENCHMARK(BM_MasterFrame24Players)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
