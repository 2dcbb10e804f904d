#pragma once

#include <cstdint>

namespace engine {

class SceneObject;

// A weak, generation-checked reference to a scene object: reads as empty once the object is gone
// (destroyed at the end of a frame, or with its scene). Copyable, trivially cheap, never dangles.
class ObjectHandle {
 public:
  ObjectHandle() = default;
  explicit ObjectHandle(const SceneObject* object);

  SceneObject* Get() const;
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const ObjectHandle&) const = default;

 private:
  friend class SceneObject;
  static ObjectHandle Allocate(SceneObject* object);
  static void Release(ObjectHandle handle);

  std::uint32_t slot_ = 0;  // 0: empty
  std::uint32_t generation_ = 0;
};

}  // namespace engine
