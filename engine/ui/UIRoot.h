#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectHandle.h"

namespace engine {

class UIBoxCollider;
class SceneObject;

// The root of one interface layer and its orthographic camera: the root's own space is the virtual
// screen, 768 units high and as wide as the display's aspect makes it (floor(768 x width / height)),
// with the origin at the screen's centre and y up. Roots are drawn after the 3D cameras, in increasing
// depth, each over the last; touches go to the root of the highest depth first, and within a root to the
// topmost touchable widget (panel depth, then widget depth, then later in the tree).
class UIRoot : public Component {
 public:
  static constexpr int MANUAL_HEIGHT = 768;

  static int virtualHeight() { return MANUAL_HEIGHT; }
  static int virtualWidth();
  // A screen pixel (origin lower left) as a point of the virtual screen (origin centre).
  static glm::vec2 ScreenToVirtual(glm::vec2 pixel);
  static glm::vec2 VirtualToScreen(glm::vec2 point);
  // Interface units per screen pixel.
  static float unitsPerPixel();

  // Camera depth: higher roots draw later and take touches first.
  int depth() const { return _depth; }
  void SetDepth(int depth) { _depth = depth; }
  // Whether this root's widgets take touches at all.
  bool touchable() const { return _touchable; }
  void SetTouchable(bool touchable) { _touchable = touchable; }

  // A pixel on the root's plane, in world space.
  glm::vec3 ScreenToWorld(glm::vec2 pixel) const;
  // The orthographic projection and the view of this root's camera.
  glm::mat4 projection() const;
  glm::mat4 view() const;

  // The enabled roots, lowest depth first (ties: in the order they were enabled).
  static std::vector<UIRoot*> roots();

  // The collider a pixel touches: the roots from the highest depth down; the first root with a hit
  // answers. Null when nothing touchable is there.
  static UIBoxCollider* Raycast(glm::vec2 pixel, UIRoot** hitRoot = nullptr);

  // Hands this frame's touches and keys (Input) to the widgets: call once per frame after Input::Update,
  // before the components' Update (the engine's input hook).
  static void ProcessInput();
  // The object selected by the last press (inputs read the keyboard while selected), or null.
  static SceneObject* selectedObject();
  // Selects an object (null: none), with OnSelect notifications.
  static void SetSelectedObject(SceneObject* object);
  // The world point of the last touch event handled.
  static glm::vec3 lastWorldPosition();
  // A touch must travel this many pixels before drags are sent, and stay within the click threshold for
  // its release to count as a click (mouse and fingers have their own thresholds).
  static inline float mouseDragThreshold = 4.f;
  static inline float mouseClickThreshold = 10.f;
  static inline float touchDragThreshold = 10.f;
  static inline float touchClickThreshold = 40.f;
  // Forgets pressed and selected objects (after a scene change; tests).
  static void ResetTouches();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  int _depth = 0;
  bool _touchable = true;
  long _order = 0;
};

}  // namespace engine
