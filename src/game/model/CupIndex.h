// The cup index that names no cup: a throw or a landing that reaches none
// (the trace's "land 100").
#pragma once

namespace game {

inline constexpr int kNoCup = 100;

}  // namespace game
