#pragma once

#include "frame/controls/BaseRotatable.h"

// The full-screen look pad under every other control. Its click is the tap the local player listens to.
class TouchPadRotation : public BaseRotatable {
 public:
  static TouchPadRotation* instance() { return _instance; }

  void InitControlData() override;

 protected:
  void OnDestroy() override;

 private:
  static inline TouchPadRotation* _instance = nullptr;
};
