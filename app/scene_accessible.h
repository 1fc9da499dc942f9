#pragma once

#include "scene/scene_state.h"

namespace vevuvi {

class SceneCanvas;

// The scene for a screen reader: the canvas is an accessible object named
// "Escena" whose description is the scene in full sentences, with the five
// movable things as its slider children, each named with its value in
// words. Every text is read from the canvas when asked, so that whoever
// reads it after an event finds the new one.

// Lets Qt's accessibility build the scene's interface (once per program),
// and follows every change of `canvas`'s scene (its sceneChanged): a
// notification with the moved thing's value in words, and the image's new
// nature where that changed, then a description change on the scene, sent
// when the scene already holds the change; a change of its exercise
// (exerciseChanged) is told the same way, its check included.
void installSceneAccessibility(SceneCanvas* canvas);

// The keys act on another thing, or the scene has just taken the keyboard:
// the chosen thing becomes the accessible focus.
void announceChoice(SceneCanvas* canvas);

// The scene's summary key: a notification with the chosen thing's value and
// the whole scene.
void announceWholeScene(SceneCanvas* canvas);

}  // namespace vevuvi
