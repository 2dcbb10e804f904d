#pragma once

#include <memory>

#include "engine/geometry/Rect.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Widget.h"

namespace engine {

// A whole texture (or the part its uv rectangle names, in 0..1 coordinates) over the widget's rectangle.
class UITexture : public Widget {
 public:
  const std::shared_ptr<Texture2D>& texture() const { return _texture; }
  void SetTexture(std::shared_ptr<Texture2D> texture) { _texture = std::move(texture); }
  const Rect& uvRect() const { return _uvRect; }
  void SetUvRect(const Rect& uv) { _uvRect = uv; }

  const Texture2D* mainTexture() const override { return _texture.get(); }
  void Fill(UIGeometry& geometry, float alpha) override;
  // The texture's size in pixels (times the uv rectangle's part).
  void MakePixelPerfect() override;

 private:
  std::shared_ptr<Texture2D> _texture;
  Rect _uvRect{0.f, 0.f, 1.f, 1.f};
};

}  // namespace engine
