#pragma once

#include <memory>
#include <string>

#include "engine/ui/UIAtlas.h"
#include "engine/ui/Widget.h"

namespace engine {

// A sprite of an atlas over the widget's rectangle: simple (stretched), sliced (the borders keep their
// size, the middle stretches) or filled (a part of it shown, horizontally, vertically or as a clockwise
// pie from the top).
class UISprite : public Widget {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillDirection { Horizontal, Vertical, Radial360 };

  const std::shared_ptr<UIAtlas>& atlas() const { return _atlas; }
  void SetAtlas(std::shared_ptr<UIAtlas> atlas) { _atlas = std::move(atlas); }
  const std::string& spriteName() const { return _spriteName; }
  void SetSpriteName(std::string name) { _spriteName = std::move(name); }
  // The atlas entry of the sprite name, or null.
  const UISpriteData* sprite() const { return _atlas ? _atlas->GetSprite(_spriteName) : nullptr; }

  Type type() const { return _type; }
  void SetType(Type type) { _type = type; }
  FillDirection fillDirection() const { return _fillDirection; }
  void SetFillDirection(FillDirection direction) { _fillDirection = direction; }
  float fillAmount() const { return _fillAmount; }
  void SetFillAmount(float amount);
  // Filled from the right (horizontal), the top (vertical), or counter-clockwise (radial).
  bool invert() const { return _invert; }
  void SetInvert(bool invert) { _invert = invert; }
  bool fillCenter() const { return _fillCenter; }
  void SetFillCenter(bool fill) { _fillCenter = fill; }

  const Texture2D* mainTexture() const override { return _atlas ? _atlas->texture() : nullptr; }
  void Fill(UIGeometry& geometry, float alpha) override;
  // The atlas size of the sprite with its padding.
  void MakePixelPerfect() override;

 private:
  void FillSimple(UIGeometry& geometry, const UISpriteData& sprite, const glm::vec4& color);
  void FillSliced(UIGeometry& geometry, const UISpriteData& sprite, const glm::vec4& color);
  void FillFilled(UIGeometry& geometry, const UISpriteData& sprite, const glm::vec4& color);

  std::shared_ptr<UIAtlas> _atlas;
  std::string _spriteName;
  Type _type = Type::Simple;
  FillDirection _fillDirection = FillDirection::Horizontal;
  float _fillAmount = 1.f;
  bool _invert = false;
  bool _fillCenter = true;
};

}  // namespace engine
