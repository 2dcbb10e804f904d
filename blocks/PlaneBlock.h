#pragma once

#include "blocks/LinkedBlock.h"
#include "world/Box.h"

// Thin upright panels on the cell's centre lines that reach toward linked horizontal neighbours (panes and
// bars). This base decides the half-panels from the neighbours; the subclasses draw them. Links reach other
// panes and bars and cubes, plates included, but not snow layers. Face 0 dresses the broad faces, face 1
// the edges.
//
// An unlinked cell is drawn as a full cross of both panels, and it is touched as that same cross, so a
// character cannot walk through glass that is drawn.
class PlaneBlock : public LinkedBlock {
 public:
  using LinkedBlock::LinkedBlock;
  using LinkedBlock::Build;
  using LinkedBlock::GetContactBlockCharacter;

  // The panel along x (z 7/16..9/16) and the panel along z (x 7/16..9/16), each over the whole cell.
  static const Box XAxisBox, ZAxisBox;

  // The plain cell with category = the imported data (the colour of a stained pane).
  DataBlock CreateBlockData(uint8_t data) const override;
  void Build(MeshBuilder& builder, BlockInstance& instance) const override;
  std::optional<Contact> GetContactBlockCharacter(Vector3i cell, DataBlock data,
                                                  const CharacterCollider& collider) const override;
  bool LinksTo(const Block* neighbour) const override;

  // The two panels over the whole cell, as copies.
  virtual Box XBox() const = 0;
  virtual Box ZBox() const = 0;
  // Draws the panels whose flag is set; may change the boxes it is given.
  virtual void BuildPlane(MeshBuilder& builder, bool showXBox, Box& xBox, bool showZBox, Box& zBox,
                          const BlockInstance& instance) const = 0;

  // The panels a cell with these links shows: trimmed to the linked sides, or the full cross when none
  // links. The drawing and the contact share it.
  struct Panels {
    bool showXBox, showZBox;
    Box xBox, zBox;
  };
  Panels GetPanels(const BlockLinks& links) const;

 protected:
  // One side of a panel box, dressed with the variant's face rectangle `face`.
  static void AddSide(MeshBuilder& builder, const BlockInstance& instance, const BlockMeta& meta,
                      const Box& box, int face, CubeSide side);
};
