#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Keys the game and the interface read; the SDL backend maps its scancodes onto these.
enum class KeyCode : uint8_t {
  None,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Alpha0,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  Space,
  Return,
  Escape,
  Backspace,
  Tab,
  Delete,
  Home,
  End,
  LeftArrow,
  RightArrow,
  UpArrow,
  DownArrow,
  LeftShift,
  RightShift,
  LeftControl,
  RightControl,
  LeftAlt,
  RightAlt,
  COUNT
};

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

enum class MouseButton : uint8_t { Left, Right, Middle, COUNT };

// One finger (or the mouse button, as the finger MOUSE_TOUCH_ID). Positions are screen pixels with the
// origin at the lower left and y up.
struct Touch {
  int id = 0;
  TouchPhase phase = TouchPhase::Began;
  glm::vec2 position{0.f};
  glm::vec2 deltaPosition{0.f};  // since the previous event of this finger
};

// The device state of the current frame: keys held, pressed and released this frame, typed text and
// touches. Nothing reads the devices directly: events are queued (by the SDL pump or by tests) and
// applied together by Update at the start of a frame, so a run is the same for the same queued events.
class Input {
 public:
  static constexpr int MOUSE_TOUCH_ID = -1;

  // Applies the queued events: the per-frame flags of the previous frame are cleared first.
  static void Update();
  // Forgets every key, touch and queued event.
  static void Reset();

  static void QueueKey(KeyCode key, bool down);
  static void QueueText(std::string_view utf8);
  // A touch event at a screen pixel (origin lower left). Moved events of a finger that is not down are
  // dropped, as are Began events of a finger that already is.
  static void QueueTouch(int id, TouchPhase phase, glm::vec2 position);

  static bool GetKey(KeyCode key);                           // held now
  static bool GetKeyDown(KeyCode key);                       // went down this frame
  static bool GetKeyUp(KeyCode key);                         // went up this frame
  static const std::string& inputString() { return _text; }  // typed this frame, UTF-8

  // Mouse buttons, whether or not the pointer is captured; the left one also acts as the finger
  // MOUSE_TOUCH_ID while it is not.
  static void QueueMouseButton(MouseButton button, bool down);
  // Relative pointer motion in pixels, y up; only a captured pointer reports it.
  static void QueueMouseMotion(glm::vec2 delta);
  static bool GetMouseButton(MouseButton button);      // held now
  static bool GetMouseButtonDown(MouseButton button);  // went down this frame
  static bool GetMouseButtonUp(MouseButton button);    // went up this frame
  // The captured pointer's motion this frame; zero while it is not captured.
  static glm::vec2 mouseDelta() { return _mouseDelta; }

  // Pointer capture: hidden, held in the window, reporting relative motion (mouse look). The request is
  // applied by the window's event pump and takes effect for the game at the next Update. Capturing ends
  // the mouse's touch, and a button held across a change counts as released until pressed again, so the
  // click that takes the pointer never fires.
  static void RequestPointerCapture(bool capture) { _captureRequest = capture; }
  static bool pointerCaptureRequested() { return _captureRequest; }
  static bool pointerCaptured() { return _captured; }

  // The fingers down now, or lifted this frame (phase Ended or Canceled), in the order they began.
  static const std::vector<Touch>& touches() { return _touches; }
  // Every touch event of this frame in arrival order; a finger can begin and end in one frame.
  static const std::vector<Touch>& touchEvents() { return _events; }

  // Queues what one SDL event (an SDL_Event*) says about keys, text, the mouse (as a touch) and fingers;
  // the window's event pump hands every event here.
  static void OnSdlEvent(const void* sdlEvent);

 private:
  struct Queued {
    enum class Kind : uint8_t { Key, Text, Touch, MouseButton, MouseMotion } kind = Kind::Key;
    KeyCode key = KeyCode::None;
    MouseButton mouseButton = MouseButton::Left;
    glm::vec2 motion{0.f};
    bool down = false;
    std::string text;
    Touch touch;
  };
  static constexpr int KEY_COUNT = int(KeyCode::COUNT);
  static constexpr int MOUSE_BUTTON_COUNT = int(MouseButton::COUNT);

  static void ApplyCapture();

  static inline bool _held[KEY_COUNT] = {};
  static inline bool _down[KEY_COUNT] = {};
  static inline bool _up[KEY_COUNT] = {};
  static inline std::string _text;
  static inline std::vector<Touch> _touches;
  static inline std::vector<Touch> _events;
  static inline std::vector<Queued> _queue;
  static inline bool _mouseHeld[MOUSE_BUTTON_COUNT] = {};
  static inline bool _mouseDown[MOUSE_BUTTON_COUNT] = {};
  static inline bool _mouseUp[MOUSE_BUTTON_COUNT] = {};
  static inline glm::vec2 _mouseDelta{0.f};
  static inline bool _captureRequest = false;
  static inline bool _captured = false;
};

}  // namespace engine
