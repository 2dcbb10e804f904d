/*
 * Builds the textured boxes of one character part and moves that part in the scene. Callers give
 * model values with y pointing down and angles in radians; corners, pivots and turns are converted
 * here, and the container node holds the scene values. Texture size, offset, mirror and double
 * side are read when addBox builds a mesh, so they must be set before it and do not change boxes
 * already added. Pivot and angles act on the container and may change every frame.
 */
#include "weapons/MobRenderer.h"

#include "engine/geometry/Rect.h"
#include "frame/ObjectsPool.h"
#include "weapons/MobBase.h"
#include "world/BoxBuilder.h"
#include "world/RendererInstance.h"

MobRenderer::MobRenderer(MobBase* mob, int offsetX, int offsetY)
    : _textureOffsetX(offsetX), _textureOffsetY(offsetY) {
  // The kind's skin size is only a starting value; setTextureSize can replace it before a box is
  // added.
  if (mob->meta != nullptr) {
    _textureWidth = mob->meta->skinWidth;
    _textureHeight = mob->meta->skinHeight;
  }
  // Pivot and angles move this node, so all boxes of the part turn together.
  container = TransformEx::CreateChild<VEComponent>(mob->firstChild(), "C");
  container->InitVEComponent();
}

RendererInstance* MobRenderer::addBox(float x, float y, float z, int w, int h, int d, float inflate) {
  // Model y is flipped: a leg with y = 0 and h = 12 spans -12 to 0, a head with y = -8 and h = 8
  // spans 0 to 8. Inflation moves the corners only; the texture regions keep the plain w, h and d.
  const glm::vec3 min = glm::vec3(x, -(float(h) + y), z) - glm::vec3(inflate);
  const glm::vec3 max = glm::vec3(x + float(w), -y, z + float(d)) + glm::vec3(inflate);

  const float tw = float(_textureWidth), th = float(_textureHeight);
  // Columns c0..c1 and rows r0..r1 (from the top of the skin) as a texture rectangle, v running upward.
  auto region = [&](int c0, int c1, int r0, int r1) {
    const float u0 = float(c0) / tw, u1 = float(c1) / tw;
    // Rows count down from the top but v runs up: on a skin 32 high, rows 8 to 16 become v 0.75
    // down to 0.5.
    const float vTop = 1.0f - float(r0) / th, vBottom = 1.0f - float(r1) / th;
    return engine::Rect(u0, vBottom, u1 - u0, vTop - vBottom);
  };
  const int ox = _textureOffsetX, oy = _textureOffsetY;
  // The box unfolds into a strip of side, back, side and front, with top and bottom above it. An 8
  // x 8 x 8 head at (0, 0) has its back in columns 8 to 16 and its front in 24 to 32, both in rows
  // 8 to 16.
  const engine::Rect front = region(ox + 2 * d + w, ox + 2 * d + 2 * w, oy + d, oy + d + h);
  const engine::Rect back = region(ox + d, ox + d + w, oy + d, oy + d + h);
  const engine::Rect sideA = region(ox, ox + d, oy + d, oy + d + h);
  const engine::Rect sideB = region(ox + d + w, ox + 2 * d + w, oy + d, oy + d + h);
  const engine::Rect top = region(ox + d, ox + d + w, oy, oy + d);
  const engine::Rect bottom = region(ox + d + w, ox + d + 2 * w, oy, oy + d);

  BoxBuilder builder(_doubleSide);
  builder.BuildBoxFace(min, max, front, _mirror, BoxSide::Front);
  builder.BuildBoxFace(min, max, back, _mirror, BoxSide::Back);
  // Mirroring also swaps which side gets which region, so a shared limb texture keeps its outer
  // side outside on both limbs.
  builder.BuildBoxFace(min, max, sideA, _mirror, _mirror ? BoxSide::Left : BoxSide::Right);
  builder.BuildBoxFace(min, max, sideB, _mirror, _mirror ? BoxSide::Right : BoxSide::Left);
  builder.BuildBoxFace(min, max, top, _mirror, BoxSide::Top);
  builder.BuildBoxFace(min, max, bottom, _mirror, BoxSide::Bottom);

  RendererInstance* instance = ObjectsPool<RendererInstance>::instance().Get(*container);
  instance->sharedMesh(std::shared_ptr<engine::Mesh>(builder.CreateMesh()));
  // The caller gets the box itself so that it can adjust it apart from the part, as the cape does
  // with its half turn.
  return instance;
}

MobRenderer& MobRenderer::setTextureSize(int width, int height) {
  _textureWidth = width;
  _textureHeight = height;
  return *this;
}

MobRenderer& MobRenderer::setTextureOffset(int x, int y) {
  _textureOffsetX = x;
  _textureOffsetY = y;
  return *this;
}

MobRenderer& MobRenderer::setMirror(bool value) {
  _mirror = value;
  return *this;
}

MobRenderer& MobRenderer::setDoubleSide(bool value) {
  _doubleSide = value;
  return *this;
}

void MobRenderer::setRotationPoint(float x, float y, float z) {
  container->localPosition({x, -y, z});
}

float MobRenderer::rotationPointX() const {
  return container->localPosition().x;
}
float MobRenderer::rotationPointY() const {
  // Negated again so callers read back the model value they set: 12 is stored as -12.
  return -container->localPosition().y;
}
float MobRenderer::rotationPointZ() const {
  return container->localPosition().z;
}

void MobRenderer::rotationPointX(float value) {
  glm::vec3 p = container->localPosition();
  p.x = value;
  container->localPosition(p);
}

void MobRenderer::rotationPointY(float value) {
  glm::vec3 p = container->localPosition();
  p.y = -value;
  container->localPosition(p);
}

void MobRenderer::rotationPointZ(float value) {
  glm::vec3 p = container->localPosition();
  p.z = value;
  container->localPosition(p);
}

void MobRenderer::rotateAngleX(float value) {
  // The radians are kept because the pose reads angles back and adds to them; all three axes are
  // applied together after any change.
  _rotateAngleRad.x = value;
  ApplyAngles();
}

void MobRenderer::rotateAngleY(float value) {
  _rotateAngleRad.y = value;
  ApplyAngles();
}

void MobRenderer::rotateAngleZ(float value) {
  _rotateAngleRad.z = value;
  ApplyAngles();
}

void MobRenderer::ApplyAngles() {
  // Model y points down, so the turns about x and z change sign in the scene.
  _rotateAngleDeg = glm::vec3(-_rotateAngleRad.x, _rotateAngleRad.y, -_rotateAngleRad.z) * RAD_TO_DEG;
  // This replaces the container's whole local rotation; an x angle of 0.5 rad arrives as about
  // -28.6 degrees.
  container->localEuler(_rotateAngleDeg);
}

std::vector<RendererInstance*> MobRenderer::boxes() const {
  return container->sceneObject()->GetComponentsInChildren<RendererInstance>(true);
}

void MobRenderer::sharedMaterial(const std::shared_ptr<engine::Material>& material) {
  for (RendererInstance* box : boxes()) box->sharedMaterial(material);
}

void MobRenderer::addChild(MobRenderer& child) {
  child.container->simpleParent(*container);
}

void MobRenderer::CopyFromMobRenderer(const MobRenderer& other) {
  // Only the node's position and rotation are copied, not the stored radians, so setting an angle
  // on the copy afterwards would rebuild its rotation from its own old values.
  container->localPosition(other.container->localPosition());
  container->localRotation(other.container->localRotation());
}

void MobRenderer::CopyToMobRenderer(MobRenderer& other) const {
  other.CopyFromMobRenderer(*this);
}

void MobRenderer::CopyToTransform(engine::Transform* target) const {
  target->SetLocalPosition(container->localPosition());
  target->SetLocalRotation(container->localRotation());
}
