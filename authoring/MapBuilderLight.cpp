// The per-vertex light pass of the chunk builder.
#include <algorithm>
#include <bit>
#include <cstring>
#include <numeric>

#include "authoring/LightComputerUtils.h"
#include "authoring/MapBuilder.h"
#include "world/ChunkNeighbourhood.h"
#include "world/MapData.h"
#include "world/WorldPosition.h"

using engine::Color32;

namespace {

constexpr Color32 BLACK{0, 0, 0, 0};

// The in-face axes A (columns) and B (rows, row 0 at +B) of a face.
void FaceAxes(BlockTopologyType face, Vector3i& a, Vector3i& b) {
  switch (face) {
    case BlockTopologyType::FrontFace:
    case BlockTopologyType::BackFace:
      a = {1, 0, 0}, b = {0, 1, 0};
      return;
    case BlockTopologyType::RightFace:
    case BlockTopologyType::LeftFace:
      a = {0, 0, 1}, b = {0, 1, 0};
      return;
    default:
      a = {1, 0, 0}, b = {0, 0, 1};
      return;
  }
}

bool IsFace(BlockTopologyType type) {
  return static_cast<int>(type) <= static_cast<int>(BlockTopologyType::BottomFace);
}

// 0, 0.5 or 1 as a grid step 0..2; -1 for any other value.
int GridStep(float v) {
  if (v == 0.0f) return 0;
  if (v == 0.5f) return 1;
  if (v == 1.0f) return 2;
  return -1;
}

bool IsCellCentre(glm::vec3 v) {
  return v.x == 0.5f && v.y == 0.5f && v.z == 0.5f;
}

// Reads a cell's light colour and whether it is see-through through the map and the block types, sample by
// sample: the rules as GetFaceLightFor4Vertices and GetFaceLightFor9Vertices offer them.
struct PlainSampler {
  const MapData& map;
  void Sample(Vector3i p, Color32& light, bool& see) const {
    light = LightComputerUtils::GetBlockLight(map, p);
    see = map.GetBlock(p).IsAlpha();
  }
  Color32 Light(Vector3i p) const { return LightComputerUtils::GetBlockLight(map, p); }
};

// The light colour and see-through flag of the chunk's cells and of the layer around them, indexed like
// ChunkNeighbourhood and gathered in one pass per chunk. The faces of a chunk share most of their nine
// cells, and a read through the map costs a chunk lookup in the cells and in both light maps per sample,
// which is what the light pass spent its time on; gathered, a sample is one load.
class ChunkLightTable {
 public:
  ChunkLightTable(const MapData& map_, ChunkPosition chunk) : map(map_), origin(Vector3i(chunk) * 16) {
    std::array<bool, 256> alpha;
    ChunkNeighbourhood::FillSeeThrough(alpha);
    // Per axis the layer before the chunk (-1, local 15 of the chunk before), the chunk (0..15) and the
    // layer after it (16, local 0 of the chunk after): 27 boxes, each read from one chunk. The levels
    // are the stored ones first; the sun rays are laid over them afterwards, one look-up per column.
    static constexpr int FROM[3] = {-1, 0, 16}, TO[3] = {-1, 15, 16};
    for (int bz = 0; bz < 3; ++bz)
      for (int by = 0; by < 3; ++by)
        for (int bx = 0; bx < 3; ++bx) {
          const int cx = chunk.x + bx - 1, cy = chunk.y + by - 1, cz = chunk.z + bz - 1;
          if (!ChunkPosition::Check(cx, cy, cz)) {
            // Beyond the grid everything is empty and fully lit.
            for (int z = FROM[bz]; z <= TO[bz]; ++z)
              for (int y = FROM[by]; y <= TO[by]; ++y)
                for (int x = FROM[bx]; x <= TO[bx]; ++x) {
                  levels[ChunkNeighbourhood::Index(x, y, z)] = 15 | 15 << 4;
                  see[ChunkNeighbourhood::Index(x, y, z)] = true;
                }
            continue;
          }
          // Missing chunks and arrays read as their stand-ins: no test per cell.
          const int ci = ChunkPosition::ToIndex(cx, cy, cz);
          const Chunk* cells = map.grid.Get(ci);
          const CommonLightmap::ChunkArray* glow = map.glowLightmap.lightmap.GetChunk(ci);
          const CommonLightmap::ChunkArray* sun = map.sunLightmap.lightmap.GetChunk(ci);
          const auto& blocks = cells ? cells->blocks : EMPTY_CELLS;
          const auto& glowLevels = glow ? *glow : MISSING_LEVELS;
          const auto& sunLevels = sun ? *sun : MISSING_LEVELS;
          if (bx == 1) {
            // Whole rows of 16 cells: the chunk itself, and the layers above, below, before and behind.
            for (int z = FROM[bz]; z <= TO[bz]; ++z)
              for (int y = FROM[by]; y <= TO[by]; ++y)
                FillRow(blocks, glowLevels, sunLevels, alpha, LocalPosition::ToIndex(0, y & 15, z & 15),
                        ChunkNeighbourhood::Index(0, y, z));
            continue;
          }
          const int x = FROM[bx];
          for (int z = FROM[bz]; z <= TO[bz]; ++z)
            for (int y = FROM[by]; y <= TO[by]; ++y) {
              const int index = ChunkNeighbourhood::Index(x, y, z);
              const int li = LocalPosition::ToIndex(x & 15, y & 15, z & 15);
              levels[index] = static_cast<uint8_t>(CommonLightmap::Get(glowLevels, li) |
                                                   CommonLightmap::Get(sunLevels, li) << 4);
              see[index] = alpha[blocks[li].blockId];
            }
        }
    // Cells at or above their column's ray read full sun light. Columns beyond the grid are in boxes
    // already fully lit, and have no ray.
    for (int z = -1; z <= 16; ++z)
      for (int x = -1; x <= 16; ++x) {
        if (!SunRayMap::CheckColumn(origin.x + x, origin.z + z)) continue;
        const int ray = map.sunLightmap.raymap.rays[SunRayMap::ToIndex(origin.x + x, origin.z + z)];
        for (int y = std::max(ray - origin.y, -1); y <= 16; ++y)
          levels[ChunkNeighbourhood::Index(x, y, z)] |= 0xF0;
      }
  }

  // A light colour as red | green << 16: sums of up to four colours keep the two channels apart, so an
  // average is one addition per colour and a shift or division per channel. PACKED turns a levels byte
  // into that form.
  static constexpr std::array<int, 256> PACKED = [] {
    std::array<int, 256> packed{};
    for (int b = 0; b < 256; ++b) packed[b] = (b & 15) * 17 | (b >> 4) * 17 << 16;
    return packed;
  }();
  static constexpr Color32 Unpack(int red, int green) {
    return {static_cast<uint8_t>(red), static_cast<uint8_t>(green), 0, 0};
  }

  // By padded index.
  int Light(int index) const { return PACKED[levels[index]]; }
  bool IsSeeThrough(int index) const { return see[index]; }
  // Any world cell; those beyond the layer are read through the map.
  Color32 Light(Vector3i p) const {
    const Vector3i local = p - origin;
    const auto inside = [](int v) { return static_cast<unsigned>(v + 1) < 18u; };
    if (!inside(local.x) || !inside(local.y) || !inside(local.z))
      return LightComputerUtils::GetBlockLight(map, p);
    const int packed = Light(ChunkNeighbourhood::Index(local.x, local.y, local.z));
    return Unpack(packed & 0xFFFF, packed >> 16);
  }

 private:
  // A row of 16 cells from local index li (x 0) to padded index out: 8 bytes of each light array, whose
  // bytes hold two cells each (the even one in the low half), spread into one levels byte per cell eight
  // at a time in 64-bit words.
  void FillRow(const std::array<DataBlock, Chunk::ARRAY_SIZE>& blocks, const CommonLightmap::ChunkArray& glow,
               const CommonLightmap::ChunkArray& sun, const std::array<bool, 256>& alpha, int li, int out) {
    static_assert(std::endian::native == std::endian::little);
    constexpr uint64_t LOW = 0x0F0F0F0F0F0F0F0Full;
    uint64_t g, s;
    std::memcpy(&g, &glow[li >> 1], 8);
    std::memcpy(&s, &sun[li >> 1], 8);
    const uint64_t even = (g & LOW) | (s & LOW) << 4, odd = (g >> 4 & LOW) | (s & ~LOW);
    // Byte k of a 32-bit half to byte 2k of a 64-bit word.
    const auto spread = [](uint64_t v) {
      v = (v | v << 16) & 0x0000FFFF0000FFFFull;
      return (v | v << 8) & 0x00FF00FF00FF00FFull;
    };
    const uint64_t first = spread(even & 0xFFFFFFFFu) | spread(odd & 0xFFFFFFFFu) << 8;
    const uint64_t second = spread(even >> 32) | spread(odd >> 32) << 8;
    std::memcpy(&levels[out], &first, 8);
    std::memcpy(&levels[out + 8], &second, 8);
    ChunkNeighbourhood::SeeThroughRow(&blocks[li], alpha, &see[out]);
  }

  static constexpr std::array<DataBlock, Chunk::ARRAY_SIZE> EMPTY_CELLS{};
  static constexpr CommonLightmap::ChunkArray MISSING_LEVELS = [] {
    CommonLightmap::ChunkArray levels{};
    levels.fill(CommonLightmap::MISSING_LEVEL | CommonLightmap::MISSING_LEVEL << 4);
    return levels;
  }();

  const MapData& map;
  const Vector3i origin;
  // Glow level in the low half, sun level in the high half.
  std::array<uint8_t, ChunkNeighbourhood::SIZE> levels;
  std::array<bool, ChunkNeighbourhood::SIZE> see;
};

// The nine cells in front of each face type as steps from the centre cell (index 4) in ChunkNeighbourhood
// indexes, row 0 at +B, with the axes of FaceAxes.
constexpr std::array<std::array<int, 9>, 6> FACE_STEPS = [] {
  constexpr int X = ChunkNeighbourhood::DX, Y = ChunkNeighbourhood::DY, Z = ChunkNeighbourhood::DZ;
  constexpr int AXES[6][2] = {{X, Y}, {X, Y}, {Z, Y}, {Z, Y}, {X, Z}, {X, Z}};
  std::array<std::array<int, 9>, 6> steps{};
  for (int f = 0; f < 6; ++f)
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) steps[f][r * 3 + c] = (c - 1) * AXES[f][0] + (1 - r) * AXES[f][1];
  return steps;
}();

// The face light of FourCorners and NineSamples below from the table: the four corner colours (top left,
// top right, bottom left, bottom right) and the packed light of the edge and centre cells 1, 3, 4, 5, 7.
// Inlined into the run loop: out of line, its outputs went through memory, and the call and those stores
// cost about 4% of the instructions of a chunk's light pass.
[[gnu::always_inline]] inline void TableCorners(const ChunkLightTable& table, int centre,
                                                const std::array<int, 9>& steps,
                                                std::array<Color32, 4>& corners, std::array<int, 9>& light) {
  static constexpr int CORNERS[4][3] = {{0, 1, 3}, {2, 1, 5}, {6, 3, 7}, {8, 5, 7}};
  for (int i : {1, 3, 4, 5, 7}) light[i] = table.Light(centre + steps[i]);
  for (int j = 0; j < 4; ++j) {
    const auto [c, e1, e2] = CORNERS[j];
    const int edges = light[e1] + light[e2] + light[4];
    if (table.IsSeeThrough(centre + steps[e1]) || table.IsSeeThrough(centre + steps[e2])) {
      const int sum = edges + table.Light(centre + steps[c]);
      corners[j] = ChunkLightTable::Unpack(sum >> 2 & 0xFF, sum >> 18);
    } else {
      // Two solid edge cells hide the corner cell: the corner darkens.
      corners[j] = ChunkLightTable::Unpack((edges & 0xFFFF) / 3, (edges >> 16) / 3);
    }
  }
}

std::array<Color32, 9> TableNine(const ChunkLightTable& table, int centre, const std::array<int, 9>& steps) {
  std::array<Color32, 4> corners;
  std::array<int, 9> light{};
  TableCorners(table, centre, steps, corners, light);
  std::array<Color32, 9> out;
  out[0] = corners[0], out[2] = corners[1], out[6] = corners[2], out[8] = corners[3];
  for (int i : {1, 3, 5, 7}) {
    const int sum = light[i] + light[4];
    out[i] = ChunkLightTable::Unpack(sum >> 1 & 0xFF, sum >> 17);
  }
  out[4] = ChunkLightTable::Unpack(light[4] & 0xFFFF, light[4] >> 16);
  return out;
}

// The plain rules, sample by sample through the map.
std::array<Color32, 4> FourCorners(const PlainSampler& sampler, const MapBuilder::NearByBlocks& cells,
                                   std::array<Color32, 9>& light) {
  // Corner cell, then its two edge cells, per corner colour: top left, top right, bottom left, bottom right.
  static constexpr int CORNERS[4][3] = {{0, 1, 3}, {2, 1, 5}, {6, 3, 7}, {8, 5, 7}};
  std::array<bool, 9> see{};
  for (int i : {1, 3, 4, 5, 7}) sampler.Sample(cells[i], light[i], see[i]);
  std::array<Color32, 4> out;
  for (int j = 0; j < 4; ++j) {
    const auto [c, e1, e2] = CORNERS[j];
    // Two solid edge cells hide the corner cell: the corner darkens.
    out[j] = see[e1] || see[e2]
                 ? MapBuilder::GetAverageLight(sampler.Light(cells[c]), light[e1], light[e2], light[4])
                 : MapBuilder::GetAverageLight(light[e1], light[e2], light[4]);
  }
  return out;
}

std::array<Color32, 9> NineSamples(const PlainSampler& sampler, const MapBuilder::NearByBlocks& cells) {
  std::array<Color32, 9> light{};
  const std::array<Color32, 4> corners = FourCorners(sampler, cells, light);
  std::array<Color32, 9> out;
  out[0] = corners[0], out[2] = corners[1], out[6] = corners[2], out[8] = corners[3];
  for (int i : {1, 3, 5, 7}) out[i] = MapBuilder::GetAverageLight(light[i], light[4]);
  out[4] = light[4];
  return out;
}

}  // namespace

Vector3i MapBuilder::FaceNormal(BlockTopologyType face) {
  switch (face) {
    case BlockTopologyType::FrontFace:
      return {0, 0, 1};
    case BlockTopologyType::BackFace:
      return {0, 0, -1};
    case BlockTopologyType::RightFace:
      return {1, 0, 0};
    case BlockTopologyType::LeftFace:
      return {-1, 0, 0};
    case BlockTopologyType::TopFace:
      return {0, 1, 0};
    case BlockTopologyType::BottomFace:
      return {0, -1, 0};
    default:
      return {0, 0, 0};
  }
}

Color32 MapBuilder::GetAverageLight(Color32 a, Color32 b) {
  return {static_cast<uint8_t>((a.r + b.r) >> 1), static_cast<uint8_t>((a.g + b.g) >> 1), 0, 0};
}

Color32 MapBuilder::GetAverageLight(Color32 a, Color32 b, Color32 c) {
  return {static_cast<uint8_t>((a.r + b.r + c.r) / 3), static_cast<uint8_t>((a.g + b.g + c.g) / 3), 0, 0};
}

Color32 MapBuilder::GetAverageLight(Color32 a, Color32 b, Color32 c, Color32 d) {
  return {static_cast<uint8_t>((a.r + b.r + c.r + d.r) >> 2),
          static_cast<uint8_t>((a.g + b.g + c.g + d.g) >> 2), 0, 0};
}

Color32 MapBuilder::GetAverageLight(const std::vector<Color32>& colors) {
  if (colors.empty()) return BLACK;
  int r = 0, g = 0;
  for (const Color32& c : colors) r += c.r, g += c.g;
  const int n = static_cast<int>(colors.size());
  return {static_cast<uint8_t>(r / n), static_cast<uint8_t>(g / n), 0, 0};
}

MapBuilder::NearByBlocks MapBuilder::GetNearByBlocks(Vector3i pos, BlockTopologyType face,
                                                     bool isOnBlockFace) {
  Vector3i a, b;
  FaceAxes(face, a, b);
  const Vector3i base = isOnBlockFace ? pos + FaceNormal(face) : pos;
  NearByBlocks cells;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) cells[r * 3 + c] = base + (c - 1) * a + (1 - r) * b;
  return cells;
}

std::array<Color32, 4> MapBuilder::GetFaceLightFor4Vertices(const MapData& map, const NearByBlocks& cells) {
  std::array<Color32, 9> light{};
  PlainSampler sampler{map};
  return FourCorners(sampler, cells, light);
}

std::array<Color32, 9> MapBuilder::GetFaceLightFor9Vertices(const MapData& map, const NearByBlocks& cells) {
  PlainSampler sampler{map};
  return NineSamples(sampler, cells);
}

glm::vec2 MapBuilder::ProjectVertex(BlockTopologyType face, glm::vec3 v) {
  switch (face) {
    case BlockTopologyType::RightFace:
    case BlockTopologyType::LeftFace:
      return {v.z, v.y};
    case BlockTopologyType::TopFace:
    case BlockTopologyType::BottomFace:
      return {v.x, v.z};
    default:
      return {v.x, v.y};
  }
}

float MapBuilder::ProjectVertexDepth(BlockTopologyType face, glm::vec3 v) {
  switch (face) {
    case BlockTopologyType::RightFace:
    case BlockTopologyType::LeftFace:
      return v.x;
    case BlockTopologyType::TopFace:
    case BlockTopologyType::BottomFace:
      return v.y;
    default:
      return v.z;
  }
}

Color32 MapBuilder::GetColorFrom4Colors(BlockTopologyType face, glm::vec3 vertex,
                                        const std::array<Color32, 4>& colors) {
  const glm::vec2 p = ProjectVertex(face, vertex);
  if (p.x == 0.0f) return p.y == 0.0f ? colors[2] : colors[0];
  return p.y == 0.0f ? colors[3] : colors[1];
}

Color32 MapBuilder::GetColorFrom9Colors(BlockTopologyType face, glm::vec3 vertex,
                                        const std::array<Color32, 9>& colors) {
  if (IsCellCentre(vertex)) return BLACK;
  const glm::vec2 p = ProjectVertex(face, vertex);
  const int column = GridStep(p.x), row = GridStep(p.y);
  if (column < 0 || row < 0) return BLACK;
  return colors[(2 - row) * 3 + column];
}

std::optional<MapBuilder::Colors> MapBuilder::BuildChunkLight(const MapData& map, ChunkPosition chunkPos,
                                                              const std::vector<BlockTopology>& topology,
                                                              const std::vector<glm::vec3>& vertices) {
  // Every run is checked against the vertex list before a single colour is written.
  std::size_t covered = 0;
  for (const BlockTopology& run : topology) covered += run.count;
  if (covered > vertices.size()) return std::nullopt;

  Colors colors(vertices.size(), BLACK);
  const Vector3i origin = Vector3i(chunkPos) * 16;
  const ChunkLightTable table(map, chunkPos);
  std::size_t k = 0;
  for (const BlockTopology& run : topology) {
    const Vector3i p = origin + Vector3i(run.pos);
    const glm::vec3 cell(run.pos);
    const std::size_t end = k + run.count;
    const BlockTopologyType face = run.type;
    if (!IsFace(face) || (run.count != 4 && run.count != 6) || !run.pos.Check()) {
      const Color32 flat = table.Light(p);
      for (std::size_t i = k; i < end; ++i) colors[i] = flat;
      k = end;
      continue;
    }
    const int f = static_cast<int>(face);
    const int centre = ChunkNeighbourhood::Index(run.pos) + ChunkNeighbourhood::SIDE_STEP[f];
    // The run's vertices relative to the cell, once (a run here has 4 or 6).
    std::array<glm::vec3, 6> local;
    bool nine = run.count == 6;
    for (std::size_t i = 0; i < run.count; ++i) {
      const glm::vec3 v = vertices[k + i] - cell;
      local[i] = v;
      nine |= (v.x == 0.5f) | (v.y == 0.5f) | (v.z == 0.5f);
    }
    if (nine) {
      const std::array<Color32, 9> samples = TableNine(table, centre, FACE_STEPS[f]);
      for (std::size_t i = 0; i < run.count; ++i)
        colors[k + i] = IsCellCentre(local[i]) ? GetAverageLight(BLACK, table.Light(p + FaceNormal(face) * 2))
                                               : GetColorFrom9Colors(face, local[i], samples);
    } else {
      std::array<Color32, 4> corners;
      std::array<int, 9> light;
      TableCorners(table, centre, FACE_STEPS[f], corners, light);
      // GetColorFrom4Colors with the face's projection chosen once per run: top left 0, top right 1,
      // bottom left 2, bottom right 3.
      const int u = face == BlockTopologyType::RightFace || face == BlockTopologyType::LeftFace ? 2 : 0;
      const int w = face == BlockTopologyType::TopFace || face == BlockTopologyType::BottomFace ? 2 : 1;
      for (std::size_t i = 0; i < run.count; ++i)
        colors[k + i] = corners[(local[i][u] != 0.0f ? 1 : 0) + (local[i][w] == 0.0f ? 2 : 0)];
    }
    k = end;
  }
  return colors;
}
