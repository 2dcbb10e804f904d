#pragma once

#include <memory>
#include <string>
#include <vector>

class MsgMedia;

// One message row as a record draws into it: a single text, or a left-to-right run of pieces.
class MsgRow {
 public:
  using Medias = std::vector<std::shared_ptr<const MsgMedia>>;

  virtual ~MsgRow() = default;
  virtual void SetMessage(const std::string& text) = 0;
  virtual void SetMediaMessage(const Medias& pieces) = 0;  // null pieces are skipped
};
