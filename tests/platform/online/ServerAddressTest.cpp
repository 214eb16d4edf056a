/*
 * Parses server URLs and checks that a good one gives scheme, host and port, with the default port
 * filled in, while a bad one gives no address.
 */
#include "platform/online/ServerAddress.h"

#include <gtest/gtest.h>

#include <string>

TEST(ServerAddressTest, PlainAndTlsAddressesParseToTheirOriginAndOthersAreRefused) {
  const struct {
    const char* url;
    const char* origin;  // empty: refused
  } cases[] = {
      {"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
      {"http://example.org/", "http://example.org:80"},
      {"https://cuptoss.example.org", "https://cuptoss.example.org:443"},
      {"https://cuptoss.example.org:8443/", "https://cuptoss.example.org:8443"},
      {"ftp://example.org", ""},
      {"example.org:80", ""},
      {"https://", ""},
      {"https://:443", ""},
      {"https://example.org:0", ""},
      {"http://example.org:65536", ""},
      {"https://example.org:44x", ""},
      {"httpss://example.org", ""},
      {"https://a b", ""},
  };
  for (const auto& c : cases) {
    const auto address = online::parseServerAddress(c.url);
    // A refused address becomes an empty string, so one comparison covers both outcomes; http with
    // no port gives 80, https gives 443.
    EXPECT_EQ(address ? address->origin() : std::string(), c.origin) << c.url;
  }
}
