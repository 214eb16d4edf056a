// On the desktop the HTTP client is a module of its own over cpp-httplib,
// loaded when the first transport is made, so neither cpp-httplib nor the
// TLS and compression libraries it links weigh on the program's start.
#pragma once

namespace online {

class HttpTransport;

// The module's file: in lib/cuptoss beside the installed program's bin/, or
// in a build tree beside the program (or a link to it there).
inline constexpr const char* kHttpModuleFile = "cuptoss-http.so";

}  // namespace online

// The module's one entry: a new transport to `origin` ("http://HOST:PORT"
// or "https://..."), owned by the caller. The module stays loaded for the rest of the process.
extern "C" online::HttpTransport* cuptossOpenHttpTransport(const char* origin);
