#include "platform/online/ServerAddress.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

TEST(ServerAddressTest, HttpAndHttpsAddressesGiveTheirOriginsWithTheSchemesDefaultPort) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
      {"http://cuptoss.example.org/", "http://cuptoss.example.org:80"},
      {"https://cuptoss.example.org", "https://cuptoss.example.org:443"},
      {"https://127.0.0.1:8443/", "https://127.0.0.1:8443"},
  };
  for (const auto& [url, origin] : cases) {
    const auto address = online::parseServerAddress(url);
    ASSERT_TRUE(address) << url;
    EXPECT_EQ(address->origin(), origin);
  }
}

TEST(ServerAddressTest, OtherSchemesAndBadHostsOrPortsAreRefused) {
  for (const char* url : {"ftp://example.org", "example.org:80", "https://", "https://:443", "https://a b",
                          "https://host:0", "http://host:65536", "https://host:44x"})
    EXPECT_FALSE(online::parseServerAddress(url)) << url;
}

}  // namespace
