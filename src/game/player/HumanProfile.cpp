#include "game/player/HumanProfile.h"

#include <algorithm>
#include <array>

#include "engine/UiElement.h"

namespace game {
namespace {

constexpr float kUnitsPerWorldUnit = 100;  // canvas units per world unit on the rack's plane

// A beginner has played a few matches; an expert plays every day and reads
// a drift after a throw or two.
constexpr std::array kProfiles{
    HumanProfile{"beginner", 2.0f, 1.2f, 0.060f, 1.9f, 0.25f},
    HumanProfile{"average", 1.6f, 0.9f, 0.050f, 1.6f, 0.4f},
    HumanProfile{"strong", 1.3f, 0.6f, 0.040f, 1.4f, 0.55f},
    HumanProfile{"expert", 1.0f, 0.4f, 0.030f, 1.2f, 0.7f},
};

}  // namespace

std::span<const HumanProfile> humanProfiles() { return kProfiles; }

std::optional<HumanProfile> humanProfile(std::string_view name) {
  const auto found = std::find_if(kProfiles.begin(), kProfiles.end(), [&](const auto& p) { return p.name == name; });
  if (found == kProfiles.end()) return std::nullopt;
  return *found;
}

float worldUnitsPerMm() {
  return engine::UiCanvas::kReferenceWidth / kUnitsPerWorldUnit / HumanProfile::kScreenWidthMm;
}

}  // namespace game
