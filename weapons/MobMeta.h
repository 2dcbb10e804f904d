#pragma once

#include <glm/vec3.hpp>
#include <string>

#include "engine/core/SceneObject.h"

class MobBase;

// The record of one character kind: its id, how to make one, the skin size its parts assume and the
// root's local position.
struct MobMeta {
  using Factory = MobBase* (*)(engine::SceneObject* object);

  std::string id;
  Factory type = nullptr;
  int skinWidth = 0;
  int skinHeight = 0;
  glm::vec3 adjustPosition{0.0f};

  MobMeta() = default;
  MobMeta(std::string id_, Factory type_, int width = 0, int height = 0)
      : id(std::move(id_)), type(type_), skinWidth(width), skinHeight(height) {}

  // Adds a T to the object.
  template <class T>
  static MobBase* Make(engine::SceneObject* object) {
    return object->AddComponent<T>();
  }
};
