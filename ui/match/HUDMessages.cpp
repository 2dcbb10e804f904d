/*
 * Keeps chat, system and media messages in one queue per filter and draws them into a shared area
 * of rows, either as a short view of messages that have not run out or as a paged history. New
 * messages pass through Add, which stores the record and redraws if the current filter covers it.
 * Buttons change only the mode, page or filter and then call RefreshAllMessages, which rebuilds
 * rows and buttons from those three. The frame update just blanks rows whose time has passed.
 * Typed text goes through SubmitChat, and received text through ReceiveChatMessage.
 */
#include "ui/match/HUDMessages.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/Widget.h"
#include "frame/sound/VEAudioPlayer.h"
#include "match/ProjectLocalPlayer.h"
#include "players/LocalPlayer.h"
#include "players/PlayersManager.h"
#include "ui/match/MsgDataMedia.h"
#include "ui/match/MsgDataNormal.h"
#include "ui/match/PanelMsgArea.h"
#include "ui/panels/PanelBase.h"
#include "ui/panels/PanelSettings.h"
#include "ui/panels/WidgetEx.h"

namespace {

constexpr float HEADER_TOP = 100.f;  // the area starts this far below the top; the strip sits above it
// HUDHeaderButtons starts its leftmost button 290 from its right edge in the hall and 190 in a
// match; these offsets add 10 to that.
constexpr float HALL_OFFSET = 300.f;
constexpr float MATCH_OFFSET = 200.f;
constexpr float ICON_SIZE = 58.f;

bool StandsOnHall() {
  const ProjectLocalPlayer* local = ProjectLocalPlayer::instance();
  return local != nullptr && local->isStandOnHall();
}

double Now() {
  return engine::Time::realtimeSinceStartup();
}

}  // namespace

void HUDMessages::InitVEComponent() {
  HUDBase::InitVEComponent();
  instance = this;

  // The area of 12 rows below the control strip.
  _panelMsgArea = WidgetEx::CreateWidget<PanelMsgArea>(_transform, _depth++,
                                                       WidgetEx::ShrinkRect(_root, 0, 0, 0, HEADER_TOP));
  _panelMsgArea->InitPanelMsgArea(_CHAT_LINES_HISTORY);
  _depth += 4;  // the rows draw at the area's depth + 2 .. + 6

  // The queues are created up front because Add reads them with `at`, which throws on a missing
  // key.
  for (MsgFilter f : {MsgFilter::All, MsgFilter::Players, MsgFilter::System})
    _msgQueues.emplace(f, MsgDataQueue(QUEUE_CAPACITY));

  // The control strip, measured from its right edge: chat box, more, next, prev, then the filter.
  _widgetHeader =
      WidgetEx::CreateWidget(_transform, _depth++, WidgetEx::ShrinkTop(_root, 10, 10, HEADER_TOP, 10));
  engine::Transform* strip = _widgetHeader->transform();

  engine::UISprite* chatBox = WidgetEx::CreateSlicedSprite(strip, _depth++, "PanelStyle4Alpha",
                                                           WidgetEx::ShrinkRight(_widgetHeader, 90, 0, 0, 0));
  WidgetEx::AttackCollider(chatBox);
  WidgetEx::CreateSimpleSprite(chatBox->transform(), _depth++, "IconChat");

  _buttonMore = WidgetEx::CreateButton(strip, _depth++, WidgetEx::ShrinkRight(_widgetHeader, 190, 100, 0, 0),
                                       "PanelStyle4Alpha", "PanelStyle44Alpha");
  _iconMore = WidgetEx::CreateButtonIcon(_buttonMore, "IconArrowStyle2Left", ICON_SIZE);
  _depth++;
  _buttonNext = WidgetEx::CreateButton(strip, _depth++, WidgetEx::ShrinkRight(_widgetHeader, 280, 200, 0, 0));
  WidgetEx::CreateButtonIcon(_buttonNext, "IconArrowStyle1Down", ICON_SIZE);
  _depth++;
  _buttonPrev = WidgetEx::CreateButton(strip, _depth++, WidgetEx::ShrinkRight(_widgetHeader, 360, 280, 0, 0));
  WidgetEx::CreateButtonIcon(_buttonPrev, "IconArrowStyle1Up", ICON_SIZE);
  _depth++;
  _buttonFilter = WidgetEx::CreateButton(strip, _depth++, WidgetEx::ShrinkRect(_widgetHeader, 0, 360, 0, 0));
  _labelFilter = WidgetEx::CreateButtonLabel(_buttonFilter);
  _depth++;

  _buttonMore->onClick.Add([this] { OnButtonMore(); });
  _buttonNext->onClick.Add([this] { OnButtonNext(); });
  _buttonPrev->onClick.Add([this] { OnButtonPrev(); });
  _buttonFilter->onClick.Add([this] { OnButtonFilter(); });

  // The typed line shows on a strip over the filter's place while the input is selected (a desktop has
  // no device keyboard to show it); typed brackets show as typed.
  _typingStrip = WidgetEx::CreateSlicedSprite(strip, _depth++, "PanelStyle4",
                                              WidgetEx::ShrinkRect(_widgetHeader, 0, 100, 0, 0));
  engine::UILabel* typed = WidgetEx::CreateLabel(_typingStrip->transform(), _depth++, 26,
                                                 WidgetEx::ShrinkRect(_typingStrip, PanelBase::_BORDER_GAP));
  WidgetEx::AlignLeftInPlace(typed);
  typed->SetMaxLineCount(1);
  typed->SetOverflow(engine::UILabel::Overflow::ClampContent);
  typed->SetSupportEncoding(false);
  _typingStrip->sceneObject()->SetActive(false);

  // The input lives on the chat box's object, while its text is drawn by the label of the separate
  // typing strip.
  _inputChat = chatBox->sceneObject()->AddComponent<engine::UIInput>();
  _inputChat->SetLabel(typed);
  _inputChat->SetCharacterLimit(CHAT_CHARACTER_LIMIT);
  _inputChat->SetValue("");
  _inputChat->onSubmit.Add([this](const std::string& text) { SubmitChat(text); });
}

void HUDMessages::OnDestroy() {
  if (instance == this) instance = nullptr;
  HUDBase::OnDestroy();
}

void HUDMessages::CleanVEComponent() {
  if (instance == this) instance = nullptr;
  HUDBase::CleanVEComponent();
}

// Moves the strip left by `offset` and trims the same amount from the left of the filter and the
// typing strip. With an offset of 300 the strip sits at x -300 and the filter starts 300 into it,
// so its left edge stays where it was while its right edge moves with the buttons.
void HUDMessages::PlaceHeader(float offset) {
  glm::vec3 at = _widgetHeader->transform()->localPosition();
  // Set, not subtracted, so repeated activations do not push the strip further.
  at.x = -offset;
  _widgetHeader->transform()->SetLocalPosition(at);
  WidgetEx::ResizeButton(_buttonFilter, WidgetEx::ShrinkRect(_widgetHeader, offset, 360, 0, 0));
  _typingStrip->SetRect(WidgetEx::ShrinkRect(_widgetHeader, offset, 100, 0, 0));
  // Comes after the typing strip's new rectangle, from which the label's is derived.
  if (auto* typed = _inputChat->label())
    typed->SetRect(WidgetEx::ShrinkRect(_typingStrip, PanelBase::_BORDER_GAP));
}

void HUDMessages::OnPanelHUDActivated() {
  // The display comes back with the short view, even if it was left in the history. This has to
  // precede the refresh, which reads the flag.
  _isShowingHistory = false;
  RefreshAllMessages();
  PlaceHeader(StandsOnHall() ? HALL_OFFSET : MATCH_OFFSET);
}

void HUDMessages::OnPanelHUDUpdated() {
  _typingStrip->sceneObject()->SetActive(_inputChat->isSelected());
  // History rows do not expire, so only the short view is swept.
  if (_isShowingHistory) return;
  const double now = Now();
  msgQueue().ForEach(0, _CHAT_LINES_NORMAL - 1, [&](const MsgDataQueue::Record& record, int row) {
    // The row test keeps an expired message from being cleared again each frame. The other rows
    // stay in place.
    if (record->msgFinishTime <= now && _panelMsgArea->isRowShown(row))
      _panelMsgArea->SetMessage(row, nullptr);
  });
}

void HUDMessages::Add(const MsgDataQueue::Record& record, MsgFilter channel) {
  _msgQueues.at(MsgFilter::All).Append(record);
  // Both queues hold the same shared record, so its finish time is the same in each. A message for
  // the All channel is stored once, not twice.
  if (channel != MsgFilter::All) _msgQueues.at(channel).Append(record);
  if (_filter == MsgFilter::All || _filter == channel) RefreshAllMessages();
}

void HUDMessages::AddSystemMessage(const std::string& text) {
  Add(std::make_shared<MsgDataNormal>(text, MsgFilter::System), MsgFilter::System);
}

void HUDMessages::AddChatMessage(const std::string& sender, const std::string& text) {
  // A nameless sender gets the default name, so the line still shows one.
  const std::string shownSender = sender.empty() ? std::string(DEFAULT_SENDER) : sender;
  // The cap applies here as well, so a received line is held to the same length as a typed one.
  auto line = std::make_shared<MsgDataNormal>(
      MsgDataNormal::FromPlain(shownSender, CapCharacters(text, CHAT_CHARACTER_LIMIT), MsgFilter::Players));
  Add(line, MsgFilter::Players);
}

void HUDMessages::AddMediaMessage(MsgRow::Medias pieces, MsgFilter channel) {
  Add(std::make_shared<MsgDataMedia>(std::move(pieces), channel), channel);
}

void HUDMessages::CleanChatMessages() {
  _filter = MsgFilter::All;
  _page = 0;
  _isShowingHistory = false;
  // Each queue holds its own reference to a record, so emptying only the shown one would leave the
  // message in the others.
  for (auto& entry : _msgQueues) entry.second.Clear();
  _panelMsgArea->ClearMessages();
}

void HUDMessages::RefreshAllMessages() {
  // Cleared first, because the loops below fill only the rows that have a message to show.
  _panelMsgArea->ClearMessages();
  auto show = [](engine::UIButton* b, bool shown) { b->sceneObject()->SetActive(shown); };
  MsgDataQueue& queue = msgQueue();
  if (_isShowingHistory) {
    show(_buttonPrev, true);
    show(_buttonNext, true);
    show(_buttonFilter, true);
    _labelFilter->SetText(_filter == MsgFilter::Players ? "[55FF55]Player Messages[-]"
                                                        : "[FFFF55]All Messages[-]");
    _iconMore->SetSpriteName("IconArrowStyle2Right");
    // Leaves before the range is worked out, as an empty queue would give a last index of -1.
    if (queue.count() == 0) {
      WidgetEx::SetIsEnabled(_buttonPrev, false);
      WidgetEx::SetIsEnabled(_buttonNext, false);
      return;
    }
    const int from = _CHAT_LINES_HISTORY * _page;
    // The last index is inclusive. With 30 messages and 12 rows, page 2 covers 24 to 29, and Next
    // is disabled because 29 is the last index; page 0 covers 0 to 11.
    const int to = std::min(from + _CHAT_LINES_HISTORY - 1, queue.count() - 1);
    queue.ForEach(from, to, [&](const MsgDataQueue::Record& record, int row) {
      _panelMsgArea->SetMessage(row, record.get());
    });
    WidgetEx::SetIsEnabled(_buttonPrev, _page > 0);
    WidgetEx::SetIsEnabled(_buttonNext, to < queue.count() - 1);
    return;
  }
  show(_buttonPrev, false);
  show(_buttonNext, false);
  show(_buttonFilter, false);
  _iconMore->SetSpriteName("IconArrowStyle2Left");
  const double now = Now();
  queue.ForEach(0, _CHAT_LINES_NORMAL - 1, [&](const MsgDataQueue::Record& record, int row) {
    // An expired message leaves its row blank, matching what the frame update does, so the rows do
    // not jump when a refresh follows.
    if (now < record->msgFinishTime) _panelMsgArea->SetMessage(row, record.get());
  });
}

void HUDMessages::OnButtonMore() {
  // The sound is chosen before the flag flips: closing the history and opening it sound different.
  if (_isShowingHistory)
    VEAudioPlayer::PlayUIClose();
  else
    VEAudioPlayer::PlayUIClick();
  _isShowingHistory = !_isShowingHistory;
  _page = 0;
  RefreshAllMessages();
}

void HUDMessages::OnButtonNext() {
  VEAudioPlayer::PlayUITab();
  // There is no upper limit here; the refresh disables the button once the last page is shown.
  ++_page;
  RefreshAllMessages();
}

void HUDMessages::OnButtonPrev() {
  VEAudioPlayer::PlayUITab();
  _page = std::max(0, _page - 1);
  RefreshAllMessages();
}

void HUDMessages::OnButtonFilter() {
  VEAudioPlayer::PlayUIChoose();
  // The button switches between two filters only; system messages are seen under All.
  _filter = _filter == MsgFilter::All ? MsgFilter::Players : MsgFilter::All;
  // The other queue may have fewer pages, so the old page number might not exist there.
  _page = 0;
  RefreshAllMessages();
}

void HUDMessages::SubmitChat(const std::string& text) {
  if (!text.empty() && !IsChatDisabled()) {
    // Without a local player of this type nothing is stored or shown, but the input is still
    // emptied below.
    if (auto* local = dynamic_cast<LocalPlayer*>(PlayersManager::localPlayer)) {
      local->chatMessage = CapCharacters(text, CHAT_CHARACTER_LIMIT);
      // The player's own line is added here directly. AddChatMessage applies the cap itself, so
      // the full text can be passed.
      AddChatMessage(local->nickName.value_or(""), text);
    }
  }
  // Runs in each case, so text refused because chat is disabled does not stay in the box.
  _inputChat->SetValue("");
}

void HUDMessages::ReceiveChatMessage(const std::string& sender, const std::string& text) {
  // Dropped, not kept for later: a line received while chat is disabled will not appear once it is
  // enabled.
  if (instance == nullptr || IsChatDisabled()) return;
  instance->AddChatMessage(sender, text);
}

bool HUDMessages::IsChatDisabled() {
  return PanelSettings::isChatDisabled();
}

std::string HUDMessages::CapCharacters(std::string_view text, int limit) {
  // Counts characters, not bytes, so a cut cannot split a multi-byte sequence. With a limit of 2,
  // "aéb" becomes "aé", which is 3 bytes.
  const std::u32string characters = engine::DecodeUtf8(text);
  // Text within the limit is returned byte for byte, without being encoded again.
  if (int(characters.size()) <= limit) return std::string(text);
  std::string out;
  for (int i = 0; i < limit; ++i) engine::AppendUtf8(out, characters[size_t(i)]);
  return out;
}
