// What every route of the contract reads from a request and answers with.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "server/Storage.h"

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace server {

inline constexpr std::size_t kLargestJsonBody = 4096;

void answer(httplib::Response& response, int status, const nlohmann::json& body);
void refuse(httplib::Response& response, int status, const std::string& why);
// The request's JSON object, or nothing with the answer made.
std::optional<nlohmann::json> jsonBody(const httplib::Request& request, httplib::Response& response,
                                       std::size_t largest = kLargestJsonBody);
std::optional<std::string> textField(const nlohmann::json& body, const char* name);
std::optional<std::int64_t> wholeNumber(const std::string& text);
std::string bearerToken(const httplib::Request& request);
// The token's player, or nothing with the 401 made.
std::optional<Player> signedIn(Storage& storage, const httplib::Request& request, httplib::Response& response);

}  // namespace server
