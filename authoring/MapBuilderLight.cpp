// The per-vertex light pass of the chunk builder.
#include <numeric>

#include "authoring/LightComputerUtils.h"
#include "authoring/MapBuilder.h"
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

// Reads a cell's light colour and whether it is see-through. The plain one asks the block types; the
// cached one looks see-through up in a table made once per chunk and reads both light maps with one
// index computation, which is what the light pass spends its time on.
struct PlainSampler {
  const MapData& map;
  void Sample(Vector3i p, Color32& light, bool& see) const {
    light = LightComputerUtils::GetBlockLight(map, p);
    see = map.GetBlock(p).IsAlpha();
  }
  Color32 Light(Vector3i p) const { return LightComputerUtils::GetBlockLight(map, p); }
};

class CachedSampler {
 public:
  explicit CachedSampler(const MapData& map_) : map(map_) {
    for (int id = 0; id < 256; ++id) alpha[id] = DataBlock(static_cast<uint8_t>(id), 0).IsAlpha();
  }
  void Sample(Vector3i p, Color32& light, bool& see) const {
    if (!WorldPosition::Check(p)) {
      light = {255, 255, 0, 0};
      see = true;
      return;
    }
    int ci = 0, li = 0;
    WorldPosition::ToChunkAndLocalIndex(p, ci, li);
    see = alpha[map.GetBlock(ci, li).blockId];
    light = LightAt(p, ci, li);
  }
  Color32 Light(Vector3i p) const {
    if (!WorldPosition::Check(p)) return {255, 255, 0, 0};
    int ci = 0, li = 0;
    WorldPosition::ToChunkAndLocalIndex(p, ci, li);
    return LightAt(p, ci, li);
  }

 private:
  Color32 LightAt(Vector3i p, int ci, int li) const {
    const int glow = map.glowLightmap.lightmap.GetLight(ci, li);
    const int sun = p.y >= map.sunLightmap.raymap.rays[SunRayMap::ToIndex(p.x, p.z)]
                        ? SunLightmap::FULL_LIGHT
                        : map.sunLightmap.lightmap.GetLight(ci, li);
    return {static_cast<uint8_t>(glow * 17), static_cast<uint8_t>(sun * 17), 0, 0};
  }

  const MapData& map;
  bool alpha[256];
};

template <class Sampler>
std::array<Color32, 4> FourCorners(const Sampler& sampler, const MapBuilder::NearByBlocks& cells,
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

template <class Sampler>
std::array<Color32, 9> NineSamples(const Sampler& sampler, const MapBuilder::NearByBlocks& cells) {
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
  return FourCorners(PlainSampler{map}, cells, light);
}

std::array<Color32, 9> MapBuilder::GetFaceLightFor9Vertices(const MapData& map, const NearByBlocks& cells) {
  return NineSamples(PlainSampler{map}, cells);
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
  const CachedSampler sampler(map);
  const Vector3i origin = Vector3i(chunkPos) * 16;
  std::size_t k = 0;
  for (const BlockTopology& run : topology) {
    const Vector3i p = origin + Vector3i(run.pos);
    const glm::vec3 cell(run.pos);
    const std::size_t end = k + run.count;
    const BlockTopologyType face = run.type;
    if (!IsFace(face) || (run.count != 4 && run.count != 6)) {
      const Color32 flat = sampler.Light(p);
      for (std::size_t i = k; i < end; ++i) colors[i] = flat;
      k = end;
      continue;
    }
    const NearByBlocks cells = GetNearByBlocks(p, face, true);
    bool nine = run.count == 6;
    for (std::size_t i = k; i < end && !nine; ++i) {
      const glm::vec3 v = vertices[i] - cell;
      nine = v.x == 0.5f || v.y == 0.5f || v.z == 0.5f;
    }
    if (nine) {
      const std::array<Color32, 9> samples = NineSamples(sampler, cells);
      for (std::size_t i = k; i < end; ++i) {
        const glm::vec3 v = vertices[i] - cell;
        colors[i] =
            IsCellCentre(v)
                ? GetAverageLight(BLACK, LightComputerUtils::GetBlockLight(map, cells[4] + FaceNormal(face)))
                : GetColorFrom9Colors(face, v, samples);
      }
    } else {
      std::array<Color32, 9> light{};
      const std::array<Color32, 4> corners = FourCorners(sampler, cells, light);
      for (std::size_t i = k; i < end; ++i)
        colors[i] = GetColorFrom4Colors(face, vertices[i] - cell, corners);
    }
    k = end;
  }
  return colors;
}
