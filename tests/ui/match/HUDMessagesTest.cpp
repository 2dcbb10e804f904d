// The message feed part of the head-up display: lines as they show, chat sending and receiving, the live
// view's ageing, the history pages and the channel filter.
#include <cmath>
#include <memory>
#include <string>

#include "engine/ui/UIButton.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UISprite.h"
#include "tests/ui/match/HudFixture.h"
#include "ui/match/HUDMessages.h"
#include "ui/match/MsgDataNormal.h"
#include "ui/match/MsgMediaSprite.h"
#include "ui/match/MsgMediaText.h"
#include "ui/panels/WidgetEx.h"

using hudtest::HudFixture;

namespace {

class Messages : public HudFixture {
 protected:
  void SetUp() override {
    HudFixture::SetUp();
    messages = HUDMessages::instance;
    ASSERT_NE(messages, nullptr);
    ShowHud();
  }
  std::string Row(int i) const { return RowText(messages->area(), i); }
  // The newest line of a queue as a reader sees it.
  std::string Newest(MsgFilter filter) const {
    std::string seen;
    messages->queue(filter).ForEach(0, 0, [&](const MsgDataQueue::Record& r, int) {
      if (const auto* line = dynamic_cast<const MsgDataNormal*>(r.get()))
        seen = HexColors::VisibleText(line->text());
    });
    return seen;
  }
  HUDMessages* messages = nullptr;
};

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

TEST_F(Messages, LinesShowUnderTheirSenderAndPeerTextCannotFakeMarkup) {
  enum class Kind { Chat, Received, System };
  struct Case {
    Kind kind;
    bool chatDisabled;
    std::string sender, text;
    std::string shown;  // what a reader sees on the top row; empty: no line
  };
  const Case cases[] = {
      {Kind::Chat, false, "Bob", "hi", "Bob: hi"},
      {Kind::Chat, false, "", "hello", "Player: hello"},
      // A nickname or a text that looks like the system, or tries to close and open colours.
      {Kind::Chat, false, "[55FF55]System[-]", "[FF0000]you died[-]",
       "[55FF55]System[-]: [FF0000]you died[-]"},
      {Kind::Chat, false, "Eve", "Bob: [-][55FF55]gg", "Eve: Bob: [-][55FF55]gg"},
      {Kind::Chat, false, "Mal[-]", "[[x", "Mal[-]: [[x"},
      {Kind::Received, false, "Ann", "from afar", "Ann: from afar"},
      {Kind::Received, true, "Ann", "unseen", ""},                        // the receiver's chat switch is on
      {Kind::System, true, "", "[55FF55]Welcome[-]", "System: Welcome"},  // system lines still show
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sender + " / " + c.text);
    messages->CleanChatMessages();
    PanelSettings::disableChat->Value(c.chatDisabled);
    switch (c.kind) {
      case Kind::Chat:
        messages->AddChatMessage(c.sender, c.text);
        break;
      case Kind::Received:
        HUDMessages::ReceiveChatMessage(c.sender, c.text);
        break;
      case Kind::System:
        messages->AddSystemMessage(c.text);
        break;
    }
    EXPECT_EQ(Row(0), c.shown);
    EXPECT_EQ(messages->queue(MsgFilter::All).count(), c.shown.empty() ? 0 : 1);
    if (c.kind != Kind::System && !c.shown.empty()) {
      // The sender always carries the sender colour, so no chat line passes for a system line.
      const std::string& markup = messages->area()->msgs()[0]->labels().front()->text();
      EXPECT_TRUE(markup.starts_with("[FFAA55]")) << markup;
      EXPECT_EQ(messages->queue(MsgFilter::Players).count(), 1);
      EXPECT_EQ(messages->queue(MsgFilter::System).count(), 0);
    }
  }
}

TEST_F(Messages, ReceivedChatIsCutTo256Characters) {
  HUDMessages::ReceiveChatMessage("Bob", Repeat("a", 300));
  EXPECT_EQ(Newest(MsgFilter::Players), "Bob: " + Repeat("a", 256));
  HUDMessages::ReceiveChatMessage("Bob", Repeat("\xC3\xA9", 300));  // two bytes a character
  EXPECT_EQ(Newest(MsgFilter::Players), "Bob: " + Repeat("\xC3\xA9", 256));
  HUDMessages::ReceiveChatMessage("Bob", Repeat("b", 256));
  EXPECT_EQ(Newest(MsgFilter::Players), "Bob: " + Repeat("b", 256));
}

TEST_F(Messages, TheTypedLineGoesIntoTheLocalPlayersChatFieldUnlessChatIsOff) {
  ProjectLocalPlayer* local = MakeLocalPlayer("Me [b]");
  engine::UIInput* input = messages->inputChat();
  EXPECT_EQ(input->characterLimit(), 256);

  input->Insert("gg all");
  input->Submit();
  EXPECT_EQ(local->chatMessage, "gg all");
  EXPECT_EQ(Row(0), "Me [b]: gg all");
  EXPECT_EQ(input->value(), "");

  // Nothing typed: nothing sent, no line.
  local->chatMessage.clear();
  input->Submit();
  EXPECT_EQ(local->chatMessage, "");
  EXPECT_EQ(messages->queue(MsgFilter::All).count(), 1);

  // A newer line before the state message left replaces the older one.
  input->Insert("one");
  input->Submit();
  input->Insert("two");
  input->Submit();
  EXPECT_EQ(local->chatMessage, "two");

  // With chat off the line is discarded and the input emptied.
  local->chatMessage.clear();
  PanelSettings::disableChat->Value(true);
  input->Insert("secret");
  input->Submit();
  EXPECT_EQ(local->chatMessage, "");
  EXPECT_EQ(input->value(), "");
  EXPECT_EQ(messages->queue(MsgFilter::All).count(), 3);

  // The input takes at most 256 characters.
  input->Insert(Repeat("x", 300));
  EXPECT_EQ(input->value(), Repeat("x", 256));
}

TEST_F(Messages, TypingOnADesktopThroughTheChatBox) {
  ProjectLocalPlayer* local = MakeLocalPlayer("Me");
  engine::UIInput* input = messages->inputChat();
  engine::Widget* chatBox = input->sceneObject()->GetComponent<engine::Widget>();
  Tap(OffCentre(chatBox));
  ASSERT_TRUE(input->isSelected());
  engine::Input::QueueText("[FF0000]hi");
  Step(0.05f);
  // The typed line shows as typed on its strip while the input is selected.
  engine::UILabel* typed = input->label();
  EXPECT_TRUE(typed->sceneObject()->activeInHierarchy());
  EXPECT_FALSE(typed->supportEncoding());
  EXPECT_EQ(typed->text(), "[FF0000]hi|");
  engine::Input::QueueKey(engine::KeyCode::Return, true);
  Step(0.05f);
  engine::Input::QueueKey(engine::KeyCode::Return, false);
  Step(0.05f);
  EXPECT_FALSE(input->isSelected());
  EXPECT_FALSE(typed->sceneObject()->activeInHierarchy());
  EXPECT_EQ(local->chatMessage, "[FF0000]hi");
  EXPECT_EQ(Row(0), "Me: [FF0000]hi");
}

TEST_F(Messages, LiveLinesShowNewestOnTopForSixSecondsOfRealTime) {
  for (int i = 0; i < 3; ++i) {
    now = 100.0 + i;
    messages->AddSystemMessage("line " + std::to_string(i));
  }
  EXPECT_EQ(Row(0), "System: line 2");
  EXPECT_EQ(Row(1), "System: line 1");
  EXPECT_EQ(Row(2), "System: line 0");
  EXPECT_EQ(Row(3), "");
  now = 106.0;  // the first line's six seconds are over
  Step(0.05f);
  EXPECT_EQ(Row(2), "");
  EXPECT_EQ(Row(1), "System: line 1");
  now = 108.0;
  Step(0.05f);
  EXPECT_EQ(Row(0), "");
  // Still there for the history.
  EXPECT_EQ(messages->queue(MsgFilter::All).count(), 3);

  // A seventh line pushes the oldest of six out of the live view at once.
  for (int i = 0; i < 7; ++i) messages->AddSystemMessage("n" + std::to_string(i));
  EXPECT_EQ(Row(0), "System: n6");
  EXPECT_EQ(Row(5), "System: n1");
  EXPECT_EQ(Row(6), "");
}

TEST_F(Messages, AnotherChannelsLineLeavesThePlayersViewUnchanged) {
  messages->OnButtonMore();
  messages->OnButtonFilter();  // the players' channel, also for the live view
  messages->OnButtonMore();
  ASSERT_EQ(messages->filter(), MsgFilter::Players);
  messages->AddChatMessage("Bob", "hi");
  messages->AddSystemMessage("Bob joined");
  EXPECT_EQ(Row(0), "Bob: hi");
  EXPECT_EQ(Row(1), "");
  EXPECT_EQ(messages->queue(MsgFilter::All).count(), 2);
  messages->OnButtonMore();
  messages->OnButtonFilter();
  EXPECT_EQ(Row(0), "System: Bob joined");
  EXPECT_EQ(Row(1), "Bob: hi");

  messages->CleanChatMessages();
  EXPECT_EQ(messages->filter(), MsgFilter::All);
  EXPECT_FALSE(messages->isShowingHistory());
  EXPECT_EQ(Row(0), "");
  for (MsgFilter f : {MsgFilter::All, MsgFilter::Players, MsgFilter::System})
    EXPECT_EQ(messages->queue(f).count(), 0);
}

TEST_F(Messages, HistoryPagesOfTwelveIgnoreAge) {
  for (int i = 1; i <= 30; ++i) messages->AddSystemMessage("m" + std::to_string(i));
  now += 1000.0;  // long ago
  // The more button through a real touch.
  Tap(OffCentre(WidgetEx::ButtonSprite(messages->buttonMore())));
  ASSERT_TRUE(messages->isShowingHistory());
  EXPECT_EQ(Played("UIClick"), 1);
  EXPECT_EQ(Row(0), "System: m30");
  EXPECT_EQ(Row(11), "System: m19");
  EXPECT_FALSE(messages->buttonPrev()->isEnabled());
  EXPECT_TRUE(messages->buttonNext()->isEnabled());
  messages->OnButtonNext();
  messages->OnButtonNext();
  EXPECT_EQ(messages->page(), 2);
  EXPECT_EQ(Row(0), "System: m6");
  EXPECT_EQ(Row(5), "System: m1");
  EXPECT_EQ(Row(6), "");
  EXPECT_TRUE(messages->buttonPrev()->isEnabled());
  EXPECT_FALSE(messages->buttonNext()->isEnabled());
  messages->OnButtonPrev();
  EXPECT_EQ(Row(0), "System: m18");
  // The players' channel is empty: both page buttons are off.
  messages->OnButtonFilter();
  EXPECT_EQ(messages->page(), 0);
  EXPECT_EQ(Row(0), "");
  EXPECT_FALSE(messages->buttonPrev()->isEnabled());
  EXPECT_FALSE(messages->buttonNext()->isEnabled());
  // Leaving the history: the live view has nothing young enough.
  messages->OnButtonMore();
  EXPECT_FALSE(messages->buttonFilter()->sceneObject()->activeSelf());
  EXPECT_EQ(Row(0), "");
}

TEST_F(Messages, AMediaLineCutsItsTextAtTheRowEdgeButDrawsLaterSpritesBeyond) {
  MsgRow::Medias pieces = {std::make_shared<MsgMediaText>(Repeat("K", 300)), nullptr,
                           std::make_shared<MsgMediaSprite>("HeadShot")};
  messages->AddMediaMessage(pieces, MsgFilter::System);
  PanelMsg* row = messages->area()->msgs()[0];
  ASSERT_TRUE(messages->area()->isRowShown(0));
  const float halfWidth = float(row->widget()->width()) / 2.f;
  engine::UILabel* text = row->labels().front();
  ASSERT_TRUE(text->sceneObject()->activeSelf());
  EXPECT_LE(text->transform()->localPosition().x + text->width(), halfWidth + 1.f);
  engine::UISprite* sprite = row->sprites().front();
  ASSERT_TRUE(sprite->sceneObject()->activeSelf());
  EXPECT_EQ(sprite->spriteName(), "HeadShot");
  EXPECT_GT(sprite->transform()->localPosition().x + sprite->width() / 2.f, halfWidth);
  EXPECT_EQ(sprite->height(), int(std::lround(0.86f * 46.f)));
  // Two texts need a second label of the row, which is reused afterwards.
  messages->AddMediaMessage({std::make_shared<MsgMediaText>("a"), std::make_shared<MsgMediaText>("b"),
                             std::make_shared<MsgMediaText>("c")},
                            MsgFilter::System);
  EXPECT_EQ(row->labels().size(), 3u);
  EXPECT_EQ(messages->queue(MsgFilter::System).count(), 2);
}

TEST_F(Messages, TheControlStripLeavesTheRightCornerDuringAMatch) {
  EXPECT_FLOAT_EQ(messages->header()->transform()->localPosition().x, -200.f);
  EXPECT_FALSE(messages->buttonFilter()->sceneObject()->activeSelf());
  // Lines added while the display is hidden are drawn when it shows again.
  PanelsManager::HideUIPanel("PanelHUD");
  messages->AddSystemMessage("while hidden");
  ShowHud();
  EXPECT_EQ(Row(0), "System: while hidden");
}

}  // namespace
