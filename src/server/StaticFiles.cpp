/*
 * Maps URL paths to files once, at construction, and answers requests from that map. The
 * constructor walks the folder, then pairs each plain file with its .br and .gz copies. serve
 * looks up the exact path, picks a copy by the request's Accept-Encoding, sets the headers and
 * leaves a callback that reads the file in pieces while the response is sent. The map does not
 * change after construction, and each response has its own stream.
 */
#include "server/StaticFiles.h"

#include <httplib.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace server {
namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 14> kTypes = {{
    {".html", "text/html; charset=utf-8"},
    {".js", "text/javascript; charset=utf-8"},
    {".mjs", "text/javascript; charset=utf-8"},
    {".css", "text/css; charset=utf-8"},
    {".json", "application/json"},
    {".webmanifest", "application/manifest+json"},
    {".wasm", "application/wasm"},
    {".data", "application/octet-stream"},
    {".png", "image/png"},
    {".svg", "image/svg+xml"},
    {".ico", "image/x-icon"},
    {".txt", "text/plain; charset=utf-8"},
    {".ogg", "audio/ogg"},
    {".ttf", "font/ttf"},
}};

// The comparison is case-sensitive and sees just the last extension; an unknown one is sent as
// plain bytes.
std::string_view typeOf(const std::filesystem::path& file) {
  const std::string extension = file.extension().string();
  for (const auto& [suffix, type] : kTypes)
    if (extension == suffix) return type;
  return "application/octet-stream";
}

// Whether the request's Accept-Encoding takes `coding` (a q of 0 refuses it).
bool accepts(const httplib::Request& request, std::string_view coding) {
  // The first item that names the coding or is "*" decides. For "gzip;q=0, br", gzip is refused
  // and br accepted; an absent header gives an empty list and so false.
  std::istringstream list(request.get_header_value("Accept-Encoding"));
  std::string item;
  while (std::getline(list, item, ',')) {
    const auto semicolon = item.find(';');
    std::string name = item.substr(0, semicolon);
    // A blank item has no such character, so both erasures empty the name and it matches nothing.
    name.erase(0, name.find_first_not_of(" \t"));
    name.erase(name.find_last_not_of(" \t") + 1);
    if (name != coding && name != "*") continue;
    if (semicolon == std::string::npos) return true;
    const auto q = item.find("q=", semicolon);
    // For "br;q=0.5" the number is read from just after "q=", giving 0.5, which accepts. Weights
    // are not ranked against each other.
    return q == std::string::npos || std::strtod(item.c_str() + q + 2, nullptr) > 0;
  }
  return false;
}

constexpr std::size_t kChunk = 64u << 10;

}  // namespace

StaticFiles::StaticFiles(const std::filesystem::path& folder) {
  std::error_code error;
  // Resolved first, so that the folder itself may be reached through a link.
  const auto root = std::filesystem::canonical(folder, error);
  if (error || !std::filesystem::is_directory(root))
    throw std::runtime_error(folder.string() + ": not a folder to serve");
  std::map<std::string, std::filesystem::path> found;
  // Links are not followed: what is served lies inside the folder.
  for (auto entry = std::filesystem::recursive_directory_iterator(root, error);
       !error && entry != std::filesystem::recursive_directory_iterator(); entry.increment(error)) {
    // is_regular_file looks through a link to its target, so links need the second test.
    if (!entry->is_regular_file(error) || entry->is_symlink(error)) continue;
    std::string url("/");  // appended to, as GCC 12 misreads "/" + path (-Wrestrict)
    // generic_string puts forward slashes on any platform: js/app.js below the root becomes
    // "/js/app.js".
    url += entry->path().lexically_relative(root).generic_string();
    found.emplace(std::move(url), entry->path());
  }
  // A second pass, because the directory order is unspecified and a copy may turn up before or
  // after its plain file. Copies get no URL of their own, and one without a plain file is dropped.
  for (const auto& [url, path] : found) {
    if (url.ends_with(".gz") || url.ends_with(".br")) continue;
    File file{path, {}, {}};
    if (const auto brotli = found.find(url + ".br"); brotli != found.end()) file.brotli = brotli->second;
    if (const auto gzip = found.find(url + ".gz"); gzip != found.end()) file.gzip = gzip->second;
    files_.emplace(url, std::move(file));
  }
}

bool StaticFiles::serve(const httplib::Request& request, httplib::Response& response) const {
  // "/" becomes "/index.html" and "/docs/" becomes "/docs/index.html", while "/docs" is looked up
  // as it stands.
  const std::string url = request.path.ends_with("/") ? request.path + "index.html" : request.path;
  const auto found = files_.find(url);
  if (found == files_.end()) return false;
  const File& file = found->second;
  std::filesystem::path chosen = file.plain;
  std::string encoding;
  // Brotli wins when the request accepts both.
  if (!file.brotli.empty() && accepts(request, "br")) {
    chosen = file.brotli;
    encoding = "br";
  } else if (!file.gzip.empty() && accepts(request, "gzip")) {
    chosen = file.gzip;
    encoding = "gzip";
  }
  auto stream = std::make_shared<std::ifstream>(chosen, std::ios::binary);
  std::error_code error;
  const auto size = std::filesystem::file_size(chosen, error);
  // Tested before any header is set, so a file that has gone since the start leaves the response
  // untouched.
  if (!*stream || error) return false;
  if (!encoding.empty()) response.set_header("Content-Encoding", encoding);
  // Sent with the plain file as well, or a shared cache could give one client's variant to another
  // that cannot read it.
  if (!file.brotli.empty() || !file.gzip.empty()) response.set_header("Vary", "Accept-Encoding");
  // The service worker keeps the game for offline play; the server is asked each time.
  response.set_header("Cache-Control", "no-cache");
  // Sent in chunks with its length, which the HTTP library never compresses
  // again (it would a body given whole, whatever the request accepts).
  response.set_content_provider(size, std::string(typeOf(file.plain)),
                                [stream](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                  // The library calls this until the length is sent: 150000 bytes
                                  // go out as 65536, 65536 and 18928. The captured pointer keeps
                                  // the stream open after serve has returned.
                                  std::string chunk(std::min(length, kChunk), '\0');
                                  stream->seekg(static_cast<std::streamoff>(offset));
                                  stream->read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
                                  const auto got = static_cast<std::size_t>(stream->gcount());
                                  // Nothing read means the file is shorter than the announced
                                  // length; false ends the response.
                                  return got > 0 && sink.write(chunk.data(), got);
                                });
  return true;
}

}  // namespace server
