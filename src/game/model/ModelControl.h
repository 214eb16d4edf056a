// The game state that outlives a scene: process-wide values that every
// component reads and writes by name, the fixed tables, and the two stored
// preferences. Everything runs on the frame-loop thread.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "game/model/DataLevel.h"
#include "game/model/Enumerations.h"

namespace game {

class ModelControl {
 public:
  ModelControl() = delete;

  static inline bool PlaySoundEff = true;
  static inline bool PlayMusic = true;
  static inline bool isReadRule = true;  // the menu's rules panel is still to be shown this run
  static inline ControlArrow controlArrow = ControlArrow::Nomarl;
  static inline int TimeMax = 500;  // seconds on the match clock
  static inline int LevelRun = 1;   // 1 to 5 within the difficulty
  static inline float score = 0;    // run total banked by the matches played in a row
  static inline DifficultyLevel difficultyLevel = DifficultyLevel::Easy;
  static inline std::shared_ptr<const DataLevel> dataLevel;  // record of the current or next match
  static inline GameFinish gameFinish = GameFinish::None;
  static inline ItemsType BonusItem = ItemsType::None;
  static inline int AccumulatePoints = 0;  // the player's run of consecutive hits
  static inline Scene NextScene = Scene::MainMenu;
  static inline bool IsRandomAnimEnemy = false;

  static inline const std::array<std::string, 2> TagBall{"BallPlayer", "BallEnemy"};
  static inline const std::array<int, 3> timeBegin{15, 10, 5};  // seconds before the aim drifts, by difficulty
  static inline const std::array<std::string, 5> NameEnemy{"Bartley", "Monroe", "Osgood", "Nadia V", "Lucius"};
  static inline const std::array<std::string, 3> SceneName{"Loading", "Menu", "Play"};
  static inline const std::array<std::string, 4> HandlesShaking{"Level_1", "Level_2", "Level_3", "Level_4"};
  static inline const std::array<float, 3> DistanDeflected{1.0f, 2.0f, 3.0f};
  static inline const std::array<float, 3> DistanDeflectedControlProces{0.03f, 0.06f, 0.1f};

  static const std::string& GetTagball(Tag tag);

  // Preferences "score" (float) and "ControlMode" (int: 1 swipe, 2 aim bars),
  // 0 when absent. Setting one writes the store to disk at once.
  static float GetHighScore();
  static void SetHighScore(float highScore);
  static int GetControlMode();
  static void SetControlMode(int controlMode);
  // A stored 2 selects the aim bars; every other value the swipe arrow.
  static ControlArrow ControlArrowForMode(int controlMode);

  static bool HaveInternet();

  // Loads the record of `difficultyLevel` and `LevelRun` into `dataLevel`.
  // False when there is none to use: a missing or broken record empties
  // `dataLevel`; a difficulty outside the three leaves it as it was.
  static bool LoadDataLevel();
};

}  // namespace game
