#include "render/draw_scene.h"

#include <cmath>

#include "scene/image.h"
#include "scene/rounding.h"

namespace vevuvi {

namespace {

void DrawGrid(DrawingSurface& s) {
  using namespace layout;
  // All rows first, then all columns; no frame at 0 or at the far edges.
  for (double y = GridStep; y <= GridHeight; y += GridStep) s.DrawLine(0, y, GridWidth, y);
  for (double x = GridStep; x <= GridWidth; x += GridStep) s.DrawLine(x, 0, x, GridHeight);
}

void DrawAxisAndFocalMarks(DrawingSurface& s, const SceneState& scene) {
  using namespace layout;
  const double y = scene.AxisY;
  const double right = scene.LensX + scene.FocalLength;
  const double left = scene.LensX - scene.FocalLength;
  s.DrawLine(0, y, FarX, y);
  s.DrawLine(right, y - FocalMarkHalf, right, y + FocalMarkHalf);
  s.DrawLine(left, y - FocalMarkHalf, left, y + FocalMarkHalf);
  // Only the image-side focus is labelled: it is the mark that can be dragged.
  s.DrawText(texts::Focus, right, LabelRowY);
}

void DrawLens(DrawingSurface& s, const SceneState& scene, LensType lens) {
  using namespace layout;
  const double x = scene.LensX;
  const double top = scene.AxisY - LensHalf;
  const double bottom = scene.AxisY + LensHalf;
  s.DrawLine(x, top, x, bottom);
  // A converging lens has its heads pointing outward, a diverging one inward.
  const double out = lens == LensType::Convergent ? HeadStroke : -HeadStroke;
  s.DrawLine(x - HeadStroke, top + out, x, top);
  s.DrawLine(x + HeadStroke, top + out, x, top);
  s.DrawLine(x - HeadStroke, bottom - out, x, bottom);
  s.DrawLine(x + HeadStroke, bottom - out, x, bottom);
  s.DrawText(texts::Lens, x, LabelRowY);
}

void DrawObject(DrawingSurface& s, const SceneState& scene) {
  using namespace layout;
  const double x = scene.ObjectX;
  const double tipY = scene.AxisY - scene.ObjectHeight;
  const double reach = HeadStroke * ObjectHeadSign(scene.ObjectHeight);
  s.DrawLine(x, scene.AxisY, x, tipY);
  s.DrawLine(x, tipY, x - reach, tipY + reach);
  s.DrawLine(x, tipY, x + reach, tipY + reach);
  s.DrawText(texts::Object, x, LabelRowY);
}

// Below this focal length, in pixels, the parallel ray is left out: the
// refracted ray would be nearly vertical and hide the lens.
constexpr double kFocalLimit = 1;

// The principal rays from the object's tip: parallel to the axis and then
// refracted, and straight through the lens centre.
void DrawRays(DrawingSurface& s, const SceneState& scene, LensType lens) {
  using namespace layout;
  const double h = scene.ObjectHeight;
  const double f = scene.FocalLength;
  const double tipY = scene.AxisY - h;
  const Colour ray = colours::DarkGreen;

  if (std::abs(f) > kFocalLimit) {
    s.DrawLine(scene.ObjectX, tipY, scene.LensX, tipY, ray);
    const double drop = ((FarX - scene.LensX) / f) * h;
    if (lens == LensType::Convergent) {
      // Bent towards the axis, through the image-side focus.
      s.DrawLine(scene.LensX, tipY, FarX, tipY + drop, ray);
    } else {
      // Bent away from the axis, as if it came from the object-side focus.
      s.DrawLine(scene.LensX, tipY, FarX, tipY - drop, ray);
      s.SetLineStyle(LineStyle::Dotted);
      s.DrawLine(scene.LensX, tipY, scene.LensX - f, scene.AxisY, ray);
      s.SetLineStyle(LineStyle::Solid);
    }
  }
  if (scene.ObjectX != scene.LensX) {
    const double rise = ((FarX - scene.ObjectX) / (scene.LensX - scene.ObjectX)) * h;
    s.DrawLine(scene.ObjectX, tipY, FarX, tipY + rise, ray);
  }
}

// The image arrow, and for a converging lens its label; a virtual image also
// gets the backward extensions of the two rays that leave the lens.
void DrawImage(DrawingSurface& s, SceneState& scene, LensType lens) {
  using namespace layout;
  const auto image = ComputeImage(scene, lens);
  if (!image) return;
  const double x = image->ImageX;
  const double top = image->ImageTopY;
  const int sign = image->ImageHeadSign;
  // The head strokes start on a whole pixel row, which must fit 16 bits too.
  const auto strokeY = RoundToInt16(image->ImageTopY - HeadStroke * sign);
  if (!strokeY) return;
  scene.ImageX = x;
  scene.ImageTopY = image->ImageTopY;

  s.SetColour(colours::DarkRed);
  s.DrawLine(x, scene.AxisY, x, top);
  s.DrawLine(x - HeadStroke * sign, *strokeY, x, top);
  s.DrawLine(x + HeadStroke * sign, *strokeY, x, top);

  if (lens != LensType::Convergent || !(0 < x && x < FarX)) return;
  if (x < scene.LensX) {
    s.DrawText(texts::VirtualImage, x, LabelRowY);
    const double tipY = scene.AxisY - scene.ObjectHeight;
    s.SetColour(colours::DarkGreen);
    s.SetLineStyle(LineStyle::Dotted);
    s.DrawLine(x, top, scene.ObjectX, tipY);
    s.DrawLine(x, top, scene.LensX, tipY);
    s.SetLineStyle(LineStyle::Solid);
  } else {
    s.DrawText(texts::Image, x, LabelRowY);
  }
}

}  // namespace

void DrawScene(DrawingSurface& surface, SceneState& scene, const Switches& switches) {
  surface.Clear();
  surface.SetColour(colours::Grey);
  if (switches.ShowGrid) DrawGrid(surface);

  surface.SetColour(colours::Black);
  DrawAxisAndFocalMarks(surface, scene);

  surface.SetColour(colours::DarkYellow);
  DrawLens(surface, scene, switches.Lens);

  surface.SetColour(colours::DarkBlue);
  DrawObject(surface, scene);

  // The rays first, so that the image arrow lies over them.
  if (switches.ShowRays) DrawRays(surface, scene, switches.Lens);
  DrawImage(surface, scene, switches.Lens);

  // The hint comes last so that it lies over everything.
  if (scene.HintVisible) {
    surface.SetColour(colours::DarkRed);
    surface.DrawText(texts::HoverHint, scene.HintX, scene.HintY);
  }
}

}  // namespace vevuvi
