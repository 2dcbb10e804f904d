/*
 * Writes files into a temporary folder and maps them, to check the mapped bytes, the move of a
 * mapping between objects and the cases where Open returns nothing.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "engine/storage/FileBytes.h"
#include "engine/storage/MappedFile.h"
#include "tests/TempDir.h"

using engine::MappedFile;

TEST(MappedFile, MapsTheWholeFileAndHandsTheMappingOverOnMove) {
  TempDir dir;
  std::vector<uint8_t> bytes(70000);  // more than a page, not a whole number of them
  // The counter wraps after 255, so byte i holds i % 256: byte 5 is 5, byte 69999 is 111.
  std::iota(bytes.begin(), bytes.end(), uint8_t(0));
  ASSERT_TRUE(engine::FileBytes::Write(dir.path() / "a", bytes));
  std::optional<MappedFile> mapped = MappedFile::Open(dir.path() / "a", bytes.size());
  ASSERT_TRUE(mapped);
  EXPECT_TRUE(std::equal(mapped->bytes().begin(), mapped->bytes().end(), bytes.begin(), bytes.end()));

  // The same address after the move shows that the mapping changed owner without being copied.
  const uint8_t* at = mapped->data();
  MappedFile taken = std::move(*mapped);
  mapped.reset();  // the emptied one unmaps nothing
  EXPECT_EQ(taken.data(), at);
  EXPECT_EQ(taken.size(), bytes.size());
  EXPECT_EQ(taken.data()[69999], bytes[69999]);

  // Replacing the file by a rename leaves the mapped bytes as they were.
  std::vector<uint8_t> other(100, 7);
  ASSERT_TRUE(engine::FileBytes::WriteReplacing(dir.path() / "a", other));
  // The new file is filled with 7, so a 5 here comes from the old content.
  EXPECT_EQ(taken.data()[5], 5);
  EXPECT_EQ(taken.size(), bytes.size());
}

TEST(MappedFile, RefusesMissingFoldersEmptyAndOversizedFiles) {
  TempDir dir;
  ASSERT_TRUE(engine::FileBytes::Write(dir.path() / "empty", {}));
  std::vector<uint8_t> bytes(4096, 1);
  ASSERT_TRUE(engine::FileBytes::Write(dir.path() / "page", bytes));
  EXPECT_FALSE(MappedFile::Open(dir.path() / "missing", 1 << 20));
  EXPECT_FALSE(MappedFile::Open(dir.path(), 1 << 20)) << "a folder is not a file";
  EXPECT_FALSE(MappedFile::Open(dir.path() / "empty", 1 << 20));
  // The limit is inclusive: 4096 bytes fail at 4095 and pass at 4096.
  EXPECT_FALSE(MappedFile::Open(dir.path() / "page", 4095));
  EXPECT_TRUE(MappedFile::Open(dir.path() / "page", 4096));
}
