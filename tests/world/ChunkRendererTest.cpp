/*
 * Tests how a chunk's renderer gets its mesh, materials and visibility, and how they are given up
 * again. Renderer instances come from a shared pool, which the fixture creates under a scene
 * object before a chunk is built and clears afterwards. Meshes are either owned by the instance or
 * shared with a map, and weak pointers and use counts show when one is really freed. Materials are
 * handled as byte indexes into a list whose order the fixture fixes. The last test works on its
 * own camera and checks the outline drawn round a box.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "frame/ObjectsPool.h"
#include "world/ChunkRenderer.h"
#include "world/MeshBuilder.h"
#include "world/RendererInstance.h"
#include "world/WireFrameDrawer.h"

using engine::Material;
using engine::Mesh;
using engine::ShaderKind;

namespace {

// The engine is a member, so it exists before SetUp() creates scene objects and is destroyed only
// after TearDown() has run.
class ChunkRenderers : public ::testing::Test {
 protected:
  void SetUp() override {
    // The pool is one shared object, so it is reset before being filled again; its instances
    // belong to the scene in which they were made.
    ObjectsPool<RendererInstance>::ResetInstance();
    auto* container = engine::SceneObject::Create("Renderers");
    ObjectsPool<RendererInstance>::instance().Create(&container->transform(), 4, 2);
    // The position in this list is the index that meshMaterials() reads and writes, so Water must
    // stay at 2 for the expectations below.
    for (auto [name, shader] : {std::pair{"Atlas", ShaderKind::Diffuse},
                                {"Atlas(Alpha)", ShaderKind::AlphaTest},
                                {"Water", ShaderKind::Water},
                                {"Atlas(Unlit)", ShaderKind::Unlit},
                                {"Fire", ShaderKind::Fire},
                                {"Portal", ShaderKind::Portal}})
      blockMaterials.push_back(Material::Create(name, shader));
  }
  // The pool is emptied here, while the engine member still exists.
  void TearDown() override { ObjectsPool<RendererInstance>::ResetInstance(); }

  static std::shared_ptr<Mesh> SomeMesh() {
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    // The submesh count is set before triangles are given to submesh 0.
    mesh->subMeshCount(1);
    mesh->SetTriangles({0, 1, 2}, 0);
    return mesh;
  }

  engine::Engine engine;
  ChunkRenderer::Materials blockMaterials;
};

}  // namespace

TEST_F(ChunkRenderers, StandAtTheirChunksFirstCellAndFollowTheHideTimeRule) {
  ChunkRenderer chunk(ChunkPosition(3, 1, 2));
  ASSERT_NE(chunk.normalRenderer, nullptr);
  // A chunk is 16 cells along each axis, so (3, 1, 2) starts at (48, 16, 32).
  EXPECT_EQ(chunk.normalRenderer->position(), glm::vec3(48, 16, 32));
  EXPECT_FLOAT_EQ(chunk.hideThisRendererTime(), 2.0f);
  EXPECT_TRUE(chunk.normalRenderer->isVisible());
  struct Step {
    float value;
    bool visible;
  };
  // The steps cover changes both ways, a repeated 0 and a negative time. The renderer shows only
  // while the value is above 0, whatever came before, and the getter returns even -1 unchanged.
  for (const Step& step : {Step{0, false}, Step{2, true}, Step{0, false}, Step{-1, false}, Step{0, false},
                           Step{0, false}, Step{0.5f, true}}) {
    chunk.hideThisRendererTime(step.value);
    EXPECT_EQ(chunk.normalRenderer->isVisible(), step.visible) << step.value;
    EXPECT_FLOAT_EQ(chunk.hideThisRendererTime(), step.value);
  }
}

TEST_F(ChunkRenderers, OwnedMeshesGoWithTheInstanceAndSharedOnesStay) {
  auto* instance = ObjectsPool<RendererInstance>::instance().Get();
  // A weak pointer watches the mesh without keeping it alive.
  std::weak_ptr<Mesh> owned;
  {
    auto mesh = SomeMesh();
    owned = mesh;
    // Moved in, so the test holds no reference of its own and the instance alone decides how long
    // the mesh lives.
    instance->mesh(std::move(mesh));
  }
  auto stored = SomeMesh();  // a map's mesh: the map keeps it
  instance->sharedMesh(stored);
  EXPECT_TRUE(owned.expired()) << "an owned mesh replaced by a shared one is freed";
  EXPECT_TRUE(instance->keepsMesh());
  instance->mesh(SomeMesh());
  // A count of 1 means the instance dropped its reference when it took another mesh, without
  // harming the stored one.
  EXPECT_EQ(stored.use_count(), 1) << "the shared mesh is only the map's again";
  EXPECT_FALSE(instance->keepsMesh());
  instance->sharedMaterial(blockMaterials[0]);
  // Hidden and given a material before the release, so the checks below can tell a real reset from
  // values that never changed.
  instance->isVisible(false);

  // Back in the pool the instance holds nothing, and comes out again visible and empty.
  ObjectsPool<RendererInstance>::instance().Release(instance);
  // The instance can still be read after its release, because the pool keeps the object and only
  // clears what it held.
  EXPECT_EQ(instance->mesh(), nullptr);
  EXPECT_TRUE(instance->sharedMaterials().empty());
  EXPECT_TRUE(instance->isVisible());
  EXPECT_FALSE(instance->colors({engine::Color32{1, 2, 3, 4}})) << "no mesh, no colours";
}

TEST_F(ChunkRenderers, MaterialIndicesMapToTheBlockMaterialsAndBadOnesDrawNothing) {
  ChunkRenderer chunk(ChunkPosition(0, 0, 0), SomeMesh());
  chunk.normalRenderer->sharedMaterials({blockMaterials[0], blockMaterials[2]});
  // Each material is looked up in the list and reported by its position: the first and third
  // entries give 0 and 2.
  EXPECT_EQ(chunk.meshMaterials(blockMaterials), (std::vector<uint8_t>{0, 2}));
  chunk.meshMaterials({1, 3}, blockMaterials);
  EXPECT_EQ(chunk.normalRenderer->sharedMaterials()[0], blockMaterials[1]);
  EXPECT_EQ(chunk.normalRenderer->sharedMaterials()[1], blockMaterials[3]);
  // Bytes from a file may be anything: an index past the list is no material, never a read past it.
  chunk.meshMaterials({7, 255}, blockMaterials);
  EXPECT_EQ(chunk.normalRenderer->sharedMaterials()[0], nullptr);
  // An empty material slot is written back as 255, so the earlier 7 does not survive a round trip.
  EXPECT_EQ(chunk.meshMaterials(blockMaterials), (std::vector<uint8_t>{255, 255}));
}

TEST_F(ChunkRenderers, BuiltChunksTakeTheBuildersMeshMaterialsAndLightAndRecyclingDropsThem) {
  MeshBuilder builder;
  const std::vector<glm::vec3> quad = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
  builder.AddFaceIndices(BlockMaterial::Water);  // indices first, then the face's vertices
  builder.AddVertices(quad, glm::vec3(0));
  builder.AddFaceNormal(glm::vec3(0, 0, -1));
  builder.AddTexCoords(engine::Rect(0, 0, 1, 1));
  // Sized from the vertices already added, so this has to follow AddVertices: the mesh needs one
  // colour for each vertex.
  builder.colors.assign(builder.vertices.size(), engine::Color32{255, 17, 0, 255});
  ChunkRenderer chunk(ChunkPosition(1, 0, 0), builder, blockMaterials);
  ASSERT_NE(chunk.normalRenderer->mesh(), nullptr);
  EXPECT_FALSE(chunk.normalRenderer->keepsMesh()) << "a rebuild frees the mesh it replaces";
  // Only the Water group was filled, so the chunk gets a single material, index 2, and none for
  // the unused groups.
  EXPECT_EQ(chunk.meshMaterials(blockMaterials), (std::vector<uint8_t>{2}));
  EXPECT_EQ(chunk.normalRenderer->mesh()->colors, builder.colors);
  EXPECT_EQ(chunk.topology.size(), builder.topology.size());

  std::weak_ptr<Mesh> mesh = chunk.normalRenderer->mesh();
  // Both flags are raised first; otherwise finding them false after recycling would prove nothing.
  chunk.isDirty = chunk.isLightDirty = true;
  // Recycling gives the renderer back and clears the pointer to it, so normalRenderer must not be
  // used afterwards.
  chunk.RecyleChunkRenderer();
  EXPECT_TRUE(mesh.expired());
  EXPECT_EQ(chunk.normalRenderer, nullptr);
  EXPECT_FALSE(chunk.isDirty || chunk.isLightDirty);
  EXPECT_TRUE(chunk.topology.empty());
}

TEST(WireFrameDrawer, OutlinesExactlyOneQueuedBox) {
  engine::Engine engine;
  auto* cameraObject = engine::SceneObject::Create("MainCamera");
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  auto* drawer = cameraObject->AddComponent<WireFrameDrawer>();
  // Called by hand, because this test never runs an engine frame.
  drawer->InitVEComponent();

  // The second argument is half the box's size: 10.5 - 0.501 = 9.999 and 30.5 + 0.501 = 31.001,
  // slightly outside the unit cell.
  WireFrameDrawer::DrawCube({10.5f, 20.5f, 30.5f}, glm::vec3(0.501f));
  ASSERT_EQ(drawer->vertexes().size(), 8u);
  EXPECT_NEAR(drawer->vertexes()[0].x, 9.999f, 1e-4f);
  EXPECT_NEAR(drawer->vertexes()[6].z, 31.001f, 1e-4f);
  std::vector<engine::LineBatch> lines;
  drawer->OnPostRender(*camera, lines);
  ASSERT_EQ(lines.size(), 1u);
  // Each edge is a separate pair of end points, so 12 edges give 24 points.
  EXPECT_EQ(lines[0].points.size(), 24u) << "twelve edges";

  WireFrameDrawer::DrawCube({0, 0, 0}, glm::vec3(1));  // a second cube without clearing: nothing is drawn
  lines.clear();
  drawer->OnPostRender(*camera, lines);
  EXPECT_TRUE(lines.empty());
  // Without clearing, the corners queued earlier would still come first and index 2 would not
  // belong to the new box.
  WireFrameDrawer::ClearCube();
  WireFrameDrawer::DrawBox({0, 0, 0}, {1, 0, 0}, {0, 2, 0}, {0, 0, 3});
  // Corner 2 is the origin plus the first two edge vectors minus the third, so depth runs against
  // the vector passed in.
  EXPECT_EQ(drawer->vertexes()[2], glm::vec3(1, 2, -3));
}
