// CPU time the engine spends per frame to collect, cull and submit chunk-sized meshes (the GPU is left out:
// the null device takes the draws).
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneRenderer.h"

using namespace engine;

// Builds a static grid of chunk objects once, then times only SceneRenderer::RenderFrame; all
// objects share one mesh and one material, so the chunk count is what varies between runs.
static void BM_SceneFrame(benchmark::State& state) {
  const int chunks = int(state.range(0));
  Engine engine;
  auto device = CreateNullDevice();
  SceneRenderer::Init(device.get());
  auto mesh = std::make_shared<Mesh>();
  // Fills x first, then z, then y: i = 300 gives (12, 1, 2).
  for (int i = 0; i < 4000; ++i)
    mesh->vertices.push_back({float(i % 16), float(i / 256), float((i / 16) % 16)});
  mesh->subMeshCount(2);
  std::vector<uint32_t> triangles(6000);
  // The modulo keeps every index below the 4000 vertices.
  for (size_t i = 0; i < triangles.size(); ++i) triangles[i] = uint32_t(i % 4000);
  mesh->SetTriangles(triangles, 0);
  mesh->SetTriangles(triangles, 1);
  auto material = Material::Create("Atlas", ShaderKind::Diffuse);
  for (int i = 0; i < chunks; ++i) {
    SceneObject* object = SceneObject::Create("Chunk");
    // Rows of 32, spaced 16 apart: i = 33 lands at (16, 0, 16).
    object->transform().SetPosition(glm::vec3((i % 32) * 16, 0, (i / 32) * 16));
    object->AddComponent<MeshFilter>()->mesh = mesh;
    object->AddComponent<MeshRenderer>()->materials = {material, material};
  }
  SceneObject* eye = SceneObject::Create("Eye");
  eye->transform().SetPosition({256, 40, -20});
  // With 4096 chunks the rows reach z = 2032, well past this distance.
  eye->AddComponent<Camera>()->farClipPlane = 400.f;
  engine.Step(0.016f);
  for (auto _ : state) SceneRenderer::RenderFrame(1280, 720);
  state.counters["drawn"] = SceneRenderer::LastStats().renderersDrawn;
  // Counts every chunk in the scene, drawn or not.
  state.counters["chunks/s"] =
      benchmark::Counter(double(chunks) * double(state.iterations()), benchmark::Counter::kIsRate);
  // Must precede the return, which destroys the device that Init received as a raw pointer.
  SceneRenderer::Shutdown();
}
BENCHMARK(BM_SceneFrame)->Arg(256)->Arg(1024)->Arg(4096)->Unit(benchmark::kMicrosecond);
