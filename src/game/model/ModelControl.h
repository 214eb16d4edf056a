// The game state that outlives a scene: process-wide values that every
// component reads and writes by name, the fixed tables, and the two stored
// preferences. Everything runs on the frame-loop thread.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "game/model/DataLevel.h"
#include "game/model/Enumerations.h"
#include "game/model/TwoPlayerSetup.h"

namespace game {

// The values that change while the program runs, at their start values.
struct GameState {
  bool PlaySoundEff = true;
  bool PlayMusic = true;
  bool isReadRule = true;  // the menu's rules panel is still to be shown this run
  ControlArrow controlArrow = ControlArrow::Nomarl;
  int TimeMax = 500;  // seconds on the match clock
  int LevelRun = 1;   // 1 to 5 within the difficulty
  float score = 0;    // run total banked by the matches played in a row
  DifficultyLevel difficultyLevel = DifficultyLevel::Easy;
  std::shared_ptr<const DataLevel> dataLevel;  // record of the current or next match
  GameFinish gameFinish = GameFinish::None;
  ItemsType BonusItem = ItemsType::None;
  int AccumulatePoints = 0;  // the player's run of consecutive hits
  Scene NextScene = Scene::MainMenu;
  bool IsRandomAnimEnemy = false;
  double aimResumesAt = 0;                   // game seconds: the aim controls wait until then after the pop-up closes
  std::optional<TwoPlayerSetup> twoPlayers;  // set while two people share the device
  bool practice = false;                     // the player's throws only: no clock, no opponent, no drinks
};

class ModelControl {
  static inline GameState state_;

 public:
  ModelControl() = delete;

  static inline bool& PlaySoundEff = state_.PlaySoundEff;
  static inline bool& PlayMusic = state_.PlayMusic;
  static inline bool& isReadRule = state_.isReadRule;
  static inline ControlArrow& controlArrow = state_.controlArrow;
  static inline int& TimeMax = state_.TimeMax;
  static inline int& LevelRun = state_.LevelRun;
  static inline float& score = state_.score;
  static inline DifficultyLevel& difficultyLevel = state_.difficultyLevel;
  static inline std::shared_ptr<const DataLevel>& dataLevel = state_.dataLevel;
  static inline GameFinish& gameFinish = state_.gameFinish;
  static inline ItemsType& BonusItem = state_.BonusItem;
  static inline int& AccumulatePoints = state_.AccumulatePoints;
  static inline Scene& NextScene = state_.NextScene;
  static inline bool& IsRandomAnimEnemy = state_.IsRandomAnimEnemy;
  static inline double& aimResumesAt = state_.aimResumesAt;
  static inline std::optional<TwoPlayerSetup>& twoPlayers = state_.twoPlayers;
  static inline bool& practice = state_.practice;

  // Every run of the program starts from the start values, also when one
  // process runs it more than once.
  static void ResetToStartValues() { state_ = GameState{}; }

  static inline const std::array<std::string, 2> TagBall{"BallPlayer", "BallEnemy"};
  static inline const std::array<int, 3> timeBegin{15, 10, 5};  // seconds before the aim drifts, by difficulty
  static inline const std::array<std::string, kLevelsPerDifficulty> NameEnemy{"Bartley", "Monroe", "Osgood", "Nadia V",
                                                                              "Lucius"};
  static inline const std::array<std::string, 3> SceneName{"Loading", "Menu", "Play"};
  static inline const std::array<std::string, 4> HandlesShaking{"Level_1", "Level_2", "Level_3", "Level_4"};
  static inline const std::array<float, 3> DistanDeflected{1.0f, 2.0f, 3.0f};
  static inline const std::array<float, 3> DistanDeflectedControlProces{0.03f, 0.06f, 0.1f};

  static const std::string& GetTagball(Tag tag);

  // Lost or won: nothing in the match acts any more.
  static bool MatchDecided() { return gameFinish == GameFinish::Lose || gameFinish == GameFinish::Victory; }
  // The aim controls take input: the match runs and the tap that closed the
  // pop-up is behind.
  static bool AcceptsAim();

  // Preferences "score" (float) and "ControlMode" (int: 1 swipe, 2 aim bars),
  // 0 when absent. Setting one writes the store to disk at once.
  static float GetHighScore();
  static void SetHighScore(float highScore);
  static int GetControlMode();
  static void SetControlMode(int controlMode);

  static bool HaveInternet();

  // Loads the record of `difficultyLevel` and `LevelRun` into `dataLevel`.
  // False when there is none to use: a missing or broken record empties
  // `dataLevel`; a difficulty outside the three leaves it as it was.
  static bool LoadDataLevel();
};

}  // namespace game
