// The SDL side of Input: turns SDL events into queued key, text and touch events.
#include <SDL.h>

#include "engine/core/Input.h"
#include "engine/core/Screen.h"

namespace engine {
namespace {

// Maps physical key positions, not the letters a layout puts on them. Both range checks need SDL
// and KeyCode to number those keys without gaps and in the same order.
KeyCode FromScancode(SDL_Scancode code) {
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
    return KeyCode(int(KeyCode::A) + (code - SDL_SCANCODE_A));
  // SDL_SCANCODE_3 is two past SDL_SCANCODE_1 and gives Alpha3. SDL places 0 after 9 while KeyCode
  // places it before 1, so it has its own case.
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
    return KeyCode(int(KeyCode::Alpha1) + (code - SDL_SCANCODE_1));
  switch (code) {
    case SDL_SCANCODE_0:
      return KeyCode::Alpha0;
    case SDL_SCANCODE_SPACE:
      return KeyCode::Space;
    case SDL_SCANCODE_RETURN:
    // Both Enter keys share one KeyCode, so with both down, letting go of either counts as a
    // release.
    case SDL_SCANCODE_KP_ENTER:
      return KeyCode::Return;
    case SDL_SCANCODE_ESCAPE:
      return KeyCode::Escape;
    case SDL_SCANCODE_BACKSPACE:
      return KeyCode::Backspace;
    case SDL_SCANCODE_TAB:
      return KeyCode::Tab;
    case SDL_SCANCODE_DELETE:
      return KeyCode::Delete;
    case SDL_SCANCODE_HOME:
      return KeyCode::Home;
    case SDL_SCANCODE_END:
      return KeyCode::End;
    case SDL_SCANCODE_LEFT:
      return KeyCode::LeftArrow;
    case SDL_SCANCODE_RIGHT:
      return KeyCode::RightArrow;
    case SDL_SCANCODE_UP:
      return KeyCode::UpArrow;
    case SDL_SCANCODE_DOWN:
      return KeyCode::DownArrow;
    case SDL_SCANCODE_LSHIFT:
      return KeyCode::LeftShift;
    case SDL_SCANCODE_RSHIFT:
      return KeyCode::RightShift;
    case SDL_SCANCODE_LCTRL:
      return KeyCode::LeftControl;
    case SDL_SCANCODE_RCTRL:
      return KeyCode::RightControl;
    case SDL_SCANCODE_LALT:
      return KeyCode::LeftAlt;
    case SDL_SCANCODE_RALT:
      return KeyCode::RightAlt;
    default:
      // Update drops None, so unmapped keys have no effect.
      return KeyCode::None;
  }
}

// Window pixels (origin upper left) to the lower-left origin Input uses.
glm::vec2 FromWindow(float x, float y) {
  // With a height of 720, a y of 100 becomes 620.
  return {x, float(Screen::height()) - y};
}

}  // namespace

// The pointer must refer to an SDL_Event, since it is cast and read unchecked. Input changes are
// only queued here and wait for Update, while a window resize reaches Screen at once.
void Input::OnSdlEvent(const void* sdlEvent) {
  const SDL_Event& event = *static_cast<const SDL_Event*>(sdlEvent);
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Auto-repeat is dropped here, so QueueKey gets only real presses and releases.
      if (event.key.repeat == 0) QueueKey(FromScancode(event.key.keysym.scancode), event.type == SDL_KEYDOWN);
      break;
    case SDL_TEXTINPUT:
      QueueText(event.text.text);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Touch screens also report synthetic mouse events; the finger events already carry them.
      if (event.button.which == SDL_TOUCH_MOUSEID) break;
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      // COUNT stands for a button without a mapping, which is then ignored.
      const MouseButton button = event.button.button == SDL_BUTTON_LEFT     ? MouseButton::Left
                                 : event.button.button == SDL_BUTTON_RIGHT  ? MouseButton::Right
                                 : event.button.button == SDL_BUTTON_MIDDLE ? MouseButton::Middle
                                                                            : MouseButton::COUNT;
      if (button == MouseButton::COUNT) break;
      // Queued even when the left button also becomes a touch below, so both the button state and
      // the touch list follow the mouse.
      QueueMouseButton(button, down);
      // A captured pointer points at nothing: its buttons are not touches.
      if (button != MouseButton::Left || SDL_GetRelativeMouseMode()) break;
      QueueTouch(MOUSE_TOUCH_ID, down ? TouchPhase::Began : TouchPhase::Ended,
                 FromWindow(float(event.button.x), float(event.button.y)));
      break;
    }
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      if (SDL_GetRelativeMouseMode()) {
        // SDL counts y downward: a yrel of 5 becomes -5.
        QueueMouseMotion(glm::vec2(float(event.motion.xrel), -float(event.motion.yrel)));  // y up
        break;
      }
      // Hovering without the left button is no touch.
      if (!(event.motion.state & SDL_BUTTON_LMASK)) break;
      QueueTouch(MOUSE_TOUCH_ID, TouchPhase::Moved, FromWindow(float(event.motion.x), float(event.motion.y)));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      const TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::Began
                               : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                            : TouchPhase::Moved;
      // Finger coordinates are 0..1 of the window; ids are folded to small non-negative ints.
      const int id = int(event.tfinger.fingerId & 0x3FFFFFFF);
      // In a window of 800 by 600, a finger at 0.5, 0.25 lands on 400, 450. The masked id is never
      // negative, so it cannot clash with MOUSE_TOUCH_ID.
      QueueTouch(
          id, phase,
          FromWindow(event.tfinger.x * float(Screen::width()), event.tfinger.y * float(Screen::height())));
      break;
    }
    case SDL_WINDOWEVENT:
      // Later events need the new size for the y flip and the finger scaling.
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        Screen::SetSize(event.window.data1, event.window.data2);
      break;
    default:
      break;
  }
}

}  // namespace engine
