/*
 * Turns the view state and this frame's Esc and left click into a capture request, remembering
 * between calls only whether Esc released the pointer.
 */
#include "frame/input/PointerCapture.h"

#include "engine/core/Input.h"

bool PointerCapture::Update(bool matchViewActive, bool screenOrPopupShowing) {
  using engine::Input;
  const bool wanted = matchViewActive && !screenOrPopupShowing;
  // Covering the view forgets the Esc release, so capture resumes once it is uncovered.
  if (!wanted)
    _releasedByEscape = false;
  else if (Input::pointerCaptured() && Input::GetKeyDown(engine::KeyCode::Escape))
    _releasedByEscape = true;
  else if (_releasedByEscape && !Input::pointerCaptured() &&
           Input::GetMouseButtonDown(engine::MouseButton::Left))
    _releasedByEscape = false;
  const bool capture = wanted && !_releasedByEscape;
  Input::RequestPointerCapture(capture);
  return capture;
}
