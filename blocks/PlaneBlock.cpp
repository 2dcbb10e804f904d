/*
 * Turns a cell's neighbour links into up to two thin upright panels and uses them for both drawing
 * and contact. Both paths go through GetPanels, so what is drawn and what is touched stay the
 * same; the subclass supplies the full boxes and emits the faces.
 */
#include "blocks/PlaneBlock.h"

#include "blocks/CellBox.h"
#include "world/CharacterCollider.h"
#include "world/MeshBuilder.h"

const Box PlaneBlock::XAxisBox = Box::CenterSize({0.5f, 0.5f, 0.5f}, {1.0f, 1.0f, 0.125f});
const Box PlaneBlock::ZAxisBox = Box::CenterSize({0.5f, 0.5f, 0.5f}, {0.125f, 1.0f, 1.0f});

DataBlock PlaneBlock::CreateBlockData(uint8_t data) const {
  DataBlock cell(id, 0);
  cell.category(data);
  return cell;
}

bool PlaneBlock::LinksTo(const Block* neighbour) const {
  return dynamic_cast<const PlaneBlock*>(neighbour) != nullptr ||
         IsLinkingCube(neighbour, BlockFamily::SnowLayer);
}

PlaneBlock::Panels PlaneBlock::GetPanels(const BlockLinks& links) const {
  // With no links the untrimmed boxes are used, giving the full cross.
  if (links.none()) return {true, true, XBox(), ZBox()};
  return {links.alongX(), links.alongZ(), links.TrimX(XBox()), links.TrimZ(ZBox())};
}

void PlaneBlock::AddSide(MeshBuilder& builder, const BlockInstance& instance, const BlockMeta& meta,
                         const Box& box, int face, CubeSide side) {
  builder.AddBox(box, instance.localPos, meta.material, meta.faces[face], side);
}

void PlaneBlock::Build(MeshBuilder& builder, BlockInstance& instance) const {
  // The panels are a local copy because BuildPlane may change the boxes it is given.
  Panels p = GetPanels(GetLinks(instance));
  BuildPlane(builder, p.showXBox, p.xBox, p.showZBox, p.zBox, instance);
}

std::optional<Contact> PlaneBlock::GetContactBlockCharacter(Vector3i cell, DataBlock,
                                                            const CharacterCollider& collider) const {
  const Panels p = GetPanels(GetLinks(collider.mapData(), cell));
  std::optional<Contact> contact;
  if (p.showZBox) contact = CellBox::Touch(p.zBox, cell, collider);
  // Max merges both touches; the first is empty when the z panel is hidden or untouched.
  if (p.showXBox) contact = Contact::Max(contact, CellBox::Touch(p.xBox, cell, collider));
  return contact;
}
