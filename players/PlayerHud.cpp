/*
 * Keeps a small model of a player's name tag (name, plate, team icon) and mirrors it onto screen
 * widgets. The setters change the model, then push all of it to the widgets in one step that does
 * nothing while the widget group is absent. A separate placement step projects the tag's world
 * point and sets the group's position, scale and visibility. The last visibility is remembered, so
 * that re-enabling the tag can show it before the next placement. The widgets hang under a shared
 * root, not under the player, so enabling, disabling and destroying must be passed on by hand.
 */
#include "players/PlayerHud.h"

#include <cmath>
#include <glm/trigonometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "frame/HexColors.h"
#include "frame/resources/VESharedResources.h"

namespace {

constexpr glm::vec4 SHADOW_COLOR(0.2f, 0.2f, 0.2f, 1.0f);

// The screen root every tag's widgets hang under, made on first use in the current engine.
engine::Transform* TagsRoot() {
  // Held by handle and checked on each call, so a destroyed root is replaced by a new one instead
  // of being used.
  static engine::ObjectHandle root;
  if (engine::SceneObject* object = root.Get(); object != nullptr && !object->isDestroyed())
    return &object->transform();
  engine::SceneObject* object = engine::SceneObject::Create("NameTags");
  engine::SceneObject::DontDestroyOnLoad(object);
  object->SetLayer(PlayerHud::TAGS_LAYER);
  object->AddComponent<engine::UIRoot>()->SetDepth(0);
  object->GetComponent<engine::UIRoot>()->SetTouchable(false);
  object->AddComponent<engine::UIPanel>()->SetDepth(0);
  root = engine::ObjectHandle(object);
  return &object->transform();
}

// The child takes its parent's layer, so the parent's layer must be set before widgets are made
// under it.
template <class T>
T* Widget(engine::Transform* parent, const char* name) {
  engine::SceneObject* object = engine::SceneObject::Create(name, parent);
  object->SetLayer(parent->sceneObject()->layer());
  return object->AddComponent<T>();
}

}  // namespace

// Resets the model to its defaults, so a name or team set earlier is lost; set them after this
// call.
void PlayerHud::InitVEComponent() {
  VEComponent::InitVEComponent();
  scale(glm::vec3(SCALE));
  _background = {"SquarBlack", true, glm::vec2(0.0f)};
  _label = {};
  _teamId = {"IconTavor", true, glm::vec2(0.0f)};

  engine::SceneObject* group = engine::SceneObject::Create("Tag", TagsRoot());
  group->SetLayer(TAGS_LAYER);
  _group = engine::ObjectHandle(group);
  engine::Transform* at = &group->transform();
  _plate = Widget<engine::UISprite>(at, "S");
  _plate->SetAtlas(VESharedResources::uiAtlas());
  _plate->SetSpriteName(_background.spriteName);
  _plate->SetType(engine::UISprite::Type::Sliced);
  _plate->SetDepth(1);
  _plate->SetColor(glm::vec4(1.0f, 1.0f, 1.0f, PLATE_ALPHA));
  _plate->SetDimensions(0, 0);
  _name = Widget<engine::UILabel>(at, "L");
  _name->SetFont(VESharedResources::fontDynamicRegular());
  _name->SetDepth(2);
  _name->SetFontSize(int(FONT_SIZE));
  _name->SetEffect(engine::UILabel::Effect::Shadow, {2.0f, 2.0f}, SHADOW_COLOR);
  _name->SetMaxLineCount(1);
  _name->SetSupportEncoding(true);
  _name->SetDimensions(0, 0);
  _icon = Widget<engine::UISprite>(at, "S");
  _icon->SetAtlas(VESharedResources::uiAtlas());
  _icon->SetSpriteName(_teamId.spriteName);
  _icon->SetType(engine::UISprite::Type::Simple);
  _icon->SetDepth(2);
  _icon->transform()->SetLocalPosition({0.0f, ICON_HEIGHT, 0.0f});
  _icon->MakePixelPerfect();
  ApplyWidgets();
  ShowGroup(false);  // until a camera sees it
}

engine::Transform* PlayerHud::group() const {
  engine::SceneObject* object = _group.Get();
  return object != nullptr ? &object->transform() : nullptr;
}

// The group handle vouches for the three raw widget pointers: without a group they may be null or
// gone, so none is touched.
void PlayerHud::ApplyWidgets() {
  if (group() == nullptr) return;
  _name->SetOverflow(_label.clipped ? engine::UILabel::Overflow::ClampContent
                                    : engine::UILabel::Overflow::ResizeFreely);
  _name->SetText(_label.text);
  _name->SetDimensions(int(std::lround(_label.size.x)), int(std::lround(_label.size.y)));
  _plate->SetDimensions(int(std::lround(_background.size.x)), int(std::lround(_background.size.y)));
  _plate->sceneObject()->SetActive(_background.shown);
  _icon->SetSpriteName(_teamId.spriteName);
  // Repeated after each sprite change, since another icon may have another size.
  _icon->MakePixelPerfect();
  _icon->sceneObject()->SetActive(_teamId.shown);
}

void PlayerHud::text(const std::string& value) {
  const std::string shown = HexColors::EscapeMarkup(value);
  if (shown == _label.text) return;
  _label.text = shown;
  // With the default measure of 13 units a character, 15 characters give 195 and fit, on a plate
  // 215 wide. 16 give 208, so the label is clipped to 200 and the plate is 220.
  const float width = measureText(shown);
  _label.clipped = width > MAX_LABEL_WIDTH;
  _label.size = _label.clipped ? glm::vec2(MAX_LABEL_WIDTH, FONT_SIZE) : glm::vec2(width, FONT_SIZE);
  _background.size = glm::vec2(_label.size.x + 20.0f, 32.0f);
  ApplyWidgets();
}

void PlayerHud::UpdateTeamId(int teamId, bool isTeamMate) {
  if (teamId == 0) {
    _teamId.shown = false;
    ApplyWidgets();
    return;
  }
  _teamId.shown = true;
  // The suffix "2" marks the enemy icon of the first team but the mate icon of the second.
  if (teamId == 1) _teamId.spriteName = isTeamMate ? "IconTavor" : "IconTavor2";
  if (teamId == 2) _teamId.spriteName = isTeamMate ? "IconSkell2" : "IconSkell";
  ApplyWidgets();
}

void PlayerHud::LookAtTransform(const engine::Transform* target) {
  if (target == nullptr) return;
  const glm::vec3 from = position();
  const glm::vec3 to = target->position();
  // Dropping the height difference keeps the tag upright, whatever the viewer's height.
  const glm::vec3 level(to.x - from.x, 0.0f, to.z - from.z);
  if (std::abs(level.x) + std::abs(level.z) < 1e-6f) return;  // straight above or below: no heading
  forward(level);
}

void PlayerHud::PlaceOnScreen(const engine::Camera* camera) {
  if (camera == nullptr) camera = engine::Camera::main();
  engine::Transform* tag = group();
  if (tag == nullptr) return;
  const bool live = camera != nullptr && camera->isActiveAndEnabled() && _sceneObject->activeInHierarchy();
  const float aspect =
      float(std::max(1, engine::Screen::width())) / float(std::max(1, engine::Screen::height()));
  const glm::vec3 at = live ? camera->WorldToViewportPoint(position(), aspect) : glm::vec3(0.0f);
  const float halfView = live ? std::tan(glm::radians(camera->fieldOfView) * 0.5f) : 0.0f;
  // A point at or behind the near plane would project to a mirrored or huge tag. The limits on
  // depth and half view also keep the division for the scale below finite.
  const bool inFront = live && std::isfinite(at.x) && std::isfinite(at.y) && at.z > camera->nearClipPlane &&
                       at.z > 1e-4f && std::isfinite(halfView) && halfView > 1e-6f;
  _onScreen = inFront;
  ShowGroup(inFront);
  if (!inFront) return;
  const float height = float(engine::UIRoot::virtualHeight());
  const float width = float(engine::UIRoot::virtualWidth());
  // Viewport coordinates have their centre at 0.5 and the root at 0: x = 0.75 on a width of 1280
  // lands at 320.
  tag->SetLocalPosition({(at.x - 0.5f) * width, (at.y - 0.5f) * height, 0.0f});
  // A SCALE-sized unit at distance z covers this much of the virtual screen's height.
  const float perUnit = height / (2.0f * at.z * halfView);
  tag->SetLocalScale(glm::vec3(SCALE * perUnit));
}

void PlayerHud::ShowGroup(bool shown) {
  if (engine::SceneObject* object = _group.Get()) object->SetActive(shown);
}

void PlayerHud::OnEnable() {
  if (_onScreen) ShowGroup(true);
}

// Leaves the remembered visibility alone, which OnEnable needs to restore the group.
void PlayerHud::OnDisable() {
  // Not while the tag itself goes (process end, tests): the tags root may be going too.
  if (_sceneObject->isDestroyed()) return;
  if (engine::SceneObject* object = _group.Get(); object != nullptr && !object->isDestroyed())
    object->SetActive(false);
}

// The group is no child of the player, so it would outlive the tag if it were not destroyed here.
void PlayerHud::OnDestroy() {
  if (engine::SceneObject* object = _group.Get(); object != nullptr && !object->isDestroyed())
    engine::SceneObject::Destroy(object);
}
