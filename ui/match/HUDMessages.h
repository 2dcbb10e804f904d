#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "frame/hud/HUDBase.h"
#include "ui/match/MsgDataQueue.h"
#include "ui/match/MsgFilter.h"
#include "ui/match/MsgRow.h"

namespace engine {
class UIButton;
class UIInput;
class UILabel;
class UISprite;
class Widget;
}  // namespace engine
class PanelMsgArea;

// The head-up display's message feed: the match's history, one bounded queue per channel; the newest
// live lines while playing; a paged history view with a channel filter; and the chat input through which
// the local player sends a line to the room (it travels in the next state message).
//
// Player text reaches the feed only as plain text (chat, through AddChatMessage, is escaped and shown
// under the sender's nickname as the caller names it); system and media lines are markup whose outside
// parts their producers escaped.
class HUDMessages : public HUDBase {
 public:
  static constexpr int _CHAT_LINES_NORMAL = 6;
  static constexpr int _CHAT_LINES_HISTORY = 12;
  static constexpr int QUEUE_CAPACITY = 1000;
  // Characters of a chat line, typed or received.
  static constexpr int CHAT_CHARACTER_LIMIT = 256;
  static constexpr const char* DEFAULT_SENDER = "Player";

  static inline HUDMessages* instance = nullptr;

  void InitVEComponent() override;
  void CleanVEComponent() override;
  void OnPanelHUDActivated() override;
  void OnPanelHUDUpdated() override;

  // A system line (markup).
  void AddSystemMessage(const std::string& text);
  // A chat line: sender and text are plain; the text is cut to CHAT_CHARACTER_LIMIT characters.
  void AddChatMessage(const std::string& sender, const std::string& text);
  void AddMediaMessage(MsgRow::Medias pieces, MsgFilter channel);
  // Forgets the whole history and resets the view.
  void CleanChatMessages();
  void RefreshAllMessages();

  // A chat line received from a peer: dropped while this device's chat switch is on.
  static void ReceiveChatMessage(const std::string& sender, const std::string& text);
  // The stored setting "Set_DisableChat"; off while the settings store does not exist.
  static bool IsChatDisabled();
  // Cuts UTF-8 text to at most `limit` characters.
  static std::string CapCharacters(std::string_view text, int limit);

  // The chat input's submit: sends the line unless it is empty or chat is disabled, then empties it.
  void SubmitChat(const std::string& text);
  void OnButtonMore();
  void OnButtonNext();
  void OnButtonPrev();
  void OnButtonFilter();

  MsgDataQueue& msgQueue() { return _msgQueues.at(_filter); }
  MsgDataQueue& queue(MsgFilter filter) { return _msgQueues.at(filter); }
  MsgFilter filter() const { return _filter; }
  int page() const { return _page; }
  bool isShowingHistory() const { return _isShowingHistory; }
  PanelMsgArea* area() const { return _panelMsgArea; }
  engine::UIInput* inputChat() const { return _inputChat; }
  engine::Widget* header() const { return _widgetHeader; }
  engine::UIButton* buttonMore() const { return _buttonMore; }
  engine::UIButton* buttonPrev() const { return _buttonPrev; }
  engine::UIButton* buttonNext() const { return _buttonNext; }
  engine::UIButton* buttonFilter() const { return _buttonFilter; }

 protected:
  // The static is forgotten with the part (process end, tests).
  void OnDestroy() override;

 private:
  void Add(const MsgDataQueue::Record& record, MsgFilter channel);
  void PlaceHeader(float offset);

  engine::Widget* _widgetHeader = nullptr;
  engine::UIInput* _inputChat = nullptr;
  engine::Widget* _typingStrip = nullptr;
  engine::UIButton* _buttonMore = nullptr;
  engine::UISprite* _iconMore = nullptr;
  engine::UIButton* _buttonPrev = nullptr;
  engine::UIButton* _buttonNext = nullptr;
  engine::UIButton* _buttonFilter = nullptr;
  engine::UILabel* _labelFilter = nullptr;
  PanelMsgArea* _panelMsgArea = nullptr;
  int _page = 0;
  bool _isShowingHistory = false;
  MsgFilter _filter = MsgFilter::All;
  std::map<MsgFilter, MsgDataQueue> _msgQueues;
};
