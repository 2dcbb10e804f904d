#pragma once

namespace engine {

// The display's size in pixels. Headless runs report 1280 x 720 unless told otherwise; the
// window backend sets the real size.
class Screen {
 public:
  static constexpr int DEFAULT_WIDTH = 1280;
  static constexpr int DEFAULT_HEIGHT = 720;

  static int width() { return width_; }
  static int height() { return height_; }
  static void SetSize(int width, int height) {
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
  }

 private:
  static inline int width_ = DEFAULT_WIDTH;
  static inline int height_ = DEFAULT_HEIGHT;
};

}  // namespace engine
