#include "world/EmbedBlock.h"

#include "world/MeshBuilder.h"

void EmbedBlock::Build(MeshBuilder& builder, BlockInstance& instance) const {
  CubeBlock::Build(builder, instance);
  // A type without its inner variant draws the cube only rather than read past its variants.
  if (_blockMetas.size() < 2) return;
  const BlockMeta& inner = _blockMetas[1];
  const auto& normals = GetBlockNormals(instance.data);
  const auto& boxes = InnerBoxVertices();
  for (int i = 0; i < 6; ++i)
    AddFace(builder, instance, inner.material, normals[i], boxes[i], inner.faces[i]);
  builder.topology.emplace_back(instance.localPos, BlockTopologyType::Vertex, 24, true);
}
