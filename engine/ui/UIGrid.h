#pragma once

#include "engine/core/Component.h"

namespace engine {

// Lays its active children out in cells from its own origin: Vertical fills columns downwards (a list
// when maxPerLine is 0), Horizontal fills rows to the right. Lays out at Start and on Reposition.
class UIGrid : public Component {
 public:
  enum class Arrangement { Horizontal, Vertical };

  Arrangement arrangement() const { return _arrangement; }
  void SetArrangement(Arrangement arrangement) { _arrangement = arrangement; }
  float cellWidth() const { return _cellWidth; }
  float cellHeight() const { return _cellHeight; }
  void SetCellSize(float width, float height) {
    _cellWidth = width;
    _cellHeight = height;
  }
  int maxPerLine() const { return _maxPerLine; }  // 0: one line without end
  void SetMaxPerLine(int count) { _maxPerLine = count < 0 ? 0 : count; }
  // Children in name order instead of creation order.
  bool sorted() const { return _sorted; }
  void SetSorted(bool sorted) { _sorted = sorted; }

  void Reposition();

 protected:
  void Start() override { Reposition(); }

 private:
  Arrangement _arrangement = Arrangement::Vertical;
  float _cellWidth = 200.f, _cellHeight = 200.f;
  int _maxPerLine = 0;
  bool _sorted = false;
};

}  // namespace engine
