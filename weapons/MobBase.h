#pragma once

#include <glm/vec4.hpp>
#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "frame/VEComponent.h"
#include "weapons/MobMeta.h"
#include "weapons/MobRenderer.h"

// A box-model character: root "R" (turned half round about y, scaled to 1/16) with the parts under it,
// and its own copy of the skin material shared by all its boxes.
class MobBase : public VEComponent {
 public:
  // Set by the character pools before InitVEComponent; never changed.
  const MobMeta* meta = nullptr;
  engine::Transform* _root = nullptr;
  std::shared_ptr<engine::Material> _skinMaterial;

  void InitVEComponent() override;
  void CleanVEComponent() override;

  virtual std::shared_ptr<engine::Texture2D> skinTexture() const;
  virtual void skinTexture(std::shared_ptr<engine::Texture2D> value);
  glm::vec4 skinColor() const { return _skinMaterial->color; }
  void skinColor(const glm::vec4& value) { _skinMaterial->color = value; }

  static void setRotateAngle(MobRenderer& part, float x, float y, float z);

 protected:
  virtual void DoCreateMobRenderers() = 0;

  // A new part owned by this character, its pivot under the root.
  template <class R = MobRenderer>
  R* NewPart(int offsetX = 0, int offsetY = 0) {
    auto part = std::make_unique<R>(this, offsetX, offsetY);
    R* raw = part.get();
    _parts.push_back(std::move(part));
    return raw;
  }

 private:
  std::vector<std::unique_ptr<MobRenderer>> _parts;
};
