#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A list of callbacks raised together. Add returns an id for Remove; callbacks added or removed while
// the signal is being raised take effect from the next raise.
template <class... Args>
class Signal {
 public:
  int Add(std::function<void(Args...)> callback) {
    _slots.push_back({++_nextId, std::move(callback)});
    return _nextId;
  }
  void Remove(int id) {
    std::erase_if(_slots, [id](const Slot& slot) { return slot.id == id; });
  }
  void Clear() { _slots.clear(); }
  bool empty() const { return _slots.empty(); }
  int count() const { return static_cast<int>(_slots.size()); }

  void operator()(Args... args) const {
    const std::vector<Slot> slots = _slots;
    for (const Slot& slot : slots)
      if (slot.call) slot.call(args...);
  }

 private:
  struct Slot {
    int id;
    std::function<void(Args...)> call;
  };
  std::vector<Slot> _slots;
  int _nextId = 0;
};

}  // namespace engine
