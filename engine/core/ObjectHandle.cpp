/*
 * Keeps a table of slots that handles point into, so a handle can tell whether its object still
 * exists. Allocate fills a slot, Get compares generations and Release retires the slot for reuse.
 */
#include "engine/core/ObjectHandle.h"

#include <vector>

#include "engine/core/SceneObject.h"

namespace engine {
namespace {

struct Slot {
  SceneObject* object = nullptr;
  std::uint32_t generation = 1;
};

// Process-wide so that handles stay safe even across engine instances (tests make many).
struct SlotTable {
  std::vector<Slot> slots{Slot{}};  // slot 0 is never used
  std::vector<std::uint32_t> free;
};

SlotTable& Table() {
  static SlotTable table;
  return table;
}

}  // namespace

ObjectHandle::ObjectHandle(const SceneObject* object) {
  if (object != nullptr) *this = object->handle();
}

SceneObject* ObjectHandle::Get() const {
  if (slot_ == 0) return nullptr;
  const Slot& slot = Table().slots[slot_];
  return slot.generation == generation_ ? slot.object : nullptr;
}

ObjectHandle ObjectHandle::Allocate(SceneObject* object) {
  SlotTable& table = Table();
  std::uint32_t index;
  if (!table.free.empty()) {
    index = table.free.back();
    table.free.pop_back();
  } else {
    index = static_cast<std::uint32_t>(table.slots.size());
    table.slots.push_back(Slot{});
  }
  // Looked up by index, since push_back may have moved the slots.
  table.slots[index].object = object;
  ObjectHandle handle;
  handle.slot_ = index;
  handle.generation_ = table.slots[index].generation;
  return handle;
}

// Call once per Allocate: a second call would list the slot as free twice.
void ObjectHandle::Release(ObjectHandle handle) {
  if (handle.slot_ == 0) return;
  Slot& slot = Table().slots[handle.slot_];
  slot.object = nullptr;
  // Outdates handles to the old object: with slot 3 at generation 1, the next object there gets 2,
  // and a handle still holding 1 reads as null.
  ++slot.generation;
  Table().free.push_back(handle.slot_);
}

}  // namespace engine
