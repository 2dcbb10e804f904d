/*
 * Draws the chosen part of a texture as one quad, and nothing without a texture.
 */
#include "engine/ui/UITexture.h"

#include <cmath>

namespace engine {

void UITexture::Fill(UIGeometry& geometry, float alpha) {
  if (!_texture) return;
  const Rect r = localRect();
  geometry.AddQuad(r.min(), r.max(), _uvRect.min(), _uvRect.max(), DrawColor(alpha));
}

void UITexture::MakePixelPerfect() {
  if (!_texture) return;
  // A 256-pixel width with a uv width of 0.5 gives 128.
  SetDimensions(int(std::lround(float(_texture->width()) * _uvRect.width)),
                int(std::lround(float(_texture->height()) * _uvRect.height)));
}

}  // namespace engine
