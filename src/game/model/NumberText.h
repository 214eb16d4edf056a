// Numbers as the screens show them: general format, up to 7 significant
// digits, whole numbers without a decimal point.
#pragma once

#include <string>

namespace game {

std::string FormatGeneral(float value);

}  // namespace game
