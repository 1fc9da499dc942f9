#pragma once

#include "interaction/cursor_port.h"
#include "render/draw_scene.h"
#include "render/drawing_surface.h"
#include "scene/scene_state.h"
#include "web/glue/canvas_surface.h"

namespace vevuvi::web {

// The canvas's CSS cursor as the mouse logic drives it.
class PageCursor final : public CursorPort {
 public:
  void SetCursorShape(CursorShape shape) override;

 private:
  CursorShape shape_ = CursorShape::DefaultArrow;
};

// What the page's entry points keep from one call to the next.
struct Page {
  SceneState scene;
  Switches switches;
  CanvasSurface surface;
  PageCursor cursor;
  int deviceWidth = 1;
  int deviceHeight = 1;
  double ratio = 1;
};

Page& ThePage();

// The page's scene, as its entry points leave it.
SceneState& PageScene();

// The menu's switches in force, and the area the canvas shows, in the
// scene's pixels (CSS pixels).
const Switches& PageSwitches();
Extent PageArea();

// Tells the page that a drag has ended, by a release or by a new scene.
void TellDragEnded();

// Draws the scene on the canvas now.
void DrawPage();

// The strip's line of measures after a picture, shown or hidden as the
// switches say; and the scene's numbers in both conventions, added to the
// scene channel's answer for a page that embeds this one.
void ShowMeasuresLine();
void AnswerMeasures();

// Puts a whole scene in place of the current one, drags and hint at rest;
// draws it when `draw`, as any change does once the page is shown.
void ReplaceScene(const SceneGeometry& geometry, const Switches& switches, bool draw);

}  // namespace vevuvi::web
