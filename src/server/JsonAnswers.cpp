/*
 * Shared helpers for the JSON routes: they write answers, read fields and find the player behind a
 * token. Those that take a response and return an optional write the refusal themselves before
 * returning nothing.
 */
#include "server/JsonAnswers.h"

#include <httplib.h>

#include <charconv>

#include "server/Secrets.h"

namespace server {

using nlohmann::json;

void answer(httplib::Response& response, int status, const json& body) {
  response.status = status;
  response.set_content(body.dump(), "application/json");
}

void refuse(httplib::Response& response, int status, const std::string& why) {
  answer(response, status, {{"error", why}});
}

std::optional<json> jsonBody(const httplib::Request& request, httplib::Response& response, std::size_t largest) {
  // The size is checked first, so an oversized body is never parsed.
  if (request.body.size() > largest) {
    refuse(response, 413, "the body is larger than " + std::to_string(largest) + " bytes");
    return std::nullopt;
  }
  // Parsing without exceptions gives a discarded value for malformed text, which is refused along
  // with arrays and bare values.
  json body = json::parse(request.body, nullptr, false);
  if (body.is_discarded() || !body.is_object()) {
    refuse(response, 400, "the body is not a JSON object");
    return std::nullopt;
  }
  return body;
}

std::optional<std::string> textField(const json& body, const char* name) {
  const auto found = body.find(name);
  if (found == body.end() || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

// The whole text must be the number: "42" and "-1" pass, while "", "+5", "5x" and values beyond 64
// bits give nothing.
std::optional<std::int64_t> wholeNumber(const std::string& text) {
  std::int64_t number = 0;
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, number);
  if (text.empty() || error != std::errc() || at != end) return std::nullopt;
  return number;
}

std::string bearerToken(const httplib::Request& request) {
  const std::string header = request.get_header_value("Authorization");
  constexpr std::string_view kBearer = "Bearer ";
  return header.starts_with(kBearer) ? header.substr(kBearer.size()) : std::string();
}

std::optional<Player> signedIn(Storage& storage, const httplib::Request& request, httplib::Response& response) {
  const std::string token = bearerToken(request);
  std::optional<Player> player;
  // Players are looked up by the token's hash. A missing or empty token skips the query and ends
  // in the same 401.
  if (!token.empty()) player = storage.playerByTokenHash(sha256Hex(token));
  if (!player) {
    response.set_header("WWW-Authenticate", "Bearer");
    refuse(response, 401, "this request needs a player's token: Authorization: Bearer TOKEN");
  }
  return player;
}

}  // namespace server
