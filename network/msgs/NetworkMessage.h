#pragma once

#include "frame/VEComponent.h"

// Base of the room's message components: one of each lives on the network object for the whole
// process; their state is static, and the instance runs their step routines.
template <class T>
class NetworkMessage : public VEComponent {
 public:
  // Once at start-up, right after the component is added.
  void InitNetworkMessage() {
    InitVEComponent();
    _instance = static_cast<T*>(this);
  }
  // The component on the network object; null before the start-up made it.
  static T* instance() { return _instance; }

 protected:
  void OnDestroy() override {
    if (_instance == this) _instance = nullptr;
  }

 private:
  static inline T* _instance = nullptr;
};
