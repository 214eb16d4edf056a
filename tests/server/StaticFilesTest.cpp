// The browser build as the server serves it: the folder's files and
// nothing else, precompressed copies when asked for, the right types.
#include <gtest/gtest.h>

#include <fstream>

#include "server/ServerProcess.h"
#include "support/TempFolder.h"

namespace {

// Builds a small web folder, starts a server on it and runs a table of requests through one
// client, comparing status, body, type and encoding. Each file holds its own short text, so the
// body alone tells which copy was served. A file outside the folder, reached by a symlink and by
// parent paths, must stay out of every answer.
TEST(StaticFilesTest, TheFolderIsServedWithItsTypesAndCopiesAndNothingBeyondIt) {
  testing_support::TempFolder folder;
  const auto web = folder.path() / "web";
  std::filesystem::create_directories(web / "sub");
  std::ofstream(web / "index.html") << "<!doctype html>";
  std::ofstream(web / "cuptoss.js") << "plain";
  std::ofstream(web / "cuptoss.js.br") << "brotli";
  std::ofstream(web / "cuptoss.js.gz") << "gzip";
  std::ofstream(web / "cuptoss.wasm") << "wasm";
  std::ofstream(web / "sub" / "inner.txt") << "inner";
  std::ofstream(folder.path() / "secret") << "secret";
  std::filesystem::create_symlink(folder.path() / "secret", web / "link");
  testing_support::ServerProcess server(folder.path() / "data", std::nullopt, {"--web", web.string()});

  httplib::Client http = server.client();
  // The .br and .gz files hold plain words, not compressed data, so the client must hand over the
  // body undecoded.
  http.set_decompress(false);
  // Rows expecting 404 leave the last three fields null, since the loop moves on before reading
  // them. Brotli is expected even where gzip is named first, and q=0 refuses an encoding, which
  // leaves the plain file.
  const struct {
    const char* path;
    const char* acceptEncoding;
    int status;
    const char* body;
    const char* type;
    const char* encoding;
  } cases[] = {
      {"/", "", 200, "<!doctype html>", "text/html; charset=utf-8", ""},
      {"/cuptoss.js", "gzip, br", 200, "brotli", "text/javascript; charset=utf-8", "br"},
      {"/cuptoss.js", "gzip", 200, "gzip", "text/javascript; charset=utf-8", "gzip"},
      {"/cuptoss.js", "br;q=0, gzip;q=0", 200, "plain", "text/javascript; charset=utf-8", ""},
      {"/cuptoss.js", "", 200, "plain", "text/javascript; charset=utf-8", ""},
      {"/cuptoss.wasm", "", 200, "wasm", "application/wasm", ""},
      {"/sub/inner.txt", "", 200, "inner", "text/plain; charset=utf-8", ""},
      {"/sub/", "", 404, nullptr, nullptr, nullptr},
      {"/sub", "", 404, nullptr, nullptr, nullptr},
      {"/cuptoss.js.br", "", 404, nullptr, nullptr, nullptr},
      {"/link", "", 404, nullptr, nullptr, nullptr},
      {"/../secret", "", 404, nullptr, nullptr, nullptr},
      {"/sub/../../secret", "", 404, nullptr, nullptr, nullptr},
      {"/%2e%2e/secret", "", 404, nullptr, nullptr, nullptr},
  };
  for (const auto& c : cases) {
    httplib::Headers headers;
    // An empty string stands for sending no Accept-Encoding header at all.
    if (*c.acceptEncoding != '\0') headers.emplace("Accept-Encoding", c.acceptEncoding);
    const auto result = http.Get(c.path, headers);
    ASSERT_TRUE(result) << c.path;
    EXPECT_EQ(result->status, c.status) << c.path;
    // Checked before the status branch, so error answers must carry the header too.
    EXPECT_EQ(result->get_header_value("X-Content-Type-Options"), "nosniff") << c.path;
    if (c.status != 200) {
      // The word is both the outside file's content and part of its path, so an error page may not
      // echo the path either.
      EXPECT_EQ(result->body.find("secret"), std::string::npos) << c.path;
      continue;
    }
    EXPECT_EQ(result->body, c.body) << c.path << " " << c.acceptEncoding;
    EXPECT_EQ(result->get_header_value("Content-Type"), c.type) << c.path;
    // A missing header reads as an empty string, so "" here expects no Content-Encoding.
    EXPECT_EQ(result->get_header_value("Content-Encoding"), c.encoding) << c.path << " " << c.acceptEncoding;
  }
}

}  // namespace
