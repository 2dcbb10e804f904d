#pragma once

// One piece of a media line; the kinds carry what is drawn.
class MsgMedia {
 public:
  virtual ~MsgMedia() = default;
};
