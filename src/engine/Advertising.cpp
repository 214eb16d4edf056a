/*
 * Answers a request for an interstitial with a log line.
 */
#include "engine/Advertising.h"

#include "engine/Log.h"

namespace engine {

void LoggedAdvertising::showInterstitial() { Log::write("interstitial advertisement requested; none is shown here"); }

}  // namespace engine
