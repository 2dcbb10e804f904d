#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class UISprite;

// Plays the atlas sprites whose names start with a prefix, in name order, on the sprite of its object.
class UISpriteAnimation : public Component {
 public:
  int framesPerSecond() const { return _fps; }
  void SetFramesPerSecond(int fps) { _fps = fps; }
  const std::string& namePrefix() const { return _prefix; }
  // Also restarts at the first frame.
  void SetNamePrefix(std::string prefix);
  bool loop() const { return _loop; }
  void SetLoop(bool loop) { _loop = loop; }
  bool isPlaying() const { return _playing; }
  int frameIndex() const { return _index; }
  int frameCount() const { return int(_frames.size()); }
  void Play() { _playing = true; }
  void Pause() { _playing = false; }
  void ResetToBeginning();

 protected:
  void Start() override;
  void Update() override;

 private:
  void RebuildFrames();
  UISprite* Sprite() const;

  int _fps = 30;
  std::string _prefix;
  bool _loop = true;
  bool _playing = true;
  int _index = 0;
  float _elapsed = 0.f;
  std::vector<std::string> _frames;
};

}  // namespace engine
