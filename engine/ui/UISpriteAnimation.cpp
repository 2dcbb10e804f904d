/*
 * Advances a frame index by elapsed time and writes the matching name to the object's UISprite,
 * from a name list taken from its atlas by prefix.
 */
#include "engine/ui/UISpriteAnimation.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UISprite.h"

namespace engine {

UISprite* UISpriteAnimation::Sprite() const {
  return sceneObject()->GetComponent<UISprite>();
}

void UISpriteAnimation::SetNamePrefix(std::string prefix) {
  _prefix = std::move(prefix);
  RebuildFrames();
  ResetToBeginning();
}

void UISpriteAnimation::ResetToBeginning() {
  _index = 0;
  _elapsed = 0.f;
  _playing = true;
  if (UISprite* sprite = Sprite(); sprite && !_frames.empty()) sprite->SetSpriteName(_frames.front());
}

void UISpriteAnimation::RebuildFrames() {
  _frames.clear();
  if (UISprite* sprite = Sprite(); sprite && sprite->atlas())
    _frames = sprite->atlas()->SpriteNamesWithPrefix(_prefix);
}

void UISpriteAnimation::Start() {
  // A list already filled by SetNamePrefix is kept.
  if (_frames.empty()) RebuildFrames();
}

void UISpriteAnimation::Update() {
  if (!_playing || _fps <= 0 || _frames.empty()) return;
  _elapsed += Time::deltaTime();
  const float frameTime = 1.f / float(_fps);
  // Leftover time carries over, so slow updates skip frames instead of slowing playback: at 10
  // frames per second, 0.25 s advances two frames and keeps 0.05 s.
  while (_elapsed >= frameTime) {
    _elapsed -= frameTime;
    if (_index + 1 < int(_frames.size())) {
      ++_index;
    } else if (_loop) {
      _index = 0;
    } else {
      // The index stays on the last frame, which is still written below.
      _playing = false;
      break;
    }
  }
  if (UISprite* sprite = Sprite()) sprite->SetSpriteName(_frames[size_t(_index)]);
}

}  // namespace engine
