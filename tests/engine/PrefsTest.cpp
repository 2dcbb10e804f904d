/*
 * Tests a typed key-value store kept in an SQLite file: what survives reopening, how types exclude
 * each other, and what happens with a damaged file or a killed writer. The fixture opens a store
 * in its own temporary folder, and tests open the same path again to see what the file really
 * holds. The store is reached through static calls and so is shared by the whole process, which is
 * why each test ends by switching it to memory.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/storage/Prefs.h"
#include "tests/TempDir.h"

using engine::Prefs;

namespace {

class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override { Prefs::Open(file()); }
  // Moves the shared store off the file before dir is destroyed with the fixture.
  void TearDown() override { Prefs::OpenInMemory(); }
  std::filesystem::path file() const { return dir.path() / "prefs.db"; }

  TempDir dir;
};

// The key of the i-th case of a kind ("i3").
std::string Key(char kind, std::size_t i) {
  std::string key(1, kind);
  key += std::to_string(i);
  return key;
}

// Floats are compared by bit pattern, because == would take 0.0f for -0.0f.
std::string Bits(float f) {
  return std::to_string(std::bit_cast<std::uint32_t>(f));
}

}  // namespace

TEST_F(PrefsTest, EveryTypeSurvivesReopeningTheStore) {
  const std::string big(1 << 20, 'x');
  // The explicit length keeps the nul and the b; without it the string would end after the a.
  const std::string withNul("a\0b", 3);
  const std::vector<int> ints = {0, -1, INT_MAX, INT_MIN};
  const std::vector<float> floats = {0.1f, -0.0f, FLT_MAX, FLT_MIN, FLT_TRUE_MIN, -INFINITY};
  const std::vector<std::string> strings = {"", "Жук 🎮", withNul, big, "'; DROP TABLE prefs; --"};
  for (std::size_t i = 0; i < ints.size(); ++i) Prefs::SetInt(Key('i', i), ints[i]);
  for (std::size_t i = 0; i < floats.size(); ++i) Prefs::SetFloat(Key('f', i), floats[i]);
  for (std::size_t i = 0; i < strings.size(); ++i) Prefs::SetString(Key('s', i), strings[i]);
  // Kept out of the table because only being a NaN is checked, not the exact bits.
  Prefs::SetFloat("nan", NAN);
  Prefs::SetInt("retyped", 5);
  Prefs::SetString("retyped", "now text");
  Prefs::SetInt("deleted", 1);
  Prefs::DeleteKey("deleted");
  Prefs::SetString(withNul, "key with a nul");

  Prefs::Open(file());
  // The default 7 is in neither number table, so a lost key cannot pass for a stored value.
  for (std::size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(Prefs::GetInt(Key('i', i), 7), ints[i]);
  for (std::size_t i = 0; i < floats.size(); ++i) {
    EXPECT_EQ(Bits(Prefs::GetFloat(Key('f', i), 7)), Bits(floats[i])) << i;
  }
  for (std::size_t i = 0; i < strings.size(); ++i) {
    EXPECT_EQ(Prefs::GetString(Key('s', i), "default"), strings[i]) << i;
  }
  EXPECT_TRUE(std::isnan(Prefs::GetFloat("nan", 1)));
  EXPECT_EQ(Prefs::GetString("retyped"), "now text");
  EXPECT_FALSE(Prefs::HasKey("deleted"));
  EXPECT_EQ(Prefs::GetString(withNul), "key with a nul");
}

TEST_F(PrefsTest, AKeyHoldsOneTypeAndOtherTypesReadTheDefault) {
  struct Case {
    const char* name;
    std::function<void()> write;
    int asInt;
    float asFloat;
    std::string asString;
    bool present;
  };
  // Reading a key as another type gives the default passed in: -1, -1.0f or "d". The text "12" is
  // not converted to a number, and an empty string still counts as present.
  const std::vector<Case> cases = {
      {"int", [] { Prefs::SetInt("k", 3); }, 3, -1.0f, "d", true},
      {"float", [] { Prefs::SetFloat("k", 2.5f); }, -1, 2.5f, "d", true},
      {"string", [] { Prefs::SetString("k", "12"); }, -1, -1.0f, "12", true},
      {"empty string", [] { Prefs::SetString("k", ""); }, -1, -1.0f, "", true},
      {"deleted",
       [] {
         Prefs::SetInt("k", 3);
         Prefs::DeleteKey("k");
       },
       -1, -1.0f, "d", false},
      {"all deleted",
       [] {
         Prefs::SetInt("k", 3);
         Prefs::DeleteAll();
       },
       -1, -1.0f, "d", false},
  };
  for (const Case& c : cases) {
    for (bool reopen : {false, true}) {
      // The cases share the key "k", so each pass starts from an empty store.
      Prefs::DeleteAll();
      c.write();
      if (reopen) Prefs::Open(file());
      SCOPED_TRACE(std::string(c.name) + (reopen ? " after reopening" : ""));
      EXPECT_EQ(Prefs::GetInt("k", -1), c.asInt);
      EXPECT_EQ(Prefs::GetFloat("k", -1.0f), c.asFloat);
      EXPECT_EQ(Prefs::GetString("k", "d"), c.asString);
      EXPECT_EQ(Prefs::HasKey("k"), c.present);
    }
  }
}

TEST_F(PrefsTest, AnInMemoryStoreStartsEmptyAndLeavesTheFileAlone) {
  Prefs::SetInt("kept", 1);
  Prefs::OpenInMemory();
  EXPECT_FALSE(Prefs::HasKey("kept"));
  // Another value under the same key, so that the 1 read below can only come from the file.
  Prefs::SetInt("kept", 2);
  Prefs::Open(file());
  EXPECT_EQ(Prefs::GetInt("kept"), 1);
}

TEST_F(PrefsTest, ADamagedFileIsSetAsideAndAFreshStoreKeepsLaterWrites) {
  Prefs::Close();
  std::filesystem::remove(file());
  // A run of G lacks the header that starts an SQLite database, so the file cannot be opened as
  // one.
  std::ofstream(file()) << std::string(8192, 'G');
  Prefs::Open(file());
  Prefs::SetInt("after", 9);
  // Opening again shows that the fresh store writes to the file and not just to memory.
  Prefs::Open(file());
  EXPECT_EQ(Prefs::GetInt("after"), 9);
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "prefs.db.damaged"));
}

// A writer killed at an arbitrary moment keeps every write that returned, keeps each batch whole or
// not at all, and leaves a store that opens and passes SQLite's own check.
TEST_F(PrefsTest, AKilledWriterLosesNoAcknowledgedWrite) {
  // An SQLite connection must not be carried across fork, so no store is open when the child
  // starts; the child opens its own.
  Prefs::Close();
  for (int round = 0; round < 3; ++round) {
    int acks[2];
    ASSERT_EQ(::pipe(acks), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(acks[0]);
      Prefs::Open(file());
      // Far more writes than the parent waits for, so the kill finds the child still at work.
      for (int i = 0; i < 1000000; ++i) {
        const std::string n = std::to_string(round) + ":" + std::to_string(i);
        Prefs::SetInt("n" + n, i);
        {
          // The batch ends with this block, before i is acknowledged below.
          Prefs::Batch batch;
          Prefs::SetString("a" + n, std::string(100 + i % 900, 'a'));
          Prefs::SetString("b" + n, n);
        }
        // Sent only after the writes for i have returned, so each number the parent reads names
        // writes that must survive.
        if (::write(acks[1], &i, sizeof i) != sizeof i) break;
      }
      ::_exit(0);
    }
    ::close(acks[1]);
    // The parent reads until number 200, 350 or 500, depending on the round, then kills the child.
    // It stays -1 if nothing arrives.
    int last = -1;
    int ack = 0;
    while (last < 200 + 150 * round && ::read(acks[0], &ack, sizeof ack) == sizeof ack) last = ack;
    ::kill(child, SIGKILL);
    // Numbers still in the pipe after the child's death were acknowledged too, so they are drained
    // before checking. The read ends because the parent closed its own write end earlier.
    int status = 0;
    ::waitpid(child, &status, 0);
    while (::read(acks[0], &ack, sizeof ack) == sizeof ack) last = ack;
    ::close(acks[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended before it was killed";

    Prefs::Open(file());
    // Goes one past the last acknowledged number: the writes for last + 1 may or may not be
    // stored, but its two batch keys must be there together or not at all.
    for (int i = 0; i <= last + 1; ++i) {
      const std::string n = std::to_string(round) + ":" + std::to_string(i);
      if (i <= last) {
        ASSERT_EQ(Prefs::GetInt("n" + n, -1), i) << n;
        ASSERT_TRUE(Prefs::HasKey("a" + n)) << n;
      }
      ASSERT_EQ(Prefs::HasKey("a" + n), Prefs::HasKey("b" + n)) << "half a batch stored at " << n;
    }
    // Leaves the file to the plain connection below, and no store open for the next round's fork.
    Prefs::Close();

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
    std::string check;
    // The callback joins the result rows; an intact database gives the single row "ok".
    sqlite3_exec(
        db, "PRAGMA integrity_check",
        [](void* out, int, char** values, char**) {
          *static_cast<std::string*>(out) += values[0];
          return 0;
        },
        &check, nullptr);
    sqlite3_close(db);
    EXPECT_EQ(check, "ok");
  }
}
