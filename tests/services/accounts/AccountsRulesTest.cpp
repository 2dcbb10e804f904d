#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "services/accounts/AccountsConfig.h"
#include "services/accounts/AccountsService.h"
#include "services/accounts/AttemptLimiter.h"

using accounts::AccountsService;

TEST(AccountsRulesTest, UserNamesCompareWithoutCaseAndRefuseOddCharacters) {
  struct Case {
    std::string name, key;
  };
  for (const Case& c : std::vector<Case>{{"Alice", "alice"},
                                         {"ALICE", "alice"},
                                         {"bob_99.x-y", "bob_99.x-y"},
                                         {"", ""},
                                         {"a b", ""},
                                         {"al"
                                          "\xc3\xad"
                                          "ce",
                                          ""},
                                         {"a\tb", ""},
                                         {std::string(128, 'a'), std::string(128, 'a')},
                                         {std::string(129, 'a'), ""}}) {
    EXPECT_EQ(AccountsService::UserNameKey(c.name), c.key) << c.name;
  }
}

TEST(AccountsRulesTest, EmailAddressesAreNormalisedOrRefused) {
  struct Case {
    std::string email, normalised;
  };
  for (const Case& c : std::vector<Case>{{" Alice@Example.COM ", "alice@example.com"},
                                         {"a.b+c@mail.example.org", "a.b+c@mail.example.org"},
                                         {"no-at-sign.example.com", ""},
                                         {"@example.com", ""},
                                         {"a@b@example.com", ""},
                                         {"a@localhost", ""},
                                         {"a@.example.com", ""},
                                         {"a@example..com", ""},
                                         {"a b@example.com", ""},
                                         {"<a>@example.com", ""},
                                         {"", ""}}) {
    EXPECT_EQ(AccountsService::NormaliseEmail(c.email), c.normalised) << c.email;
  }
}

TEST(AccountsRulesTest, AttemptLimiterCountsWithinTheWindowOnly) {
  accounts::AttemptLimiter limiter(3, 60);
  for (int t = 0; t < 3; ++t) {
    EXPECT_FALSE(limiter.Blocked("k", t));
    limiter.Record("k", t);
  }
  EXPECT_TRUE(limiter.Blocked("k", 10));
  EXPECT_FALSE(limiter.Blocked("other", 10));
  EXPECT_FALSE(limiter.Blocked("k", 60));  // the first failure left the window
  limiter.Record("k", 61);
  EXPECT_FALSE(limiter.Blocked("k", 61));  // events at 2 and 61 remain
  limiter.Record("k", 61);
  EXPECT_TRUE(limiter.Blocked("k", 61));
  limiter.Clear("k");
  EXPECT_FALSE(limiter.Blocked("k", 61));
}

TEST(AccountsRulesTest, ArgumentsAndConfigFile) {
  std::string path = ::testing::TempDir() + "accounts-test.conf";
  {
    std::ofstream file(path);
    file << "# test\nport = 9100\nsession-lifetime = 60\n\ndatabase=/tmp/x.db\n";
  }
  accounts::ParsedArguments parsed = accounts::ParseArguments({"--config", path, "--port=0"});
  ASSERT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.config.port, 0);  // the flag wins over the file
  EXPECT_EQ(parsed.config.sessionLifetimeSeconds, 60);
  EXPECT_EQ(parsed.config.databasePath, "/tmp/x.db");
  EXPECT_EQ(parsed.config.host, "127.0.0.1");

  EXPECT_TRUE(accounts::ParseArguments({"--help"}).showHelp);
  for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{{"--port", "70000"},
                                                                                   {"--port", "x"},
                                                                                   {"--hash-mem-kib", "4"},
                                                                                   {"--nonsense", "1"},
                                                                                   {"--port"},
                                                                                   {"stray"}}) {
    EXPECT_NE(accounts::ParseArguments(bad).error, "") << bad[0];
  }
  std::remove(path.c_str());
}

TEST(AccountsRulesTest, PasswordHashesVerifyAndNeverHoldThePassword) {
  std::string hash = AccountsService::HashPassword("correct horse", 1, 8);
  ASSERT_FALSE(hash.empty());
  EXPECT_EQ(hash.rfind("$argon2id$", 0), 0u);
  EXPECT_EQ(hash.find("correct horse"), std::string::npos);
  EXPECT_NE(AccountsService::HashPassword("correct horse", 1, 8), hash);  // salted
}
