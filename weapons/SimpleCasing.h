#pragma once

#include <memory>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Routine.h"
#include "frame/VEComponent.h"

struct SimpleCasingMeta;

// One ejected casing: it carries a shell model under its child "Animation", plays one of the ejection
// clips on it, and after 0.35 to 0.45 s of real time sounds and goes back to its pool with the shell.
class SimpleCasing : public VEComponent {
 public:
  static constexpr float MIN_LIFE = 0.35f;
  static constexpr float MAX_LIFE = 0.45f;

  engine::Transform* shellsContainer = nullptr;
  engine::Animation* _animation = nullptr;
  SimpleCasingMeta* _meta = nullptr;

  void InitSimpleCasing(SimpleCasingMeta* meta);
  // Starts the flight with the shell model (none: an empty casing).
  void Spawn(engine::Transform* shell);

 private:
  engine::Routine DoRelease(float seconds);
};

// The casing pool: free casings are the switched-off ones under the root.
struct SimpleCasingMeta {
  int initSize = 128;
  int deltaSize = 16;
  std::vector<std::shared_ptr<const engine::AnimationClip>> clips;
  engine::Transform* _root = nullptr;
  std::vector<SimpleCasing*> _instances;

  void InitSimpleCasingMeta(engine::Transform* root);
  void PreCreateCasings(int count);
  // A casing under the container carrying the shell; nothing when none is free even after growing.
  void Spawn(engine::Transform* container, engine::Transform* shell);
  // The shell back to its family and the casing back to the pool. Nothing for none.
  void ReleaseCasing(SimpleCasing* casing);
};
