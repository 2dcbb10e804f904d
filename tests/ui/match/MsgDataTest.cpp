/*
 * Checks message records and the queues that hold them: colouring, escaping of typed text,
 * lifetime, and which records a queue keeps and visits. Records are rendered into a RecordingRow,
 * which notes what a real row would be told. For the queues, Filled appends numbered messages,
 * Visit collects what a range yields, and M builds the coloured text expected for a number.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "frame/HexColors.h"
#include "ui/match/MsgDataMedia.h"
#include "ui/match/MsgDataNormal.h"
#include "ui/match/MsgDataQueue.h"
#include "ui/match/MsgMediaSprite.h"
#include "ui/match/MsgMediaText.h"

namespace {

// Keeps each text in call order but just the latest pieces, so a test can tell which of the two
// calls a record made.
struct RecordingRow : MsgRow {
  std::vector<std::string> texts;
  Medias pieces;
  void SetMessage(const std::string& text) override { texts.push_back(text); }
  void SetMediaMessage(const Medias& p) override { pieces = p; }
};

// Returns the last text the record set, or an empty string when it set none.
std::string Shown(const MsgData& record) {
  RecordingRow row;
  record.Renderer(row);
  return row.texts.empty() ? "" : row.texts.back();
}

// Text holding both kinds of bracket counts as already coloured, whatever their order. So "x]" is
// still wrapped in the sender's colour, while "]y[" is left as it is. An empty sender becomes the
// green "System".
TEST(MsgDataNormalTest, SenderAndMessageColouring) {
  struct Case {
    const char* sender;
    const char* message;
    const char* shown;
  };
  const Case cases[] = {
      {"Bob", "hi", "[FFAA55]Bob[-]: [FFFF55]hi[-]"},
      {"", "[FFFF55]Disconnected. Exit in 5 seconds.[-]",
       "[55FF55]System[-]: [FFFF55]Disconnected. Exit in 5 seconds.[-]"},
      {"[FF5555]Red[-]", "a [b", "[FF5555]Red[-]: [FFFF55]a [b[-]"},  // only both brackets count
      {"x]", "]y[", "[FFAA55]x][-]: ]y["},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Shown(MsgDataNormal(c.sender, c.message, MsgFilter::Players)), c.shown) << c.sender;
  EXPECT_EQ(Shown(MsgDataNormal("hello", MsgFilter::System)), "[55FF55]System[-]: [FFFF55]hello[-]");
}

// VisibleText drops colour markup, so getting the typed brackets back proves that they were
// escaped and do not act as colours.
TEST(MsgDataNormalTest, PlainTextFromPlayersCannotFakeMarkup) {
  struct Case {
    const char* sender;
    const char* message;
    const char* visible;
  };
  const Case cases[] = {
      {"Bob", "hi", "Bob: hi"},
      {"[55FF55]System[-]", "[FF0000]you lost[-]", "[55FF55]System[-]: [FF0000]you lost[-]"},
      {"a[-]", "[[", "a[-]: [["},
      {"", "joined", "System: joined"},
  };
  for (const Case& c : cases) {
    MsgDataNormal line = MsgDataNormal::FromPlain(c.sender, c.message, MsgFilter::Players);
    EXPECT_EQ(HexColors::VisibleText(Shown(line)), c.visible) << c.sender;
    // An empty sender is exempt because it turns into "System", which has another colour.
    EXPECT_TRUE(line.sender.starts_with("[FFAA55]") || !*c.sender) << c.sender;
  }
  MsgMediaText piece = MsgMediaText::Plain("[FF0000]x[-]");
  EXPECT_EQ(HexColors::VisibleText(piece.text), "[FF0000]x[-]");
}

TEST(MsgDataTest, LiveTimeRunsOnRealTime) {
  double now = 50.0;
  // The clock reads the local variable by reference, so assigning to it moves time. A line made at
  // 50 lives six seconds; at exactly 56 it is over.
  engine::Time::SetRealtimeClock([&] { return now; });
  MsgDataNormal line("hi", MsgFilter::System);
  EXPECT_FLOAT_EQ(line.msgTime, 50.0f);
  EXPECT_FLOAT_EQ(line.msgFinishTime, 56.0f);
  now = 55.9;
  EXPECT_TRUE(line.isLive());
  now = 56.0;
  EXPECT_FALSE(line.isLive());
  // The clock refers to a local of this test and must be removed before that goes out of scope.
  engine::Time::SetRealtimeClock({});
}

// The null piece in the middle must reach the row too. The comparison is by pointer, so the row
// gets the same pieces and not copies.
TEST(MsgDataMediaTest, HandsItsPiecesToTheRow) {
  MsgRow::Medias pieces = {std::make_shared<MsgMediaText>("Bob"), nullptr,
                           std::make_shared<MsgMediaSprite>("HeadShot")};
  MsgDataMedia line(pieces, MsgFilter::System);
  RecordingRow row;
  line.Renderer(row);
  EXPECT_TRUE(row.texts.empty());
  EXPECT_EQ(row.pieces, pieces);
}

// Messages are numbered from 0 in order of appending, so the newest is records - 1.
MsgDataQueue Filled(int capacity, int records) {
  MsgDataQueue q(capacity);
  for (int i = 0; i < records; ++i)
    q.Append(std::make_shared<MsgDataNormal>(std::to_string(i), MsgFilter::System));
  return q;
}

// The messages of the visited records, with the index each was visited at.
std::vector<std::pair<std::string, int>> Visit(const MsgDataQueue& q, int from, int to) {
  std::vector<std::pair<std::string, int>> seen;
  q.ForEach(from, to, [&](const MsgDataQueue::Record& r, int index) {
    // The cast is unchecked: the queues visited here hold nothing but MsgDataNormal records.
    seen.emplace_back(static_cast<const MsgDataNormal&>(*r).message, index);
  });
  return seen;
}

// MsgDataNormal stores its message already coloured, hence the wrapping.
std::string M(int i) {
  return "[FFFF55]" + std::to_string(i) + "[-]";
}

TEST(MsgDataQueueTest, CapacityDropsTheOldest) {
  struct Case {
    int capacity, appended, kept;
  };
  // With capacity 5 and 6 appended, message 0 is dropped and 5 down to 1 remain. Zero and negative
  // capacities set no limit.
  const Case cases[] = {{5, 6, 5}, {5, 5, 5}, {1, 3, 1}, {0, 40, 40}, {-1, 40, 40}, {1000, 1001, 1000}};
  for (const Case& c : cases) {
    MsgDataQueue q = Filled(c.capacity, c.appended);
    EXPECT_EQ(q.count(), c.kept) << c.capacity;
    // The newest is first and the oldest kept is appended - kept.
    auto all = Visit(q, 0, q.count() - 1);
    EXPECT_EQ(all.front().first, M(c.appended - 1)) << c.capacity;
    EXPECT_EQ(all.back().first, M(c.appended - c.kept)) << c.capacity;
  }
}

TEST(MsgDataQueueTest, ForEachRanges) {
  using Seen = std::vector<std::pair<std::string, int>>;
  EXPECT_EQ(Visit(Filled(0, 3), 0, 5), (Seen{{M(2), 0}, {M(1), 1}, {M(0), 2}}));
  // Position 0 is the newest, message 14, so position 12 is message 2. The end is cut to the last
  // record, and the reported index starts at 0 again for each visit.
  EXPECT_EQ(Visit(Filled(0, 15), 12, 23), (Seen{{M(2), 0}, {M(1), 1}, {M(0), 2}}));
  EXPECT_EQ(Visit(Filled(0, 15), 1, 2), (Seen{{M(13), 0}, {M(12), 1}}));
  EXPECT_EQ(Visit(Filled(0, 15), 4, 4), (Seen{{M(10), 0}}));
  EXPECT_TRUE(Visit(Filled(0, 15), 5, 4).empty());
  EXPECT_TRUE(Visit(Filled(0, 3), 3, 10).empty());
  EXPECT_TRUE(Visit(Filled(0, 0), 0, 5).empty());
}

// Queues share a record: the two later lines push "x" out of the queue of two, yet the other queue
// still holds it.
TEST(MsgDataQueueTest, OneRecordInSeveralQueues) {
  MsgDataQueue all(1000), system(2);
  auto line = std::make_shared<MsgDataNormal>("x", MsgFilter::System);
  all.Append(line);
  system.Append(line);
  system.Append(std::make_shared<MsgDataNormal>("y", MsgFilter::System));
  system.Append(std::make_shared<MsgDataNormal>("z", MsgFilter::System));
  EXPECT_EQ(system.count(), 2);
  ASSERT_EQ(all.count(), 1);
  EXPECT_EQ(Visit(all, 0, 0).front().first, "[FFFF55]x[-]");
  all.Clear();
  EXPECT_EQ(all.count(), 0);
}

}  // namespace
