#pragma once

#include "interaction/cursor_port.h"
#include "render/draw_scene.h"
#include "scene/scene_state.h"
#include "web/glue/canvas_surface.h"

namespace vevuvi::web {

// The canvas's CSS cursor as the mouse logic drives it.
class PageCursor final : public CursorPort {
 public:
  void SetCursorShape(CursorShape shape) override;
  CursorShape GetCursorShape() const override { return shape_; }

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

}  // namespace vevuvi::web
