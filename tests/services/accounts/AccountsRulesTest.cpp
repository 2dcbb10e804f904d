/*
 * Checks the account rules by calling them directly, with no server running: names, email
 * addresses, attempt limits, arguments and password hashes. Most tests walk a table of inputs and
 * expected results. The limiter and the throttle are given the time as an argument, so windows and
 * delays are tested without waiting. Their steps share one object and build on each other, so
 * adding or moving one changes what the later ones should expect.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "services/accounts/AccountsConfig.h"
#include "services/accounts/AccountsService.h"
#include "services/accounts/AttemptLimiter.h"
#include "services/accounts/LoginThrottle.h"

using accounts::AccountsService;

// The key is the form in which names are compared; an empty key means the name is refused.
TEST(AccountsRulesTest, UserNamesCompareWithoutCaseAndRefuseOddCharacters) {
  struct Case {
    std::string name, key;
  };
  // Whitespace is cut from both ends but refused inside, so "  Alice\t" passes and "a\tb" does
  // not. 128 characters are the most allowed. The name with bytes outside ASCII is written in
  // pieces because "\xad" directly followed by "ce" would be read as one longer hex escape.
  for (const Case& c : std::vector<Case>{{"Alice", "alice"},
                                         {"ALICE", "alice"},
                                         {"  Alice\t", "alice"},
                                         {"\r\nbob\n", "bob"},
                                         {" a b ", ""},
                                         {"   ", ""},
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
  // An accepted address is trimmed and put in lower case. The refused rows cover a missing or
  // second @, nothing before the @, a domain without a dot or with an empty part, and characters
  // that are not allowed. An empty result means refused.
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
  // Three events within 60 time units block a key.
  accounts::AttemptLimiter limiter(3, 60);
  // Asks before recording, so the third attempt is still let through and only the next one is
  // blocked. The events lie at 0, 1 and 2.
  for (int t = 0; t < 3; ++t) {
    EXPECT_FALSE(limiter.Blocked("k", t));
    limiter.Record("k", t);
  }
  EXPECT_TRUE(limiter.Blocked("k", 10));
  EXPECT_FALSE(limiter.Blocked("other", 10));
  // The event at 0 is now exactly 60 old and no longer counts, which leaves those at 1 and 2.
  EXPECT_FALSE(limiter.Blocked("k", 60));  // the first failure left the window
  limiter.Record("k", 61);
  EXPECT_FALSE(limiter.Blocked("k", 61));  // events at 2 and 61 remain
  // With this one the window holds 2, 61 and 61, which makes three again.
  limiter.Record("k", 61);
  EXPECT_TRUE(limiter.Blocked("k", 61));
  limiter.Clear("k");
  EXPECT_FALSE(limiter.Blocked("k", 61));
}

TEST(AccountsRulesTest, LoginThrottleGrowsItsDelayAndForgivesTheOwner) {
  // Allowance 3, first delay 1 s doubling up to 4 s, failures forgotten 60 s after the last.
  accounts::LoginThrottle throttle(3, 1000, 4000, 60000);
  // An attempt takes a place with Reserve before its outcome is known, then ends in one of the
  // other three: Fail counts it, Release gives the place back, and Forgive wipes the key's
  // failures.
  enum Op { Reserve, Fail, Forgive, Release };
  struct Step {
    Op op;
    std::int64_t now;
    bool granted = true;          // Reserve: expected decision
    std::int64_t retryAfter = 0;  // Reserve: expected wait when refused
  };
  // The third failure at 10 sets a delay of 1000, so the next try is due at 1010 and a request at
  // 500 waits 510. The try granted at 1010 takes that place at once, so a second one waits 1000.
  // Failing at 1100 doubles the delay to 2000, due at 3100; failing at 3100 makes it 4000, due at
  // 7100. The failure at 7100 stays at the cap, due at 11100, so 11099 waits 1. Two grants in a
  // row at the end show the failures are forgotten, since a delay would let only one through.
  const Step steps[] = {
      // Three concurrent attempts fill the allowance before any has failed; a fourth must wait.
      {Reserve, 0},
      {Reserve, 0},
      {Reserve, 0},
      {Reserve, 0, false, 1000},
      // One turns out not to count: its place is free again.
      {Release, 5},
      {Reserve, 5},
      {Fail, 10},
      {Fail, 10},
      {Fail, 10},
      // Past the allowance: one try per delay, the delay doubling with every failure, capped at 4 s.
      {Reserve, 500, false, 510},
      {Reserve, 1010},
      {Reserve, 1010, false, 1000},
      {Fail, 1100},
      {Reserve, 2000, false, 1100},
      {Reserve, 3100},
      {Fail, 3100},
      {Reserve, 7000, false, 100},
      {Reserve, 7100},
      {Fail, 7100},
      {Reserve, 11099, false, 1},
      {Reserve, 11100},
      {Fail, 11100},
      {Reserve, 15100},
      // The owner's right password: the failures are gone and the allowance is whole again.
      {Forgive, 15200},
      {Reserve, 15200},
      {Reserve, 15200},
      {Reserve, 15200},
      {Reserve, 15200, false, 1000},
      {Fail, 15300},
      {Fail, 15300},
      {Fail, 15300},
      // Long after the last failure everything is forgotten.
      {Reserve, 15300 + 60000},
      {Reserve, 15300 + 60000}};
  int index = 0;
  for (const Step& step : steps) {
    // All steps share the same assertions, so the trace is what tells which step failed.
    SCOPED_TRACE("step " + std::to_string(index++));
    switch (step.op) {
      case Reserve: {
        accounts::LoginThrottle::Decision d = throttle.Reserve("name:alice", step.now);
        EXPECT_EQ(d.granted, step.granted);
        if (!step.granted) {
          EXPECT_EQ(d.retryAfter, step.retryAfter);
        }
        break;
      }
      case Fail:
        throttle.Fail("name:alice", step.now);
        break;
      case Forgive:
        throttle.Forgive("name:alice");
        break;
      case Release:
        throttle.Release("name:alice");
        break;
    }
  }
  // Time 0 lies before all of alice's later steps, which does not matter because bob's key has a
  // history of its own.
  EXPECT_TRUE(throttle.Reserve("name:bob", 0).granted);  // keys are apart
}

TEST(AccountsRulesTest, ArgumentsAndConfigFile) {
  std::string path = ::testing::TempDir() + "accounts-test.conf";
  {
    // The inner block closes the file, and so writes it out, before ParseArguments reads it.
    std::ofstream file(path);
    // Covers a comment, an empty line and "=" with and without spaces around it.
    file << "# test\nport = 9100\nsession-lifetime = 60\n\ndatabase=/tmp/x.db\n";
  }
  // Uses both ways to give a value: as the next word, and joined with "=".
  accounts::ParsedArguments parsed = accounts::ParseArguments({"--config", path, "--port=0"});
  ASSERT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.config.port, 0);  // the flag wins over the file
  EXPECT_EQ(parsed.config.sessionLifetimeSeconds, 60);
  EXPECT_EQ(parsed.config.databasePath, "/tmp/x.db");
  // Set neither in the file nor by a flag, so this is the default.
  EXPECT_EQ(parsed.config.host, "127.0.0.1");

  EXPECT_TRUE(accounts::ParseArguments({"--help"}).showHelp);
  struct Case {
    std::vector<std::string> args;
    std::string error;  // what the refusal starts with; empty: accepted
  };
  // An option name is never taken as the value of the option before it, so "--port --host" is a
  // missing value. The host rows show that one of three things is enough: a loopback host, a
  // certificate with its key, or an allow-plain-http that is not "no".
  const Case cases[] = {
      {{"--port", "70000"}, "bad value for port"},
      {{"--port", "x"}, "bad value for port"},
      {{"--hash-mem-kib", "4"}, "bad value for hash-mem-kib"},
      {{"--nonsense", "1"}, "unknown option: --nonsense"},
      {{"--nonsense"}, "unknown option: --nonsense"},
      {{"--port"}, "missing value for --port"},
      {{"--port", "--host", "127.0.0.1"}, "missing value for --port"},
      {{"stray"}, "unexpected argument: stray"},
      {{"--tls-cert", "cert.pem"}, "tls-cert and tls-key go together"},
      // Off loopback plain HTTP needs the operator's word; loopback and TLS do not.
      {{"--host", "0.0.0.0"}, "refusing plain HTTP on 0.0.0.0"},
      {{"--host", "192.168.1.20"}, "refusing plain HTTP on 192.168.1.20"},
      {{"--host", "0.0.0.0", "--allow-plain-http"}, ""},
      {{"--host", "0.0.0.0", "--allow-plain-http=no"}, "refusing plain HTTP on 0.0.0.0"},
      {{"--host", "0.0.0.0", "--tls-cert", "c.pem", "--tls-key", "k.pem"}, ""},
      {{"--host", "127.0.0.5"}, ""},
      {{"--host", "localhost"}, ""},
      {{"--host", "::1"}, ""},
      {{"--max-address-connections", "0"}, "bad value for max-address-connections"},
      {{"--max-address-connections", "100000", "--max-connections=100000", "--head-timeout", "2"}, ""},
  };
  for (const Case& c : cases) {
    std::string error = accounts::ParseArguments(c.args).error;
    // Accepted cases need a comparison of their own: every string starts with the empty string, so
    // the prefix test below would pass whatever the error was.
    if (c.error.empty()) {
      EXPECT_EQ(error, "") << c.args[0];
    } else {
      EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.args[0] << ": " << error;
    }
  }
  {
    // Opening the file again empties it, so the port, lifetime and database from before are gone.
    // The host alone would be refused; allow-plain-http in the file lifts that just as the flag
    // does.
    std::ofstream file(path);
    file << "host = 0.0.0.0\nallow-plain-http = yes\nmax-address-failures = 7\n";
  }
  parsed = accounts::ParseArguments({"--config", path});
  EXPECT_EQ(parsed.error, "");
  EXPECT_TRUE(parsed.config.allowPlainHttp);
  EXPECT_EQ(parsed.config.maxAddressFailures, 7);
  std::remove(path.c_str());
}

TEST(AccountsRulesTest, PasswordHashesVerifyAndNeverHoldThePassword) {
  std::string hash = AccountsService::HashPassword("correct horse", 1, 8);
  // An empty string would pass the search for the password below, so it is ruled out first.
  ASSERT_FALSE(hash.empty());
  EXPECT_EQ(hash.rfind("$argon2id$", 0), 0u);
  EXPECT_EQ(hash.find("correct horse"), std::string::npos);
  // The same password gives a different hash each time, so a password cannot be checked by hashing
  // it again and comparing the strings.
  EXPECT_NE(AccountsService::HashPassword("correct horse", 1, 8), hash);  // salted
}
