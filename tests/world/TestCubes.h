#pragma once

#include "world/Box.h"
#include "world/CubeBlock.h"
#include "world/DirCubeBlock.h"
#include "world/EmbedBlock.h"
#include "world/PartialCubeBlock.h"

// Concrete cube types for the tests: each face rectangle i of variant v is (v, i, 1, 1), so a texture
// coordinate tells which variant and face drew it.
template <class Base>
class TestCube : public Base {
 public:
  explicit TestCube(uint8_t id_, BlockMaterial material = BlockMaterial::Diffuse, int variants = 2) {
    this->id = id_;
    for (int v = 0; v < variants; ++v) {
      BlockMeta meta(static_cast<uint8_t>(v), "variant");
      for (int i = 0; i < 6; ++i)
        meta.faces[i] = engine::Rect(static_cast<float>(v), static_cast<float>(i), 1, 1);
      meta.material = material;
      this->_blockMetas.push_back(meta);
    }
  }
  Block* InitBlock(const AtlasRectangles&) override { return this; }
};

using PlainCube = TestCube<CubeBlock>;
using PlainDirCube = TestCube<DirCubeBlock>;
using PlainPartialCube = TestCube<PartialCubeBlock>;

class PlainEmbed : public TestCube<EmbedBlock> {
 public:
  using TestCube<EmbedBlock>::TestCube;
  const Box::FaceVertices& InnerBoxVertices() const override {
    static const Box::FaceVertices inner = Box::CenterSize({0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}).vertices();
    return inner;
  }
};
