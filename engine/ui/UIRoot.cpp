/*
 * Keeps the list of enabled interface roots, converts between screen pixels and the virtual
 * screen, and routes touches to handlers. ProcessInput raycasts when a touch begins and remembers
 * the object under it; later moves and the release go to that same object, wherever the touch is
 * by then. The pressed touches, the selection and the last world point are shared by all roots,
 * and objects are held through handles, so one destroyed between events reads as null.
 */
#include "engine/ui/UIRoot.h"

#include <algorithm>
#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/geometric.hpp>
#include <map>

#include "engine/core/Input.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/TouchHandler.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UITreeWalk.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace {

std::vector<UIRoot*> g_roots;
long g_nextOrder = 0;

// State of one touch from press to release, stored by touch id; travelled is in screen pixels.
struct Pressed {
  ObjectHandle object;
  UIRoot* root = nullptr;
  float travelled = 0.f;
  bool dragging = false;
};
std::map<int, Pressed> g_pressed;
ObjectHandle g_selected;
glm::vec3 g_lastWorld{0.f};

// Calls every enabled touch handler on the object.
template <class Call>
void Send(SceneObject* object, Call call) {
  if (object == nullptr || !object->activeInHierarchy()) return;
  // Handlers are gathered before the first call, so the component list is not being indexed while
  // a handler runs and perhaps changes it.
  std::vector<TouchHandler*> handlers;
  for (int i = 0; i < object->componentCount(); ++i) {
    Component* component = object->GetComponentAt(i);
    if (!component->enabled()) continue;
    if (auto* handler = dynamic_cast<TouchHandler*>(component)) handlers.push_back(handler);
  }
  const ObjectHandle handle = object->handle();
  for (TouchHandler* handler : handlers) {
    if (!handle.Get()) return;  // a handler destroyed the object
    call(*handler);
  }
}

// The order a widget draws in: panel depth, panel order, widget depth (later in the tree wins ties).
struct HitRank {
  int panelDepth = 0;
  int panelOrder = 0;
  int widgetDepth = 0;
  // Compares the fields in the order they are declared, so reordering them changes which widget
  // wins a touch.
  auto operator<=>(const HitRank&) const = default;
};

UIBoxCollider* TopmostHit(SceneObject& root, const glm::vec3& world) {
  UIBoxCollider* best = nullptr;
  HitRank bestRank;
  int panelCount = 0;
  auto visit = [&](SceneObject& object, const UITreeState& state) {
    auto* collider = object.GetComponent<UIBoxCollider>();
    if (collider == nullptr || !collider->isActiveAndEnabled() || state.alpha <= UIRect::INVISIBLE_ALPHA)
      return;
    // The clip test keeps content scrolled out of a panel from taking touches, although its
    // collider is still there.
    if (!collider->Contains(world) || (state.panel && !state.panel->IsInsideClip(world))) return;
    const Widget* widget = collider->widget();
    const HitRank rank{state.panel ? state.panel->depth() : 0, state.panelOrder,
                       widget ? widget->depth() : 0};
    // Written as not less, so that on equal ranks the later visited collider replaces the earlier
    // one, just as it is drawn over it.
    if (best == nullptr || !(rank < bestRank)) {
      best = collider;
      bestRank = rank;
    }
  };
  WalkInterfaceTree(root, UITreeState{}, panelCount, visit);
  return best;
}

TouchEvent MakeEvent(const Touch& touch, UIRoot* root, SceneObject* pressed) {
  TouchEvent event;
  event.touchId = touch.id;
  event.position = touch.position;
  event.delta = touch.deltaPosition;
  event.virtualDelta = touch.deltaPosition * UIRoot::unitsPerPixel();
  event.root = root;
  event.pressed = pressed;
  if (root != nullptr) event.worldPosition = root->ScreenToWorld(touch.position);
  return event;
}

}  // namespace

int UIRoot::virtualWidth() {
  // At 1920 x 1080 this is floor(1365.33) = 1365. The minimum of 1 keeps very narrow screens from
  // giving a zero width, which VirtualToScreen divides by.
  return std::max(1,
                  int(std::floor(float(MANUAL_HEIGHT) * float(Screen::width()) / float(Screen::height()))));
}

float UIRoot::unitsPerPixel() {
  return float(MANUAL_HEIGHT) / float(Screen::height());
}

glm::vec2 UIRoot::ScreenToVirtual(glm::vec2 pixel) {
  const glm::vec2 screen{float(Screen::width()), float(Screen::height())};
  const glm::vec2 virtualSize{float(virtualWidth()), float(MANUAL_HEIGHT)};
  // At 1920 x 1080, pixel (0, 0) gives (-682.5, -384) and pixel (960, 540) gives (0, 0).
  return (pixel / screen - 0.5f) * virtualSize;
}

glm::vec2 UIRoot::VirtualToScreen(glm::vec2 point) {
  const glm::vec2 screen{float(Screen::width()), float(Screen::height())};
  const glm::vec2 virtualSize{float(virtualWidth()), float(MANUAL_HEIGHT)};
  return (point / virtualSize + 0.5f) * screen;
}

glm::vec3 UIRoot::ScreenToWorld(glm::vec2 pixel) const {
  const glm::vec2 point = ScreenToVirtual(pixel);
  return transform()->TransformPoint({point.x, point.y, 0.f});
}

glm::mat4 UIRoot::projection() const {
  const float halfWidth = float(virtualWidth()) * 0.5f, halfHeight = float(MANUAL_HEIGHT) * 0.5f;
  return glm::ortho(-halfWidth, halfWidth, -halfHeight, halfHeight, -10.f, 10.f);
}

glm::mat4 UIRoot::view() const {
  return transform()->worldToLocalMatrix();
}

void UIRoot::OnEnable() {
  // A root enabled again gets a new number, so it moves in front of the others of its depth.
  _order = ++g_nextOrder;
  g_roots.push_back(this);
}

void UIRoot::OnDisable() {
  std::erase(g_roots, this);
  // Touches in progress keep their object but drop the root, so later events still arrive without
  // using a disabled root; their root is null and their world position is not set.
  for (auto& [id, pressed] : g_pressed)
    if (pressed.root == this) pressed.root = nullptr;
}

std::vector<UIRoot*> UIRoot::roots() {
  std::vector<UIRoot*> sorted = g_roots;
  std::stable_sort(sorted.begin(), sorted.end(), [](const UIRoot* a, const UIRoot* b) {
    return a->_depth != b->_depth ? a->_depth < b->_depth : a->_order < b->_order;
  });
  return sorted;
}

UIBoxCollider* UIRoot::Raycast(glm::vec2 pixel, UIRoot** hitRoot) {
  const std::vector<UIRoot*> sorted = roots();
  // Walks the drawing order backwards, so what is drawn last is asked first; among equal depths
  // the most recently enabled root wins.
  for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) {
    UIRoot* root = *it;
    if (!root->_touchable) continue;
    UIBoxCollider* best = TopmostHit(*root->sceneObject(), root->ScreenToWorld(pixel));
    if (best != nullptr) {
      if (hitRoot) *hitRoot = root;
      return best;
    }
  }
  if (hitRoot) *hitRoot = nullptr;
  return nullptr;
}

SceneObject* UIRoot::selectedObject() {
  return g_selected.Get();
}

void UIRoot::SetSelectedObject(SceneObject* object) {
  SceneObject* old = g_selected.Get();
  if (old == object) return;
  // Stored before the notifications, so a handler that asks for the selected object already sees
  // the new one.
  g_selected = object ? object->handle() : ObjectHandle();
  Send(old, [](TouchHandler& h) { h.OnSelect(false); });
  Send(object, [](TouchHandler& h) { h.OnSelect(true); });
}

glm::vec3 UIRoot::lastWorldPosition() {
  return g_lastWorld;
}

void UIRoot::ResetTouches() {
  g_pressed.clear();
  g_selected = {};
  g_lastWorld = glm::vec3(0.f);
}

void UIRoot::ProcessInput() {
  for (const Touch& touch : Input::touchEvents()) {
    const bool mouse = touch.id == Input::MOUSE_TOUCH_ID;
    if (touch.phase == TouchPhase::Began) {
      UIRoot* root = nullptr;
      UIBoxCollider* hit = Raycast(touch.position, &root);
      SceneObject* object = hit ? hit->sceneObject() : nullptr;
      // A press on empty space is recorded too, with a null object. It replaces any old entry for
      // this id, and Send ignores the null on later events.
      g_pressed[touch.id] = Pressed{object ? object->handle() : ObjectHandle(), root};
      const TouchEvent event = MakeEvent(touch, root, object);
      if (root) g_lastWorld = event.worldPosition;
      SetSelectedObject(object);
      Send(object, [&](TouchHandler& h) { h.OnPress(event, true); });
      continue;
    }
    auto at = g_pressed.find(touch.id);
    // Touches with no recorded press, such as those held across ResetTouches, are ignored until
    // they begin again.
    if (at == g_pressed.end()) continue;
    Pressed& state = at->second;
    SceneObject* object = state.object.Get();
    const TouchEvent event = MakeEvent(touch, state.root, object);
    if (state.root) g_lastWorld = event.worldPosition;
    if (touch.phase == TouchPhase::Moved) {
      // Adds up the path length, not the distance from the start, so moving back and forth counts
      // as well. With the mouse threshold of 4, moves of 3 and then 2 pixels send nothing first,
      // then a drag carrying only the last 2.
      state.travelled += glm::length(touch.deltaPosition);
      if (!state.dragging && state.travelled >= (mouse ? mouseDragThreshold : touchDragThreshold))
        state.dragging = true;
      if (state.dragging) Send(object, [&](TouchHandler& h) { h.OnDrag(event); });
      continue;
    }
    // Ended or canceled.
    const float clickThreshold = mouse ? mouseClickThreshold : touchClickThreshold;
    // Independent of dragging: by the default thresholds a mouse that travelled 6 pixels has sent
    // drags and can still click. A canceled touch never clicks.
    const bool click = touch.phase == TouchPhase::Ended && state.travelled <= clickThreshold;
    // Copied because erasing the entry ends the life of state. The entry goes before the handlers
    // run, so they may reset the touches freely.
    const ObjectHandle pressedHandle = state.object;
    g_pressed.erase(at);
    Send(object, [&](TouchHandler& h) { h.OnPress(event, false); });
    // The release handlers may have destroyed the object, so the handle is checked again. The
    // second raycast then requires the touch to end over the same object, so sliding off a button
    // cancels its click.
    if (click && object != nullptr && pressedHandle.Get() == object) {
      UIBoxCollider* over = Raycast(touch.position);
      if (over != nullptr && over->sceneObject() == object)
        Send(object, [&](TouchHandler& h) { h.OnClick(event); });
    }
  }
  // Runs after the touches, so Return goes to an object selected in this same frame.
  if (Input::GetKeyDown(KeyCode::Return)) Send(g_selected.Get(), [](TouchHandler& h) { h.OnSubmit(); });
}

}  // namespace engine
