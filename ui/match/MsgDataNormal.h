#pragma once

#include <string>
#include <string_view>

#include "ui/match/MsgData.h"

// A text line, shown as "{sender}: {message}".
//
// The constructors take colour markup: a part that already holds both '[' and ']' keeps its own
// markup and gets no colour. Text typed by players (nicknames, chat) must come through FromPlain,
// which escapes it first, so a peer can never fake a "System" sender or colour the feed.
class MsgDataNormal : public MsgData {
 public:
  static constexpr std::string_view SYSTEM_SENDER = "[55FF55]System[-]";
  static constexpr std::string_view SENDER_COLOR = "FFAA55";
  static constexpr std::string_view MESSAGE_COLOR = "FFFF55";

  MsgDataNormal(std::string_view message, MsgFilter filter_);
  // An empty sender is the system.
  MsgDataNormal(std::string_view sender, std::string_view message, MsgFilter filter_);
  // A line of outside text: both parts are escaped and always coloured. An empty sender is still
  // the system.
  static MsgDataNormal FromPlain(std::string_view sender, std::string_view message, MsgFilter filter_);

  void Renderer(MsgRow& row) const override;
  std::string text() const { return sender + ": " + message; }

  std::string sender;
  std::string message;

 private:
  MsgDataNormal(MsgFilter filter_, std::string sender_, std::string message_)
      : MsgData(filter_), sender(std::move(sender_)), message(std::move(message_)) {}
};
