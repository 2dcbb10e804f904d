/*
 * Tests MapsManager as the registry of map descriptions and built maps: what it registers, where
 * paintings stand, which maps count as playable, and how building, showing, hiding and discarding
 * a map change renderers, ambience and the activated map. Fakes for paintings and clouds record
 * the calls they get, and a silent audio backend lets the tests count playing sounds. A test first
 * writes the containers it needs, then calls Init, then builds maps by name through BuildMap.
 * MapsManager and AudioSystem are shared static state, which TearDown clears for the next test.
 */
#include <map>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/storage/FileBytes.h"
#include "frame/sound/VEAudioPlayer.h"
#include "tests/world/maps/MapsFixture.h"
#include "world/GameMapMeta.h"
#include "world/WorldEffects.h"

using engine::AudioSystem;

namespace {

// Runs a routine to its end and then sets the flag, which gives StepUntil something to wait for.
// The routine is taken by value so that it lives in the coroutine's own frame; done is only
// pointed to and must outlive the wait.
engine::Routine Then(engine::Routine routine, bool* done) {
  co_await routine;
  *done = true;
}

// Keeps the calls as text in the order they came, so one vector comparison checks which calls were
// made, for which map and in what order, and that there were no others. A create also notes the
// number of placements, as in "create Hall 4".
struct FakePaintings : IPaintings {
  std::vector<std::string> calls;
  void CreatePaintingsForMap(const MapData& map, const std::vector<PaintingInstance>& placements) override {
    calls.push_back("create " + map.meta->name + " " + std::to_string(placements.size()));
  }
  void ShowPaintingsForMap(const MapData& map) override { calls.push_back("show " + map.meta->name); }
  void HidePaintingsForMap(const MapData& map) override { calls.push_back("hide " + map.meta->name); }
  void DestroyPaintingsForMap(const MapData& map) override { calls.push_back("destroy " + map.meta->name); }
};

struct FakeClouds : IClouds {
  std::vector<std::pair<Vector3i, Vector3i>> boxes;
  void SetWorldDimensions(Vector3i minBlock, Vector3i maxBlock) override {
    boxes.emplace_back(minBlock, maxBlock);
  }
};

class MapRegistry : public MapsFixture {
 protected:
  void SetUp() override {
    MapsFixture::SetUp();
    // Audio comes up before the clips are added and the player is made, since both steps below
    // build on it.
    AudioSystem::Init(engine::AudioBackend::Silent);
    engine::AudioClip second;
    second.sampleRate = 8000;
    second.channels = 1;
    second.samples.assign(8000, 1000);
    // Holds the ambiences of the three maps that the tests build; a test that counts the sound of
    // another map has to add it here.
    for (const char* name : {"Lobby Ambience", "Hall Ambience", "War Ambience"})
      AudioSystem::AddItem(name, "Ambience", second);
    VEAudioPlayer::Reset();
    auto* sound = engine::SceneObject::Create("Sound")->AddComponent<VEAudioPlayer>();
    sound->InitVEComponent();
    persistent = engine::SceneObject::Create("Persistent");
  }
  // Takes things down in the reverse order of SetUp: the maps go first, while the player and the
  // audio system they may be using still exist, and the base fixture goes last.
  void TearDown() override {
    MapsManager::Reset();
    VEAudioPlayer::Reset();
    AudioSystem::Shutdown();
    MapsFixture::TearDown();
  }

  // Kept out of SetUp so that a test can first put containers and pictures on disk. The fakes are
  // hooked up before InitMapsManager runs, and the engine is stepped until its routine ends.
  void Init() {
    WorldEffects::paintings = &paintings;
    WorldEffects::clouds = &clouds;
    bool done = false;
    host->StartRoutine(Then(MapsManager::InitMapsManager(&persistent->transform()), &done));
    ASSERT_TRUE(StepUntil([&] { return done; }));
  }
  // A one-chunk container with a drawn chunk for a map of that name.
  void WriteSmallMap(const std::string& name) {
    const WorldMapMeta meta(name, Vector3i(0, 0, 0), Vector3i(63, 63, 63));
    // Three chunks, each with a renderer: the 3 expected from Visible and the 3 that a discarded
    // map returns to the pool come from here.
    WriteMap(meta, {.chunks = 3, .meshEvery = 1, .litEvery = 0, .quadsPerMesh = 2, .entities = false});
  }
  struct Build {
    std::vector<float> progress;
    std::optional<MapBuildResult> result;
  };
  // Runs one build until its result is in. The callbacks hold references to the local build, so
  // they must not be called after that.
  Build BuildMap(const std::string& name) {
    Build build;
    host->StartRoutine(MapsManager::BuildGameMap(
        name, [&build](float p) { build.progress.push_back(p); },
        [&build](MapBuildResult r) { build.result = r; }));
    StepUntil([&] { return build.result.has_value(); });
    return build;
  }
  static int Visible(const MapData& map) {
    int n = 0;
    for (const auto& chunk : map.grid.chunks)
      if (chunk && chunk->chunkRenderer && chunk->chunkRenderer->normalRenderer->isVisible()) ++n;
    return n;
  }

  FakePaintings paintings;
  FakeClouds clouds;
  engine::SceneObject* persistent = nullptr;
};

}  // namespace

TEST_F(MapRegistry, RegistersTheSevenDescriptionsWithDerivedBoundsAndTexts) {
  Init();
  struct Row {
    const char* name;
    bool game;
    Vector3i minBlock, maxBlock;
    // Both end blocks count: Dust runs from x -866 to -722, which is 144 + 1 = 145.
    int sizeX, sizeZ;
    const char* ambience;
    size_t paintings;
  };
  // The y bounds lie 3 below those in the given table of the placement test, and the minimum stops
  // at 0. Dust has 81 to 107 there and 78 to 104 here; Silo has 0 to 21 there and 0 to 18 here. x
  // and z are the same in both.
  const std::vector<Row> rows = {
      {"Lobby", false, {0, 0, 0}, {83, 42, 62}, 84, 63, "Lobby Ambience", 0},
      {"Hall", false, {0, 0, 0}, {56, 26, 70}, 57, 71, "Hall Ambience", 4},
      {"SandStorm", true, {0, 0, 0}, {76, 25, 120}, 77, 121, "War Ambience", 25},
      {"Dust", true, {-866, 78, -222}, {-722, 104, -72}, 145, 151, "Dust Ambience", 16},
      {"Silo", true, {-25, 0, -21}, {54, 18, 70}, 80, 92, "Dust Ambience", 22},
      {"Temple", true, {-892, 64, -265}, {-728, 95, -71}, 165, 195, "Rainforest Ambience", 18},
      {"Mirage", true, {81, 63, -244}, {186, 97, -152}, 106, 93, "Park Ambience", 20},
  };
  size_t total = 0;
  for (const Row& row : rows) {
    const WorldMapMeta* meta = MapsManager::GetGameMapMeta(row.name);
    ASSERT_NE(meta, nullptr) << row.name;
    EXPECT_EQ(dynamic_cast<const GameMapMeta*>(meta) != nullptr, row.game) << row.name;
    EXPECT_EQ(meta->minBlock, row.minBlock) << row.name;
    EXPECT_EQ(meta->maxBlock, row.maxBlock) << row.name;
    EXPECT_EQ(meta->description, "[FFAA55]Map Dimension: [55FF55]" + std::to_string(row.sizeX) + " m x " +
                                     std::to_string(row.sizeZ) + " m[-][-]")
        << row.name;
    EXPECT_EQ(meta->ambienceSound, row.ambience) << row.name;
    EXPECT_EQ(meta->paintings.size(), row.paintings) << row.name;
    EXPECT_EQ(meta->ambiencesMore.has_value(), std::string(row.name) == "Temple") << row.name;
    EXPECT_EQ(meta->icon != nullptr, row.game) << row.name << ": only the playable maps load an icon";
    total += meta->paintings.size();
  }
  // 4 + 25 + 16 + 22 + 18 + 20; the motive counts in the next test add up to the same 105.
  EXPECT_EQ(total, 105u);
  EXPECT_EQ(MapsManager::GetGameMapMeta("Silo")->minBlock.y, 0) << "raised to 0, not -3";
  const auto& dust = static_cast<const GameMapMeta&>(*MapsManager::GetGameMapMeta("Dust"));
  EXPECT_EQ(dust.team1SpawnPos, Vector3i(-770, 85, -114));
  EXPECT_EQ(dust.team2SpawnPos, Vector3i(-839, 89, -113));
  const auto& temple = *MapsManager::GetGameMapMeta("Temple");
  EXPECT_EQ(temple.ambiencesMore->size(), 2u);
  EXPECT_EQ((*temple.ambiencesMore)[1].first, glm::vec3(-821, 70, -209));
  EXPECT_EQ((*temple.ambiencesMore)[1].second, "Small Waterfall");
  // A name can be registered only once, so a second Hall is turned down with false.
  EXPECT_FALSE(MapsManager::RegisterMapMeta(std::make_unique<WorldMapMeta>("Hall", 0, 0, 0, 1, 1, 1)));
}

TEST_F(MapRegistry, PaintingPlacementsFollowTheCatalogueCountsFacingsAndTellingRows) {
  Init();
  const glm::vec3 F(0, 0, 1), B(0, 0, -1), R(1, 0, 0), L(-1, 0, 0);
  // Counts a map's paintings by the direction they face. A facing with no painting has no entry,
  // so Hall is just F, and a normal off the four directions lands under "?" and fails the
  // comparison.
  auto facings = [&](const char* name) {
    std::map<std::string, int> count;
    for (const PaintingInstance& p : MapsManager::GetGameMapMeta(name)->paintings)
      ++count[p.normal == F ? "F" : p.normal == B ? "B" : p.normal == R ? "R" : p.normal == L ? "L" : "?"];
    return count;
  };
  using Counts = std::map<std::string, int>;
  EXPECT_EQ(facings("Hall"), (Counts{{"F", 4}}));
  EXPECT_EQ(facings("SandStorm"), (Counts{{"F", 4}, {"L", 10}, {"R", 11}}));
  EXPECT_EQ(facings("Dust"), (Counts{{"B", 9}, {"L", 4}, {"R", 2}, {"F", 1}}));
  EXPECT_EQ(facings("Silo"), (Counts{{"L", 9}, {"R", 5}, {"F", 4}, {"B", 4}}));
  EXPECT_EQ(facings("Temple"), (Counts{{"F", 6}, {"L", 7}, {"R", 5}}));
  EXPECT_EQ(facings("Mirage"), (Counts{{"F", 4}, {"B", 9}, {"L", 3}, {"R", 4}}));

  Counts motives;
  for (WorldMapMeta* meta : {MapsManager::GetGameMapMeta("Hall"), MapsManager::GetGameMapMeta("SandStorm"),
                             MapsManager::GetGameMapMeta("Dust"), MapsManager::GetGameMapMeta("Silo"),
                             MapsManager::GetGameMapMeta("Temple"), MapsManager::GetGameMapMeta("Mirage")})
    for (const PaintingInstance& p : meta->paintings) ++motives[p.motive];
  EXPECT_EQ(motives, (Counts{{"Maltrine", 18},
                             {"Bust", 24},
                             {"Match", 20},
                             {"Creebet", 10},
                             {"Pool", 9},
                             {"Fighters", 5},
                             {"Wither", 4},
                             {"Pointer", 3},
                             {"Pigscene", 3},
                             {"Kebab", 2},
                             {"Void", 1},
                             {"Sea", 1},
                             {"Aztec", 1},
                             {"Stage", 1},
                             {"Wanderer", 1},
                             {"Vossel", 1},
                             {"Orrelbeck", 1}}));

  // Pins single rows by index, so the order of a map's placements is checked as well as their
  // content. A row reads x, y, z, motive, then the three parts of the normal.
  struct Telling {
    const char* map;
    size_t index;
    PaintingInstance row;
  };
  for (const Telling& t : std::vector<Telling>{
           {"Hall", 3, {41, 7, 19, "Void", 0, 0, 1}},
           {"SandStorm", 1, {55, 8, 11, "Creebet", 0, 0, 1}},
           {"SandStorm", 24, {48, 11, 31, "Aztec", 0, 0, 1}},
           {"Dust", 0, {-835, 91, -106, "Match", 0, 0, -1}},
           {"Dust", 9, {-806, 88, -139, "Maltrine", 0, 0, -1}},
           {"Dust", 7, {-796, 89, -143, "Vossel", -1, 0, 0}},
           {"Dust", 14, {-814, 83, -125, "Orrelbeck", 0, 0, 1}},
           {"Silo", 1, {49, 9, 33, "Creebet", -1, 0, 0}},
           {"Temple", 0, {-830, 80, -153, "Match", 0, 0, 1}},
           {"Mirage", 18, {131, 73, -214, "Wanderer", 0, 0, -1}},
       }) {
    EXPECT_EQ(MapsManager::GetGameMapMeta(t.map)->paintings.at(t.index), t.row) << t.map << " " << t.index;
  }
  // Every placement stands inside its map's given bounds.
  const std::map<std::string, std::pair<Vector3i, Vector3i>> given = {
      {"Hall", {{0, 0, 0}, {56, 29, 70}}},
      {"SandStorm", {{0, 0, 0}, {76, 28, 120}}},
      {"Dust", {{-866, 81, -222}, {-722, 107, -72}}},
      {"Silo", {{-25, 0, -21}, {54, 21, 70}}},
      {"Temple", {{-892, 67, -265}, {-728, 98, -71}}},
      {"Mirage", {{81, 66, -244}, {186, 100, -152}}}};
  for (const auto& [name, box] : given) {
    for (const PaintingInstance& p : MapsManager::GetGameMapMeta(name)->paintings) {
      for (int axis = 0; axis < 3; ++axis) {
        EXPECT_GE(p.position[axis], box.first[axis]) << name << " " << p.motive;
        EXPECT_LE(p.position[axis], box.second[axis]) << name << " " << p.motive;
      }
    }
  }
  // Pairs: a large picture directly over a wide, low one on the same wall.
  const auto& sand = MapsManager::GetGameMapMeta("SandStorm")->paintings;
  // Rows 0 to 17 are nine pairs, upper picture first. Row 1 is at 55, 8, 11, so row 0 must be at
  // 55, 9, 11 with the same normal.
  for (size_t i = 0; i < 18; i += 2) {
    EXPECT_EQ(sand[i].position - Vector3i(0, 1, 0), sand[i + 1].position) << i;
    EXPECT_EQ(sand[i].normal, sand[i + 1].normal) << i;
  }
}

TEST_F(MapRegistry, PlayableMapsNeedTheirContainerButNotTheirPicture) {
  for (const char* name : {"SandStorm", "Silo", "Temple", "Mirage", "Lobby"}) WriteSmallMap(name);
  // A width of 4 differs from the blank's 2, so the size shows which icon was loaded. JPEG is
  // lossy, so the colours can't be compared exactly.
  engine::Texture2D picture(4, 3, {200, 10, 10, 255});
  ASSERT_TRUE(
      engine::FileBytes::Write(dataDir.path() / "GameMaps" / "SandStorm" / "Icon.jpg", picture.EncodeJPG()));
  Init();
  std::vector<std::string> names;
  // Lobby has a container but isn't playable, and Dust is playable but has no container, so both
  // stay out of the list.
  for (WorldMapMeta* meta : MapsManager::GetAllGameMapMetas()) names.push_back(meta->name);
  EXPECT_EQ(names, (std::vector<std::string>{"SandStorm", "Silo", "Temple", "Mirage"}))
      << "Dust has no container";
  std::vector<std::pair<int, std::string>> visited;
  // Indexes are counted after that filter: with Dust gone, Mirage is number 3 and not 4.
  MapsManager::ExecuteForAllGameMaps([&](int i, WorldMapMeta& meta) { visited.emplace_back(i, meta.name); });
  EXPECT_EQ(visited.front(), (std::pair<int, std::string>{0, "SandStorm"}));
  EXPECT_EQ(visited.back(), (std::pair<int, std::string>{3, "Mirage"}));
  const auto& icon = *MapsManager::GetGameMapMeta("SandStorm")->icon;
  EXPECT_EQ(icon.width(), 4);
  EXPECT_EQ(icon.height(), 3);
  EXPECT_EQ(icon.wrapMode, engine::WrapMode::Clamp);
  EXPECT_EQ(icon.filterMode, engine::FilterMode::Point);
  EXPECT_EQ(MapsManager::GetGameMapMeta("Silo")->icon->width(), 2) << "a missing picture leaves the blank";
}

TEST_F(MapRegistry, BuildsMapsHiddenAndRefusesUnknownOrRepeatedOnes) {
  for (const char* name : {"Lobby", "Hall", "SandStorm"}) WriteSmallMap(name);
  Init();
  const Build lobby = BuildMap("Lobby");
  EXPECT_EQ(lobby.result, MapBuildResult::Built);
  MapData* map = MapsManager::GetGameMapData("Lobby");
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(lobby.progress.back(), 1.0f);
  EXPECT_EQ(Visible(*map), 0) << "a fresh map starts hidden";
  EXPECT_EQ(MapsManager::activated, nullptr);
  EXPECT_EQ(paintings.calls, (std::vector<std::string>{"hide Lobby"})) << "Lobby has no paintings";

  paintings.calls.clear();
  EXPECT_EQ(BuildMap("Hall").result, MapBuildResult::Built);
  EXPECT_EQ(paintings.calls, (std::vector<std::string>{"create Hall 4", "hide Hall"}));

  struct Refused {
    const char* name;
    MapBuildResult result;
    const char* line;
  };
  // Lobby is refused because it was built above. Mirage is registered but has no container in this
  // test, so its build gets as far as the read and fails there.
  for (const Refused& r :
       {Refused{"Lobby", MapBuildResult::AlreadyBuilt, "MapsManager: Map : Lobby already built."},
        Refused{"Nowhere", MapBuildResult::UnknownMap,
                "MapsManager: The meta of map: Nowhere doesn't exist."},
        Refused{"../Lobby", MapBuildResult::UnknownMap,
                "MapsManager: The meta of map: ../Lobby doesn't exist."},
        Refused{"Mirage", MapBuildResult::ReadFailed, "MapsManager: Need to serialize: Mirage"}}) {
    logLines.clear();
    const Build build = BuildMap(r.name);
    EXPECT_EQ(build.result, r.result) << r.name;
    // A refusal still gives one report of 1, so a caller that waits for progress to finish is not
    // left waiting.
    EXPECT_EQ(build.progress, (std::vector<float>{1.0f})) << r.name;
    EXPECT_TRUE(Logged(r.line)) << r.name;
  }
  EXPECT_EQ(MapsManager::GetGameMapData("Mirage"), nullptr);

  // The grid-coordinate fields come from the map's anchor.
  EXPECT_EQ(BuildMap("SandStorm").result, MapBuildResult::Built);
  const auto& sand = static_cast<const GameMapMeta&>(*MapsManager::GetGameMapMeta("SandStorm"));
  EXPECT_EQ(sand.realTeam1SpawnPos, Vector3i(55, 7, 17));
  EXPECT_EQ(sand.realMaxBlock, Vector3i(76, 25, 120));
}

TEST_F(MapRegistry, ShowingHidingAndDiscardingFollowTheRenderersAmbienceAndActivatedMap) {
  for (const char* name : {"Lobby", "Hall", "SandStorm"}) WriteSmallMap(name);
  Init();
  ASSERT_EQ(BuildMap("Lobby").result, MapBuildResult::Built);
  MapData* lobby = MapsManager::GetGameMapData("Lobby");
  MapsManager::ShowChunkRenderers(lobby);
  EXPECT_EQ(Visible(*lobby), 3);
  EXPECT_EQ(MapsManager::activated, lobby);
  EXPECT_EQ(AudioSystem::PlayingCount("Ambience"), 1);
  ASSERT_EQ(clouds.boxes.size(), 1u);
  // The box comes from the registered Lobby description and not from the 63, 63, 63 bounds that
  // WriteSmallMap used.
  EXPECT_EQ(clouds.boxes[0].second, Vector3i(83, 42, 62));

  // Building and hiding another map leaves the shown one, and its ambience, alone.
  ASSERT_EQ(BuildMap("Hall").result, MapBuildResult::Built);
  MapData* hall = MapsManager::GetGameMapData("Hall");
  EXPECT_EQ(AudioSystem::PlayingCount("Ambience"), 1) << "building a map never silences the shown one";
  // Hall was never shown, so hiding it must not clear activated or stop Lobby's sound, though both
  // maps play in the same Ambience group.
  MapsManager::HideChunkRenderers(hall);
  EXPECT_EQ(MapsManager::activated, lobby);
  EXPECT_EQ(AudioSystem::PlayingCount("Ambience"), 1) << "hiding stops only its own ambience";
  MapsManager::HideChunkRenderers(lobby);
  EXPECT_EQ(MapsManager::activated, nullptr);
  EXPECT_EQ(Visible(*lobby), 0);
  EXPECT_EQ(AudioSystem::PlayingCount("Ambience"), 0);

  // A match map is discarded with its renderers back in the pool, and can be built again.
  ASSERT_EQ(BuildMap("SandStorm").result, MapBuildResult::Built);
  MapData* sand = MapsManager::GetGameMapData("SandStorm");
  MapsManager::ShowChunkRenderers(sand);
  // Lobby and Hall still hold their renderers, so the test compares with the count before and not
  // with zero.
  const int before = ActiveInstances();
  paintings.calls.clear();
  // Discards the map while it is shown: activated is cleared, its sound stops, and the paintings
  // get a destroy with no hide before it. Don't use sand after this, as the registry no longer has
  // the map.
  MapsManager::DestroyChunkRenderers(sand);
  EXPECT_EQ(ActiveInstances(), before - 3);
  EXPECT_EQ(MapsManager::activated, nullptr);
  EXPECT_EQ(MapsManager::GetGameMapData("SandStorm"), nullptr);
  EXPECT_EQ(AudioSystem::PlayingCount("Ambience"), 0);
  EXPECT_EQ(paintings.calls, (std::vector<std::string>{"destroy SandStorm"}));
  // This would give AlreadyBuilt if the discard had left the map's data in the registry.
  EXPECT_EQ(BuildMap("SandStorm").result, MapBuildResult::Built);

  MapsManager::ShowChunkRenderers(nullptr);  // an unbuilt map does nothing
  MapsManager::HideChunkRenderers(nullptr);
  MapsManager::DestroyChunkRenderers(nullptr);
  EXPECT_EQ(MapsManager::activated, nullptr);
}
