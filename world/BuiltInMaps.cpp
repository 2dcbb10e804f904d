/*
 * Describes the built-in maps as literal data and hands them over as owned objects. Lobby and Hall
 * are plain WorldMapMeta objects, while the others are GameMapMeta objects, which also take two
 * spawn points. The painting rows are written in a compact form that Paintings expands into
 * instances with a wall normal.
 */
#include "world/BuiltInMaps.h"

#include "world/GameMapMeta.h"

namespace {

// Wall normals of the placements.
enum Facing { F, B, R, L };

// The facing is written out for each row because the position alone does not give the normal. The
// motive is a bare name that is not checked here, so a misspelt one passes through unchanged.
struct Placement {
  int x, y, z;
  const char* motive;
  Facing facing;
};

// The facing is used directly as the row number in NORMALS: F is 0 and gives (0, 0, 1), L is 3 and
// gives (-1, 0, 0). The enum and the table must keep the same order, and a new facing needs a new
// row. The instances keep the order of the rows.
std::vector<PaintingInstance> Paintings(std::initializer_list<Placement> rows) {
  static constexpr float NORMALS[4][3] = {{0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {-1, 0, 0}};
  std::vector<PaintingInstance> list;
  for (const Placement& p : rows) {
    const float* n = NORMALS[p.facing];
    list.emplace_back(p.x, p.y, p.z, p.motive, n[0], n[1], n[2]);
  }
  return list;
}

}  // namespace

// Most placements are pairs on one wall: a large picture over a wide, low one one cell below it.
std::vector<std::unique_ptr<WorldMapMeta>> BuiltInMaps::Create() {
  std::vector<std::unique_ptr<WorldMapMeta>> maps;

  // Lobby sets only a sound; its paintings stay as the constructor leaves them.
  auto lobby = std::make_unique<WorldMapMeta>("Lobby", 0, 0, 0, 83, 45, 62);
  lobby->ambienceSound = "Lobby Ambience";
  // The local pointer is null after the move, so each map has to be filled in before it is pushed.
  maps.push_back(std::move(lobby));

  auto hall = std::make_unique<WorldMapMeta>("Hall", 0, 0, 0, 56, 29, 70);
  hall->ambienceSound = "Hall Ambience";
  // All four hang on one wall, at z = 19 and height 7, in two groups whose members are 5 cells
  // apart: x = 16 and 21, then 36 and 41.
  hall->paintings = Paintings(
      {{21, 7, 19, "Match", F}, {16, 7, 19, "Wither", F}, {36, 7, 19, "Bust", F}, {41, 7, 19, "Void", F}});
  maps.push_back(std::move(hall));

  // The first two points are opposite corners of the bounds and the last two are the team spawns.
  // Here the spawns lie near opposite ends of the z axis, at 17 and 105, on the same height.
  auto sandStorm = std::make_unique<GameMapMeta>("SandStorm", Vector3i(0, 0, 0), Vector3i(76, 28, 120),
                                                 Vector3i(55, 7, 17), Vector3i(40, 7, 105));
  sandStorm->ambienceSound = "War Ambience";
  // The first eighteen rows form nine pairs, such as "Match" at height 9 over "Creebet" at height
  // 8 in the same column. The last seven stand alone. Moving a pair means editing both rows, since
  // nothing links them.
  sandStorm->paintings =
      Paintings({{55, 9, 11, "Match", F},     {55, 8, 11, "Creebet", F},  {21, 9, 40, "Bust", L},
                 {21, 8, 40, "Creebet", L},   {21, 9, 52, "Match", L},    {21, 8, 52, "Pool", L},
                 {58, 9, 44, "Match", R},     {58, 8, 44, "Maltrine", R}, {58, 9, 60, "Match", R},
                 {58, 8, 60, "Maltrine", R},  {21, 9, 70, "Bust", L},     {21, 8, 70, "Maltrine", L},
                 {58, 9, 76, "Bust", R},      {58, 8, 76, "Pool", R},     {21, 9, 88, "Bust", L},
                 {21, 8, 88, "Pool", L},      {58, 9, 92, "Bust", R},     {58, 8, 92, "Pool", R},
                 {62, 10, 100, "Bust", R},    {62, 10, 102, "Wither", R}, {17, 10, 98, "Fighters", L},
                 {17, 10, 104, "Pointer", L}, {62, 10, 30, "Kebab", R},   {30, 11, 31, "Sea", F},
                 {48, 11, 31, "Aztec", F}});
  maps.push_back(std::move(sandStorm));

  // The coordinates are negative, and the first corner is still the lower one on each axis: -866
  // is below -722, and -222 below -72. The box spans 144 by 26 by 150 between its corners. The
  // spawns differ in height, 85 against 89.
  auto dust = std::make_unique<GameMapMeta>("Dust", Vector3i(-866, 81, -222), Vector3i(-722, 107, -72),
                                            Vector3i(-770, 85, -114), Vector3i(-839, 89, -113));
  dust->ambienceSound = "Dust Ambience";
  // Two pairs are spaced wider than the rest: at x = -806 the heights are 90 and 88, and at x =
  // -850 they are 93 and 91. "Bust" and "Vossel" at x = -796 hang side by side, 2 cells apart in
  // z.
  dust->paintings = Paintings({{-835, 91, -106, "Match", B},
                               {-835, 90, -106, "Creebet", B},
                               {-820, 91, -106, "Bust", B},
                               {-820, 90, -106, "Creebet", B},
                               {-790, 90, -160, "Match", B},
                               {-790, 89, -160, "Maltrine", B},
                               {-796, 89, -145, "Bust", L},
                               {-796, 89, -143, "Vossel", L},
                               {-806, 90, -139, "Match", B},
                               {-806, 88, -139, "Maltrine", B},
                               {-760, 92, -180, "Bust", R},
                               {-760, 91, -180, "Maltrine", R},
                               {-850, 93, -150, "Match", L},
                               {-850, 91, -150, "Stage", L},
                               {-814, 83, -125, "Orrelbeck", F},
                               {-775, 88, -130, "Pointer", B}});
  maps.push_back(std::move(dust));

  // These bounds cross zero on x and z, so cell coordinates of either sign are valid in this map.
  // The spawns stand at heights 9 and 12.
  auto silo = std::make_unique<GameMapMeta>("Silo", Vector3i(-25, 0, -21), Vector3i(54, 21, 70),
                                            Vector3i(42, 9, 41), Vector3i(-3, 12, 53));
  // The same sound name as on Dust, so replacing that sound changes both maps.
  silo->ambienceSound = "Dust Ambience";
  // Rows at x = 49 use L and rows at x = -12 use R, while z = 60 uses F and z = -5 uses B.
  silo->paintings =
      Paintings({{49, 10, 33, "Match", L},     {49, 9, 33, "Creebet", L},    {49, 10, 25, "Bust", L},
                 {49, 9, 25, "Creebet", L},    {49, 10, 17, "Match", L},     {49, 9, 17, "Pool", L},
                 {49, 10, 9, "Match", L},      {49, 9, 9, "Maltrine", L},    {-12, 12, 20, "Match", R},
                 {-12, 11, 20, "Maltrine", R}, {49, 11, 45, "Fighters", L},  {-12, 12, 35, "Bust", R},
                 {-12, 11, 35, "Maltrine", R}, {-12, 13, 50, "Pigscene", R}, {10, 12, 60, "Bust", F},
                 {13, 12, 60, "Wither", F},    {25, 12, 60, "Bust", F},      {25, 11, 60, "Pool", F},
                 {10, 11, -5, "Bust", B},      {10, 10, -5, "Maltrine", B},  {30, 11, -5, "Bust", B},
                 {30, 10, -5, "Maltrine", B}});
  maps.push_back(std::move(silo));

  auto temple = std::make_unique<GameMapMeta>("Temple", Vector3i(-892, 67, -265), Vector3i(-728, 98, -71),
                                              Vector3i(-830, 79, -147), Vector3i(-767, 79, -183));
  temple->ambienceSound = "Rainforest Ambience";
  // Extra sounds tied to a position, beside the map-wide one. Both entries use the same sound name
  // at different points, so the name does not identify an entry. Both points lie inside the
  // bounds, at height 70, below the spawns at 79.
  temple->ambiencesMore = WorldMapMeta::Ambiences{{glm::vec3(-785, 70, -183), "Small Waterfall"},
                                                  {glm::vec3(-821, 70, -209), "Small Waterfall"}};
  // "Bust" and "Wither" at height 82 are neighbours, 3 cells apart in x, not an upper and lower
  // pair.
  temple->paintings = Paintings({{-830, 80, -153, "Match", F},
                                 {-830, 79, -153, "Creebet", F},
                                 {-815, 80, -153, "Bust", F},
                                 {-815, 79, -153, "Creebet", F},
                                 {-850, 81, -170, "Match", L},
                                 {-850, 80, -170, "Maltrine", L},
                                 {-850, 81, -185, "Match", L},
                                 {-850, 80, -185, "Maltrine", L},
                                 {-850, 81, -200, "Bust", L},
                                 {-850, 80, -200, "Maltrine", L},
                                 {-800, 82, -153, "Bust", F},
                                 {-797, 82, -153, "Wither", F},
                                 {-750, 81, -170, "Match", R},
                                 {-750, 80, -170, "Maltrine", R},
                                 {-750, 81, -190, "Bust", R},
                                 {-750, 80, -190, "Maltrine", R},
                                 {-850, 82, -215, "Fighters", L},
                                 {-750, 82, -210, "Pigscene", R}});
  maps.push_back(std::move(temple));

  // The box spans 105 by 34 by 92 between its corners, and both spawns stand at height 72.
  auto mirage = std::make_unique<GameMapMeta>("Mirage", Vector3i(81, 66, -244), Vector3i(186, 100, -152),
                                              Vector3i(133, 72, -229), Vector3i(169, 72, -174));
  mirage->ambienceSound = "Park Ambience";
  // "Fighters" appears twice on the wall at x = 175, at z = -170 and z = -165; motives may repeat
  // within a map.
  mirage->paintings = Paintings(
      {{136, 75, -236, "Match", F},    {136, 74, -236, "Creebet", F},  {150, 75, -236, "Bust", F},
       {150, 74, -236, "Creebet", F},  {120, 75, -200, "Bust", B},     {120, 74, -200, "Maltrine", B},
       {140, 75, -200, "Match", B},    {140, 74, -200, "Maltrine", B}, {160, 75, -200, "Match", B},
       {160, 74, -200, "Pool", B},     {125, 74, -214, "Pointer", B},  {100, 75, -190, "Bust", L},
       {100, 74, -190, "Pool", L},     {175, 75, -190, "Bust", R},     {175, 74, -190, "Pool", R},
       {137, 73, -214, "Pigscene", B}, {175, 76, -170, "Fighters", R}, {100, 76, -170, "Kebab", L},
       {131, 73, -214, "Wanderer", B}, {175, 76, -165, "Fighters", R}});
  maps.push_back(std::move(mirage));

  return maps;
}
