/*
 * Checks how the user and data folders follow from environment variables, with EnvVar setting each
 * variable for one scope and restoring it afterwards.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/storage/Paths.h"
#include "tests/TempDir.h"

using engine::Paths;

namespace {

// Sets or clears an environment variable for one scope.
class EnvVar {
 public:
  EnvVar(const char* name, std::optional<std::string> value) : name_(name) {
    // Copied at once, because a later setenv or unsetenv may invalidate the pointer from getenv.
    if (const char* old = ::getenv(name)) old_ = old;
    value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
  }
  ~EnvVar() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

 private:
  // Not copied: the name must outlive the object, as a string literal does.
  const char* name_;
  std::optional<std::string> old_;
};

}  // namespace

TEST(Paths, UserDirFollowsTheEnvironmentAndIsPrivate) {
  TempDir dir;
  const std::string root = dir.path().string();
  struct Case {
    std::optional<std::string> userDir, xdg, home;
    std::string expected;
  };
  // VE_USER_DIR goes before XDG_DATA_HOME, and that before HOME. An empty VE_USER_DIR counts as
  // unset, and a relative XDG path is passed over for HOME.
  const std::vector<Case> cases = {
      {root + "/user", root + "/xdg", root + "/home", root + "/user"},
      {"", root + "/xdg", root + "/home", root + "/xdg/cubewar"},
      {std::nullopt, "relative/xdg", root + "/home", root + "/home/.local/share/cubewar"},
      {std::nullopt, std::nullopt, root + "/home2", root + "/home2/.local/share/cubewar"},
  };
  for (const Case& c : cases) {
    EnvVar user("VE_USER_DIR", c.userDir);
    EnvVar xdg("XDG_DATA_HOME", c.xdg);
    EnvVar home("HOME", c.home);
    EXPECT_EQ(Paths::UserDir(), c.expected);
    struct stat info {};
    // Nothing in the test makes this folder, so UserDir must have created it.
    ASSERT_EQ(::stat(c.expected.c_str(), &info), 0) << c.expected;
    EXPECT_EQ(info.st_mode & 0777, 0700u) << c.expected;
  }
}

TEST(Paths, DataDirComesFromTheEnvironmentElseTheBuild) {
  {
    EnvVar data("VE_DATA_DIR", "/somewhere/data");
    EXPECT_EQ(Paths::DataDir(), "/somewhere/data");
  }
  EnvVar data("VE_DATA_DIR", std::nullopt);
  EXPECT_EQ(Paths::DataDir(), VE_TEST_DATA_DIR);
}
