// The browser build, served from its folder: the files found there at
// start and nothing else, so no request's path is ever opened. A file with
// a precompressed copy beside it (FILE.br, FILE.gz) goes out as that copy
// when the request accepts its encoding.
#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace server {

class StaticFiles {
 public:
  // Throws std::runtime_error when `folder` is no folder.
  explicit StaticFiles(const std::filesystem::path& folder);

  // False when no file answers the request's path.
  bool serve(const httplib::Request& request, httplib::Response& response) const;

 private:
  struct File {
    std::filesystem::path plain;
    std::filesystem::path brotli;  // empty when there is no copy
    std::filesystem::path gzip;
  };
  std::map<std::string, File, std::less<>> files_;  // by URL path: "/index.html"
};

}  // namespace server
