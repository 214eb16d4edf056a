// The services' own screens, built over whatever scene is loaded: a board
// (a leaderboard, the achievements) and a short notice, each the last
// child of the scene's overlay, so it is on top.
#pragma once

#include <string>

namespace engine {
struct ServiceTable;
class World;
}  // namespace engine

namespace game {

class UIServiceBoard;
class UIServiceNotice;

UIServiceBoard& buildServiceBoard(engine::World& world, const engine::ServiceTable& table);
UIServiceNotice& buildServiceNotice(engine::World& world, const std::string& text);

}  // namespace game
