/*
 * Builds a wall from up to three boxes chosen by its links: a run along z, a run along x and a
 * post. Build draws them from the instance's links, while GetContactBlockCharacter finds the links
 * again from the collider's map; both apply the same HasPost and trim rules, so a change to one
 * must be made in the other.
 */
#include "blocks/WallBlock.h"

#include "blocks/CellBox.h"
#include "world/CharacterCollider.h"
#include "world/MeshBuilder.h"

const Box WallBlock::MiddleBox = Box::CenterSize({0.5f, 0.5f, 0.5f}, {0.5f, 1.0f, 0.5f});
// The runs rise from 0 to 0.8125, lower than the full-height post.
const Box WallBlock::XBox = Box::CenterSize({0.5f, 0.40625f, 0.5f}, {1.0f, 0.8125f, 0.375f});
const Box WallBlock::ZBox = Box::CenterSize({0.5f, 0.40625f, 0.5f}, {0.375f, 0.8125f, 1.0f});

// Front and back alone give no post; front, back and left give one, as does a wall with no links.
bool WallBlock::HasPost(const BlockLinks& l) {
  const bool straightZ = l.front && l.back && !l.alongX();
  const bool straightX = l.right && l.left && !l.alongZ();
  return !straightZ && !straightX;
}

DataBlock WallBlock::CreateBlockData(uint8_t data) const {
  DataBlock cell(id, 0);
  cell.category(data);
  return cell;
}

bool WallBlock::LinksTo(const Block* neighbour) const {
  return dynamic_cast<const WallBlock*>(neighbour) != nullptr || IsLinkingCube(neighbour, BlockFamily::Plate);
}

void WallBlock::Build(MeshBuilder& builder, BlockInstance& instance) const {
  const BlockMeta* meta = Variant(instance);
  if (meta == nullptr) return;
  const BlockLinks links = GetLinks(instance);
  auto add = [&](const Box& box) { builder.AddBox(box, instance.localPos, meta->material, meta->faces[0]); };
  if (links.alongZ()) add(links.TrimZ(ZBox));
  if (links.alongX()) add(links.TrimX(XBox));
  if (HasPost(links)) add(MiddleBox);
}

std::optional<Contact> WallBlock::GetContactBlockCharacter(Vector3i cell, DataBlock,
                                                           const CharacterCollider& collider) const {
  const BlockLinks links = GetLinks(collider.mapData(), cell);
  // Starts empty, so a character clear of the boxes gets no contact; otherwise Max merges the
  // results.
  std::optional<Contact> contact;
  if (HasPost(links)) contact = CellBox::Touch(MiddleBox, cell, collider);
  if (links.alongZ()) contact = Contact::Max(contact, CellBox::Touch(links.TrimZ(ZBox), cell, collider));
  if (links.alongX()) contact = Contact::Max(contact, CellBox::Touch(links.TrimX(XBox), cell, collider));
  return contact;
}
