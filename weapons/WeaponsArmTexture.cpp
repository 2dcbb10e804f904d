// The texture of the first-person arms, taken from the player's skin.
#include "frame/HexColors.h"
#include "weapons/MobSkinsManager.h"
#include "weapons/WeaponsManager.h"

namespace {

constexpr std::string_view SKIN_COLOUR = "EDC28C";

engine::Color32 SkinColour() {
  const glm::vec4 c = HexColors::hexToColor(SKIN_COLOUR);
  // Adding 0.5 before the cast rounds to the nearest step instead of down.
  auto byte = [](float v) { return static_cast<uint8_t>(v * 255.0f + 0.5f); };
  return {byte(c.r), byte(c.g), byte(c.b), 255};
}

// Rows count from the bottom.
void FillRows(engine::Texture2D& texture, int rows) {
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < texture.width(); ++x) texture.SetPixel(x, y, SkinColour());
}

}  // namespace

std::shared_ptr<engine::Material> WeaponsManager::armSkinMaterial() {
  // Built once and then shared, so RefreshArmTexture can redraw the texture that users of the
  // material already hold.
  if (_armSkinMaterial) return _armSkinMaterial;
  _armSkinMaterial = MobSkinsManager::skinMaterial();
  auto texture = std::make_shared<engine::Texture2D>(64, 64);
  texture->filterMode = engine::FilterMode::Point;
  texture->wrapMode = engine::WrapMode::Clamp;
  FillRows(*texture, 11);
  texture->Apply();
  _armSkinMaterial->mainTexture = texture;
  return _armSkinMaterial;
}

void WeaponsManager::RefreshArmTexture(const engine::Texture2D* skin) {
  if (!skin || skin->width() <= 0 || skin->width() % 64 != 0) return;
  // b is how many pixels one unit of the 64-unit skin layout takes: a skin 128 wide gives b = 2,
  // so the arm is read from x = 80 and drawn 32 by 32.
  const int b = skin->width() / 64;
  const int fromX = 40 * b;
  // Rows count from the bottom, so a square skin holds this arm 32 units up, while the shorter
  // layout has it at row 0.
  const int fromY = skin->height() == skin->width() ? 32 * b : 0;
  auto& material = *armSkinMaterial();
  engine::Texture2D& arm = *material.mainTexture;
  if (arm.width() != 16 * b) {
    engine::Texture2D resized(16 * b, 16 * b);
    resized.filterMode = arm.filterMode;
    resized.wrapMode = arm.wrapMode;
    // Moves new pixels into the same texture object, so the material's pointer to it stays valid.
    arm = std::move(resized);
    FillRows(arm, 3 * b);
  }
  for (int y = 0; y < 12 * b; ++y)
    for (int x = 0; x < 16 * b; ++x) arm.SetPixel(x, 3 * b + y, skin->GetPixel(fromX + x, fromY + y));
  // The arm's lowest rows again at the top.
  for (int y = 0; y < b; ++y)
    for (int x = 0; x < 16 * b; ++x) arm.SetPixel(x, 15 * b + y, skin->GetPixel(fromX + x, fromY + y));
  arm.Apply();
}
