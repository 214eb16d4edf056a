// The transport a game's frame loop sends with, which never holds a frame:
// in the page its own; on the desktop, whose transport answers before it
// returns, one whose exchanges run in order on a thread of their own and
// are answered on the game's thread at its next poll(), as the page's are.
#pragma once

#include <memory>

#include "platform/online/HttpTransport.h"
#include "platform/online/ServerAddress.h"

namespace online {

std::unique_ptr<HttpTransport> makeFrameTransport(const ServerAddress& address);

}  // namespace online
