/*
 * Builds the fence's mesh and its contact from one set of horizontal links. Build takes the links
 * from the instance and GetContactBlockCharacter from the collider's map, but LinksTo decides in
 * both, so looks and collision change together. The post is unconditional; rails and slabs are
 * trimmed to the linked sides.
 */
#include "blocks/FenceBlock.h"

#include "blocks/CellBox.h"
#include "world/CharacterCollider.h"
#include "world/MeshBuilder.h"

const Box FenceBlock::MiddleBox = Box::CenterSize({0.5f, 0.5f, 0.5f}, {0.2f, 1.0f, 0.2f});
const Box FenceBlock::XBoxUpper = Box::CenterSize({0.5f, 0.75f, 0.5f}, {1.0f, 0.2f, 0.1f});
const Box FenceBlock::XBoxLower = Box::CenterSize({0.5f, 0.3f, 0.5f}, {1.0f, 0.2f, 0.1f});
const Box FenceBlock::ZBoxUpper = Box::CenterSize({0.5f, 0.75f, 0.5f}, {0.1f, 0.2f, 1.0f});
const Box FenceBlock::ZBoxLower = Box::CenterSize({0.5f, 0.3f, 0.5f}, {0.1f, 0.2f, 1.0f});
const Box FenceBlock::XBoxTwo = Box::CenterSize({0.5f, 0.5f, 0.5f}, {1.0f, 1.0f, 0.25f});
const Box FenceBlock::ZBoxTwo = Box::CenterSize({0.5f, 0.5f, 0.5f}, {0.25f, 1.0f, 1.0f});

DataBlock FenceBlock::CreateBlockData(uint8_t) const {
  return DataBlock(id, 0);
}

bool FenceBlock::LinksTo(const Block* neighbour) const {
  // A null neighbour is fine here: the cast gives null and IsLinkingCube then answers false.
  return dynamic_cast<const FenceBlock*>(neighbour) != nullptr ||
         IsLinkingCube(neighbour, BlockFamily::Plate);
}

void FenceBlock::Build(MeshBuilder& builder, BlockInstance& instance) const {
  const BlockMeta* meta = Variant(instance);
  if (meta == nullptr) return;
  const BlockLinks links = GetLinks(instance);
  auto add = [&](const Box& box) { builder.AddBox(box, instance.localPos, meta->material, meta->faces[0]); };
  add(MiddleBox);
  if (links.alongZ()) {
    add(links.TrimZ(ZBoxUpper));
    add(links.TrimZ(ZBoxLower));
  }
  if (links.alongX()) {
    add(links.TrimX(XBoxUpper));
    add(links.TrimX(XBoxLower));
  }
}

std::optional<Contact> FenceBlock::GetContactBlockCharacter(Vector3i cell, DataBlock,
                                                            const CharacterCollider& collider) const {
  const BlockLinks links = GetLinks(collider.mapData(), cell);
  // The post is tested even without links, so a lone fence still blocks; each linked axis can only
  // replace that contact through Contact::Max.
  std::optional<Contact> contact = CellBox::Touch(MiddleBox, cell, collider);
  if (links.alongZ()) contact = Contact::Max(contact, CellBox::Touch(links.TrimZ(ZBoxTwo), cell, collider));
  if (links.alongX()) contact = Contact::Max(contact, CellBox::Touch(links.TrimX(XBoxTwo), cell, collider));
  return contact;
}
