/*
 * Turns a queue of device events into one frame's state of keys, mouse buttons, text and touches.
 * The Queue methods only record; Update clears the last frame's edges, replays the queue in order
 * and settles pointer capture last, and the Get methods read the result. The state is static and
 * unlocked, so queueing and Update must not overlap across threads.
 */
#include "engine/core/Input.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Input::Update() {
  std::fill(std::begin(_down), std::end(_down), false);
  std::fill(std::begin(_up), std::end(_up), false);
  std::fill(std::begin(_mouseDown), std::end(_mouseDown), false);
  std::fill(std::begin(_mouseUp), std::end(_mouseUp), false);
  _mouseDelta = glm::vec2(0.f);
  _text.clear();
  _events.clear();
  // Lifted fingers stay listed for one frame. They must go before the loop below overwrites the
  // phase that marks them.
  std::erase_if(_touches, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (Touch& touch : _touches) {
    touch.phase = TouchPhase::Stationary;
    touch.deltaPosition = glm::vec2(0.f);
  }

  std::vector<Queued> queue;
  queue.swap(_queue);
  for (Queued& event : queue) {
    switch (event.kind) {
      case Queued::Kind::Key: {
        const int k = int(event.key);
        // Drops KeyCode::None, the value for a key without a mapping.
        if (k <= 0 || k >= KEY_COUNT) break;
        // Edges compare with _held before it changes, so a repeated press raises nothing, while a
        // press and release in one frame set both _down and _up and leave _held false.
        if (event.down && !_held[k]) _down[k] = true;
        if (!event.down && _held[k]) _up[k] = true;
        _held[k] = event.down;
        break;
      }
      case Queued::Kind::Text:
        _text += event.text;
        break;
      case Queued::Kind::MouseButton: {
        const int b = int(event.mouseButton);
        if (b < 0 || b >= MOUSE_BUTTON_COUNT) break;
        if (event.down && !_mouseHeld[b]) _mouseDown[b] = true;
        if (!event.down && _mouseHeld[b]) _mouseUp[b] = true;
        _mouseHeld[b] = event.down;
        break;
      }
      case Queued::Kind::MouseMotion:
        // Motion of a pointer that is no longer captured is not look input any more.
        if (_captured && std::isfinite(event.motion.x) && std::isfinite(event.motion.y))
          _mouseDelta += event.motion;
        break;
      case Queued::Kind::Touch: {
        Touch touch = event.touch;
        // A finger that ended earlier in this frame does not match, so the same id can begin again
        // at once.
        auto at = std::find_if(_touches.begin(), _touches.end(), [&](const Touch& t) {
          return t.id == touch.id && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
        });
        if (touch.phase == TouchPhase::Began) {
          if (at != _touches.end()) break;
          touch.deltaPosition = glm::vec2(0.f);
          _touches.push_back(touch);
        } else {
          if (at == _touches.end()) break;
          touch.deltaPosition = touch.position - at->position;
          // Checked before anything is stored, so a Moved event without motion leaves the finger's
          // phase alone and stays out of _events.
          if (touch.phase == TouchPhase::Moved && touch.deltaPosition == glm::vec2(0.f)) break;
          // The event keeps its own step while the touch sums the frame: moves from x 100 to 110
          // and then 125 give events of 10 and 15 and a touch delta of 25.
          at->deltaPosition += touch.deltaPosition;
          at->position = touch.position;
          // The last phase wins: after Began and Moved in one frame, only _events still shows
          // Began.
          at->phase = touch.phase;
        }
        _events.push_back(touch);
        break;
      }
    }
  }
  // Runs after the queue, so this frame's motion is judged by the earlier capture state.
  ApplyCapture();
}

void Input::ApplyCapture() {
  if (_captureRequest == _captured) return;
  _captured = _captureRequest;
  // A release event that comes later finds the button not held and raises no _mouseUp.
  std::fill(std::begin(_mouseHeld), std::end(_mouseHeld), false);
  if (!_captured) return;
  for (Touch& touch : _touches) {
    if (touch.id != MOUSE_TOUCH_ID || touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled)
      continue;
    // Stays in _touches as Canceled for this frame; the next Update removes it.
    touch.phase = TouchPhase::Canceled;
    touch.deltaPosition = glm::vec2(0.f);
    _events.push_back(touch);
  }
}

// Drops capture directly, without ApplyCapture, so no Canceled touch event is reported.
void Input::Reset() {
  std::fill(std::begin(_held), std::end(_held), false);
  std::fill(std::begin(_down), std::end(_down), false);
  std::fill(std::begin(_up), std::end(_up), false);
  _text.clear();
  _touches.clear();
  _events.clear();
  _queue.clear();
  std::fill(std::begin(_mouseHeld), std::end(_mouseHeld), false);
  std::fill(std::begin(_mouseDown), std::end(_mouseDown), false);
  std::fill(std::begin(_mouseUp), std::end(_mouseUp), false);
  _mouseDelta = glm::vec2(0.f);
  _captureRequest = _captured = false;
}

void Input::QueueKey(KeyCode key, bool down) {
  Queued event;
  event.kind = Queued::Kind::Key;
  event.key = key;
  event.down = down;
  _queue.push_back(std::move(event));
}

void Input::QueueText(std::string_view utf8) {
  Queued event;
  event.kind = Queued::Kind::Text;
  // Copied, because the caller's buffer may not live until Update.
  event.text = std::string(utf8);
  _queue.push_back(std::move(event));
}

// deltaPosition stays zero here; Update works it out from the finger's last position.
void Input::QueueTouch(int id, TouchPhase phase, glm::vec2 position) {
  Queued event;
  event.kind = Queued::Kind::Touch;
  event.touch.id = id;
  event.touch.phase = phase;
  event.touch.position = position;
  _queue.push_back(std::move(event));
}

void Input::QueueMouseButton(MouseButton button, bool down) {
  Queued event;
  event.kind = Queued::Kind::MouseButton;
  event.mouseButton = button;
  event.down = down;
  _queue.push_back(std::move(event));
}

void Input::QueueMouseMotion(glm::vec2 delta) {
  Queued event;
  event.kind = Queued::Kind::MouseMotion;
  event.motion = delta;
  _queue.push_back(std::move(event));
}

// A value outside the real buttons, COUNT included, reads as not held.
bool Input::GetMouseButton(MouseButton button) {
  const int b = int(button);
  return b >= 0 && b < MOUSE_BUTTON_COUNT && _mouseHeld[b];
}

bool Input::GetMouseButtonDown(MouseButton button) {
  const int b = int(button);
  return b >= 0 && b < MOUSE_BUTTON_COUNT && _mouseDown[b];
}

bool Input::GetMouseButtonUp(MouseButton button) {
  const int b = int(button);
  return b >= 0 && b < MOUSE_BUTTON_COUNT && _mouseUp[b];
}

bool Input::GetKey(KeyCode key) {
  const int k = int(key);
  return k > 0 && k < KEY_COUNT && _held[k];
}

bool Input::GetKeyDown(KeyCode key) {
  const int k = int(key);
  return k > 0 && k < KEY_COUNT && _down[k];
}

bool Input::GetKeyUp(KeyCode key) {
  const int k = int(key);
  return k > 0 && k < KEY_COUNT && _up[k];
}

}  // namespace engine
