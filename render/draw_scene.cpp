#include "render/draw_scene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string_view>

#include "scene/image.h"
#include "scene/rounding.h"

namespace vevuvi {

namespace {

// Where a text goes along one direction of the area: at `position`, unless it
// would run past the far edge; then just far enough back to end inside it,
// but never beyond the near edge for that.
double FitInside(double position, double length, double area) {
  if (!(position + length > area)) return position;
  return std::min(position, std::max(area - length, 0.0));
}

// The labels share one row. Each keeps its x, except that one whose element
// is in the area but whose text would run past the right edge moves back to
// end inside it; one whose text cell would then lie over a label already
// drawn goes down a line at a time until it is clear, so that no label is
// ever printed over another. A label that meets no other stays on the row.
class LabelRow {
 public:
  explicit LabelRow(DrawingSurface& surface) : surface_(surface), areaWidth_(surface.AreaSize().Width) {}

  void Draw(std::string_view text, double x) { DrawAt(text, x, layout::LabelRowY, 1); }

  // A label of a point on the axis, just below it, or just above it where
  // the area ends below: it goes further away from the axis, a line at a
  // time, while it would lie over another.
  void DrawBesideAxis(std::string_view text, double x, double axisY) {
    const double height = surface_.TextExtent(text).Height;
    const double below = axisY + layout::FocalMarkHalf + 1;
    if (!(below + height > surface_.AreaSize().Height)) return DrawAt(text, x, below, 1);
    DrawAt(text, x, std::max(axisY - layout::FocalMarkHalf - 1 - height, 0.0), -1);
  }

 private:
  struct Box {
    double X, Y, Width, Height;
  };
  // `direction` 1 steps down, -1 up.
  void DrawAt(std::string_view text, double x, double y, double direction) {
    const Extent size = surface_.TextExtent(text);
    // A label whose element lies beyond the right edge is left there with it:
    // at the edge it would name something that is not in the picture.
    if (x < areaWidth_) x = FitInside(x, size.Width, areaWidth_);
    Box box{x, y, size.Width, size.Height};
    // Each step goes just past a label it meets, which then stays clear for
    // good, so there are never more steps than labels. On the label row,
    // where every cell is a whole line from the next, that is a line a time.
    for (std::size_t step = 0; step < count_; ++step) {
      const Box* other = FirstOverlap(box);
      if (!other) break;
      box.Y = direction > 0 ? other->Y + other->Height : other->Y - box.Height;
    }
    surface_.DrawText(text, box.X, box.Y);
    if (count_ < placed_.size()) placed_[count_++] = box;
  }
  static bool Overlap(const Box& a, const Box& b) {
    return a.X < b.X + b.Width && b.X < a.X + a.Width && a.Y < b.Y + b.Height && b.Y < a.Y + a.Height;
  }
  const Box* FirstOverlap(const Box& box) const {
    const auto end = placed_.begin() + static_cast<std::ptrdiff_t>(count_);
    const auto found = std::find_if(placed_.begin(), end, [&](const Box& other) { return Overlap(box, other); });
    return found == end ? nullptr : &*found;
  }

  DrawingSurface& surface_;
  double areaWidth_;
  // Focus, Lent, Objecte, the image's label and the four points on the axis.
  std::array<Box, 8> placed_{};
  std::size_t count_ = 0;
};

// The hover hint's top edge: below the pointer where the hint fits there;
// otherwise wholly above the pointer, so as not to cover it, but never above
// the top edge for that.
double HintTop(double belowPointer, double height, double area) {
  if (!(belowPointer + height > area)) return belowPointer;
  return std::max(belowPointer - kHintOffset - height, 0.0);
}

void DrawGrid(DrawingSurface& s) {
  using namespace layout;
  // All rows first, then all columns; no frame at 0 or at the far edges.
  for (double y = GridStep; y <= GridHeight; y += GridStep) s.DrawLine(0, y, GridWidth, y);
  for (double x = GridStep; x <= GridWidth; x += GridStep) s.DrawLine(x, 0, x, GridHeight);
}

void DrawAxisAndFocalMarks(DrawingSurface& s, LabelRow& labels, const SceneState& scene) {
  using namespace layout;
  const double y = scene.AxisY;
  const double right = scene.LensX + scene.FocalLength;
  const double left = scene.LensX - scene.FocalLength;
  s.DrawLine(0, y, FarX, y);
  s.DrawLine(right, y - FocalMarkHalf, right, y + FocalMarkHalf);
  s.DrawLine(left, y - FocalMarkHalf, left, y + FocalMarkHalf);
  // Only the image-side focus is labelled: it is the mark that can be dragged.
  labels.Draw(texts::Focus, right);
}

// The points twice the focal length from the lens, as the focal marks are.
void DrawTwiceFocalMarks(DrawingSurface& s, const SceneState& scene) {
  using namespace layout;
  const double y = scene.AxisY;
  for (const double x : {scene.LensX + 2 * scene.FocalLength, scene.LensX - 2 * scene.FocalLength}) {
    s.DrawLine(x, y - FocalMarkHalf, x, y + FocalMarkHalf);
  }
}

// F is the object focal point, F′ the image focal point: a converging lens
// has F′ on the side the light goes to, a diverging one on the side it comes
// from. A point that lies left of the area gets no label, which would only
// show cut at the edge.
void DrawAxisPointLabels(DrawingSurface& s, LabelRow& labels, const SceneState& scene, LensType lens) {
  if (!(scene.AxisY >= 0 && scene.AxisY < s.AreaSize().Height)) return;
  const double f = lens == LensType::Convergent ? scene.FocalLength : -scene.FocalLength;
  struct Point {
    const char* text;
    double x;
  };
  const Point points[] = {{texts::ObjectTwiceFocal, scene.LensX - 2 * f}, {texts::ObjectFocus, scene.LensX - f},
                          {texts::ImageFocus, scene.LensX + f}, {texts::ImageTwiceFocal, scene.LensX + 2 * f}};
  for (const Point& point : points) {
    if (point.x >= 0) labels.DrawBesideAxis(point.text, point.x, scene.AxisY);
  }
}

void DrawLens(DrawingSurface& s, LabelRow& labels, const SceneState& scene, LensType lens) {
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
  labels.Draw(texts::Lens, x);
}

void DrawObject(DrawingSurface& s, LabelRow& labels, const SceneState& scene) {
  using namespace layout;
  const double x = scene.ObjectX;
  const double tipY = scene.AxisY - scene.ObjectHeight;
  // The head strokes run from the tip back towards the foot.
  const double back = -HeadStroke * ScreenSign(ObjectDirection(scene.ObjectHeight));
  s.DrawLine(x, scene.AxisY, x, tipY);
  s.DrawLine(x, tipY, x - back, tipY + back);
  s.DrawLine(x, tipY, x + back, tipY + back);
  labels.Draw(texts::Object, x);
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
void DrawImage(DrawingSurface& s, LabelRow& labels, const SceneState& scene, LensType lens) {
  using namespace layout;
  const auto image = ComputeImage(scene, lens);
  if (!image) return;
  const double x = image->ImageX;
  const double top = image->ImageTopY;
  // The head strokes run from the tip back towards the foot, and start on a
  // whole pixel row, which must fit 16 bits too.
  const double back = -HeadStroke * ScreenSign(image->Direction);
  const auto strokeY = RoundToInt16(top + back);
  if (!strokeY) return;

  s.SetColour(colours::DarkRed);
  s.DrawLine(x, scene.AxisY, x, top);
  s.DrawLine(x + back, *strokeY, x, top);
  s.DrawLine(x - back, *strokeY, x, top);

  if (lens != LensType::Convergent || !(0 < x && x < FarX)) return;
  if (x < scene.LensX) {
    labels.Draw(texts::VirtualImage, x);
    const double tipY = scene.AxisY - scene.ObjectHeight;
    s.SetColour(colours::DarkGreen);
    s.SetLineStyle(LineStyle::Dotted);
    s.DrawLine(x, top, scene.ObjectX, tipY);
    s.DrawLine(x, top, scene.LensX, tipY);
    s.SetLineStyle(LineStyle::Solid);
  } else {
    labels.Draw(texts::Image, x);
  }
}

}  // namespace

void DrawScene(DrawingSurface& surface, const SceneState& scene, const Switches& switches, ImageShown image) {
  LabelRow labels(surface);
  surface.Clear();
  surface.SetColour(colours::Grey);
  if (switches.ShowGrid) DrawGrid(surface);

  surface.SetColour(colours::Black);
  DrawAxisAndFocalMarks(surface, labels, scene);
  if (switches.ShowMeasures) DrawTwiceFocalMarks(surface, scene);

  surface.SetColour(colours::DarkYellow);
  DrawLens(surface, labels, scene, switches.Lens);

  surface.SetColour(colours::DarkBlue);
  DrawObject(surface, labels, scene);

  // The rays first, so that the image arrow lies over them.
  if (switches.ShowRays) DrawRays(surface, scene, switches.Lens);
  if (image == ImageShown::Yes) DrawImage(surface, labels, scene, switches.Lens);
  // Over the rays, and after the labels of the row, which keep their places.
  if (switches.ShowMeasures) {
    surface.SetColour(colours::Black);
    DrawAxisPointLabels(surface, labels, scene, switches.Lens);
  }

  // The hint comes last so that it lies over everything.
  if (scene.HintVisible) {
    const Extent hint = surface.TextExtent(texts::HoverHint);
    const Extent area = surface.AreaSize();
    surface.SetColour(colours::DarkRed);
    surface.DrawText(texts::HoverHint, FitInside(scene.HintX, hint.Width, area.Width),
                     HintTop(scene.HintY, hint.Height, area.Height));
  }
}

}  // namespace vevuvi
