#pragma once

#include "frame/VEComponent.h"

class MapData;
class RendererInstance;
struct PaintingInstance;
struct PaintingMeta;

// One picture on a wall: a child "P" drawing a single quad 1/64 in front of a wall face.
class Painting : public VEComponent {
 public:
  static constexpr const char* ERROR_TEXT = "Error create painting!";

  RendererInstance* _painting = nullptr;

  void InitVEComponent() override;
  void CleanVEComponent() override;
  void paintingVisible(bool value);
  bool paintingVisible() const;

  // Builds the panel of the motive at the placement; a normal other than the four wall normals is
  // logged and leaves the panel without a mesh.
  void SetPainting(const MapData& map, const PaintingMeta& meta, const PaintingInstance& instance);
};
