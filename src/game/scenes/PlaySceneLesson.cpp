/*
 * Builds the lesson's two finger pictures, both hidden, and copies the layout's swipe and bar
 * values into the lesson.
 */
#include "game/scenes/PlaySceneLesson.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "game/scenes/PlayLayout.h"
#include "game/scenes/SceneParts.h"
#include "game/ui/FirstLesson.h"

namespace game {

using L = PlayLayout;

FirstLesson& createFirstLesson(engine::World& world, engine::SceneObject& canvas) {
  auto& lesson = world.createObject("FirstLesson", &canvas).addComponent<FirstLesson>();
  // Both fingers get the same object name; the layout's address decides which member each one
  // fills. The picture is passed on as a std::string, so it must not be null in either layout.
  for (const PanelLayout* layout : {&L::lessonFinger, &L::lessonTapFinger}) {
    engine::UiImage& finger = createOverlayPicture(world, lesson.object(), "LessonFinger", *layout, layout->picture);
    finger.object().setActive(false);
    (layout == &L::lessonFinger ? lesson.Finger : lesson.TapFinger) = finger;
  }
  lesson.SwipeFrom = L::lessonSwipeFrom;
  lesson.SwipeTo = L::lessonSwipeTo;
  lesson.RowBar = L::lessonRowBar;
  lesson.ColumnBar = L::lessonColumnBar;
  return lesson;
}

}  // namespace game
