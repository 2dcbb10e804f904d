/*
 * Tests a store that keeps named secrets in a file of its own, working on real files in a
 * temporary directory. Opening the same path again is how the tests make the store read back what
 * it wrote. The store, the preferences and the log sink are all global, so the fixture puts them
 * back after each test.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/CredentialStore.h"
#include "engine/storage/Prefs.h"
#include "tests/TempDir.h"

using engine::CredentialStore;
using engine::Prefs;

namespace {

// Masking with 0777 drops the file type bits and leaves the permissions. If stat fails, the zeroed
// struct gives 0, which does not match the expected 0600.
mode_t ModeOf(const std::filesystem::path& file) {
  struct stat info {};
  ::stat(file.c_str(), &info);
  return info.st_mode & 0777;
}

std::string Contents(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class CredentialStoreTest : public ::testing::Test {
 protected:
  // This runs before dir is destroyed, so the store is closed while its directory still exists.
  // Clearing the sink drops a callback that refers to a local of the finished test.
  void TearDown() override {
    CredentialStore::Close();
    Prefs::OpenInMemory();
    engine::Log::SetSink({});
  }
  std::filesystem::path file() const { return dir.path() / "credentials"; }

  TempDir dir;
};

}  // namespace

TEST_F(CredentialStoreTest, SecretsLiveOnlyInAPrivateFile) {
  const mode_t umask = ::umask(0);  // the file must be private whatever the umask allows
  std::string logged;
  engine::Log::SetSink(
      [&](engine::LogLevel, std::string_view, std::string_view message) { logged += message; });
  Prefs::Open(dir.path() / "prefs.db");
  CredentialStore::Open(file());
  // A line of the file is a name, a tab and a value, so the tab, newline and backslash in this
  // secret have to be escaped to survive. Its plain ASCII tail would read the same in any escaped
  // form, which is why the searches below look for that part.
  const std::string secret = "pa\tss\nwo\\rd-Жук-7f3e9a";
  ASSERT_TRUE(CredentialStore::Set("Upass", secret));
  ASSERT_TRUE(CredentialStore::Set("Other", ""));
  Prefs::SetString("Uname", "someone");
  ::umask(umask);

  EXPECT_EQ(ModeOf(file()), 0600u);
  CredentialStore::Open(file());
  EXPECT_EQ(CredentialStore::Get("Upass"), secret);
  // An empty secret is a stored value, distinct from a name that was never set.
  EXPECT_EQ(CredentialStore::Get("Other"), "");
  EXPECT_EQ(CredentialStore::Get("Missing"), std::nullopt);

  Prefs::Close();
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    if (entry.path() == file()) continue;
    EXPECT_EQ(Contents(entry.path()).find("7f3e9a"), std::string::npos) << entry.path();
  }
  EXPECT_EQ(logged.find("7f3e9a"), std::string::npos);
}

TEST_F(CredentialStoreTest, ALooseFileIsMadePrivateWhenOpened) {
  std::ofstream(file()) << "Upass\tsecret\n";
  // These flags add up to 0644, readable by everyone, and Open has to narrow them to 0600 without
  // losing the content.
  std::filesystem::permissions(file(),
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                   std::filesystem::perms::group_read | std::filesystem::perms::others_read);
  CredentialStore::Open(file());
  EXPECT_EQ(ModeOf(file()), 0600u);
  EXPECT_EQ(CredentialStore::Get("Upass"), "secret");
}

TEST_F(CredentialStoreTest, ChangesAndDeletionsPersist) {
  CredentialStore::Open(file());
  ASSERT_TRUE(CredentialStore::Set("Upass", "first"));
  ASSERT_TRUE(CredentialStore::Set("Upass", "second"));
  ASSERT_TRUE(CredentialStore::Set("Kept", "k"));
  ASSERT_TRUE(CredentialStore::Delete("Upass"));
  // Deleting a name that is not there counts as success.
  ASSERT_TRUE(CredentialStore::Delete("Never there"));
  CredentialStore::Open(file());
  EXPECT_EQ(CredentialStore::Get("Upass"), std::nullopt);
  EXPECT_EQ(CredentialStore::Get("Kept"), "k");
  // No file of this name may be left beside the store once the changes are done.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "credentials.new"));
}
