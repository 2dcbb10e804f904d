// The server behind https with a certificate made for the test; the client trusts only what it is told to.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/cloud/AccountApi.h"
#include "tests/TempDir.h"
#include "tests/services/accounts/RawConnection.h"
#include "tests/services/accounts/TestServer.h"

TEST(AccountTlsTest, HttpsWorksWithATrustedCertificateAndFailsWithAnUnknownOne) {
  if (std::system("command -v openssl >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "no openssl to make a certificate";
  TempDir dir;
  std::string cert = (dir.path() / "cert.pem").string(), key = (dir.path() / "key.pem").string();
  std::string make =
      "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -addext "
      "subjectAltName=IP:127.0.0.1 -keyout " +
      key + " -out " + cert + " >/dev/null 2>&1";
  ASSERT_EQ(std::system(make.c_str()), 0);
  auto server = MakeTestServer({"--tls-cert", cert, "--tls-key", key, "--head-timeout", "2"});
  ASSERT_TRUE(server->Start()) << server->Log();
  std::string url = "https://127.0.0.1:" + std::to_string(server->Port());

  engine::AccountEndpoint trusted(url);
  trusted.caCertPath = cert;
  engine::AccountLogin login;
  EXPECT_FALSE(engine::AccountApi(trusted).LoginWithDevice("tls-device-0123456789abcdef", {}, login));
  EXPECT_EQ(login.sessionToken.size(), 64u);

  engine::AccountEndpoint untrusted(url);  // the system's authorities do not know the test certificate
  EXPECT_EQ(engine::AccountApi(untrusted).LoginWithDevice("tls-device-0123456789abcdef", {}, login).name,
            "ConnectionError");

  // A client that never starts its handshake is let go at the head deadline, and meanwhile others get in.
  RawConnection silent(server->Port(), "127.0.0.2");
  ASSERT_TRUE(silent.Connected());
  EXPECT_FALSE(engine::AccountApi(trusted).LoginWithDevice("tls-device-0123456789abcdef", {}, login));
  EXPECT_TRUE(silent.ClosedByServerWithin(std::chrono::seconds(5)));
}
