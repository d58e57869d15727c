// The demo's picture: the scene from above as SVG, with axes, each selection's hits, outline, bounding box and marks.
#include "picture.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "counts.h"

namespace {

const double kMapPixels = 900;  // the longer side of the map
// Room around the map: for the y axis' labels on the left, the x axis' below.
const double kMarginLeft = 64, kMarginTop = 24, kMarginRight = 24, kMarginBottom = 52;
const double kLegendPixels = 500;  // the legend to the right of the map
const char kOthersFill[] = "#8f8f8f";
// Drawn boxes get a stroke of their own colour this wide: a box narrower than a pixel still shows as one.
const double kBoxStroke = 1.2;

std::string SampleNote(unsigned long count, const Sample& sample) {
  const unsigned long stride = sample.Stride(), drawn = sample.Kept().size();
  if (count == 0) return "none";
  if (stride == 1) return "all drawn";
  return "a sample drawn, 1 in " + Count(stride) + ": " + Count(drawn);
}

// Widens the extent in place in x and y only; its z plays no part in a top view. For a box, two
// opposite corners are enough.
void Grow(GBox& extent, double x, double y) {
  extent.m_low.m_x = std::min(extent.m_low.m_x, x), extent.m_low.m_y = std::min(extent.m_low.m_y, y);
  extent.m_high.m_x = std::max(extent.m_high.m_x, x), extent.m_high.m_y = std::max(extent.m_high.m_y, y);
}

void Box(FILE* out, const Scene& scene, const View& view, unsigned long index) {
  const GBox box = BoxAt(scene, index);
  std::fprintf(out, "<rect data-index=\"%lu\" x=\"%.2f\" y=\"%.2f\" width=\"%.2f\" height=\"%.2f\"/>\n", index,
               view.X(box.m_low.m_x), view.Y(box.m_high.m_y), (box.m_high.m_x - box.m_low.m_x) * view.scale,
               (box.m_high.m_y - box.m_low.m_y) * view.scale);
}

// Writes only the coordinate pairs, so the caller must open the points attribute before and close
// it after.
void Points(FILE* out, const View& view, const std::vector<Point2>& points) {
  for (const Point2& p : points) std::fprintf(out, " %.2f,%.2f", view.X(p.x), view.Y(p.y));
}

// A text with a white halo, legible over anything drawn below it.
void Label(FILE* out, double x, double y, const std::string& text) {
  std::fprintf(out,
               "<text x=\"%.1f\" y=\"%.1f\" font-weight=\"bold\" stroke=\"white\" stroke-width=\"4\" "
               "stroke-linejoin=\"round\" paint-order=\"stroke\">%s</text>\n",
               x, y, text.c_str());
}

// The floor's axes in model units, below and left of the map, with a tick at every half step.
void Axes(FILE* out, const Scene& scene, const View& view) {
  double step = 1;
  while (step * 5 < scene.floor) step *= 10;
  if (scene.floor / step < 2.5)
    step /= 5;  // about four to eight labelled ticks
  else if (scene.floor / step < 5)
    step /= 2;
  const double below = view.Y(view.bottom) + 10, beside = view.X(view.left) - 10;
  std::fprintf(out, "<g class=\"axes\" stroke=\"#444\" fill=\"#444\" font-size=\"13\">\n");
  std::fprintf(out, "<line x1=\"%.2f\" y1=\"%.2f\" x2=\"%.2f\" y2=\"%.2f\"/>\n", view.X(0), below, view.X(scene.floor),
               below);
  std::fprintf(out, "<line x1=\"%.2f\" y1=\"%.2f\" x2=\"%.2f\" y2=\"%.2f\"/>\n", beside, view.Y(0), beside,
               view.Y(scene.floor));
  const long halves = std::lround(2 * scene.floor / step);
  for (long k = 0; k <= halves; ++k) {
    const double at = k * step / 2, tick = k % 2 == 0 ? 6 : 3;
    std::fprintf(out, "<line x1=\"%.2f\" y1=\"%.2f\" x2=\"%.2f\" y2=\"%.2f\"/>\n", view.X(at), below, view.X(at),
                 below + tick);
    std::fprintf(out, "<line x1=\"%.2f\" y1=\"%.2f\" x2=\"%.2f\" y2=\"%.2f\"/>\n", beside, view.Y(at), beside - tick,
                 view.Y(at));
    if (k % 2 != 0) continue;
    std::fprintf(out, "<text stroke=\"none\" text-anchor=\"middle\" x=\"%.2f\" y=\"%.2f\">%g</text>\n", view.X(at),
                 below + 21, at);
    std::fprintf(out, "<text stroke=\"none\" text-anchor=\"end\" x=\"%.2f\" y=\"%.2f\">%g</text>\n", beside - 9,
                 view.Y(at) + 4, at);
  }
  std::fprintf(out, "<text stroke=\"none\" text-anchor=\"middle\" x=\"%.2f\" y=\"%.2f\">x</text>\n",
               view.X(scene.floor / 2), below + 40);
  std::fprintf(out, "<text stroke=\"none\" text-anchor=\"middle\" x=\"%.2f\" y=\"%.2f\">y</text>\n", beside - 44,
               view.Y(scene.floor / 2) + 4);
  std::fprintf(out, "</g>\n");
}

// A band, such as the pick ray: its centre line over a white halo, so that it shows where it crosses other
// selections.
void Band(FILE* out, const View& view, const Selection& selection, const Outline& outline) {
  std::fprintf(out, "<polyline fill=\"none\" stroke=\"white\" stroke-opacity=\"0.85\" stroke-width=\"6\" points=\"");
  Points(out, view, outline.points);
  std::fprintf(out, "\"/>\n<polyline fill=\"none\" stroke=\"%s\" stroke-width=\"%.2f\" points=\"", selection.Colour(),
               std::max(2.5, outline.width * view.scale));
  Points(out, view, outline.points);
  std::fprintf(out, "\"/>\n");
}

// The corners of a bounding box: they mark its extent without crossing what lies inside it.
void Corners(FILE* out, const View& view, const GBox& range, const char* colour) {
  const double x0 = view.X(range.m_low.m_x), x1 = view.X(range.m_high.m_x);
  const double y0 = view.Y(range.m_high.m_y), y1 = view.Y(range.m_low.m_y);
  const double arm = std::min(22.0, 0.3 * std::min(x1 - x0, y1 - y0));
  std::fprintf(out,
               "<path fill=\"none\" stroke=\"%s\" stroke-width=\"2\" d=\"M%.2f,%.2f V%.2f H%.2f M%.2f,%.2f H%.2f "
               "V%.2f M%.2f,%.2f V%.2f H%.2f M%.2f,%.2f H%.2f V%.2f\"/>\n",
               colour, x0, y0 + arm, y0, x0 + arm, x1 - arm, y0, x1, y0 + arm, x1, y1 - arm, y1, x1 - arm, x0 + arm, y1,
               x0, y1 - arm);
}

void Polygon(FILE* out, const View& view, const std::vector<Point2>& points, const char* style) {
  std::fprintf(out, "<polygon %s points=\"", style);
  Points(out, view, points);
  std::fprintf(out, "\"/>\n");
}

// A polygon's outline, the outline of the volume its box test uses, and its bounding box.
void Outlines(FILE* out, const View& view, const Selection& selection) {
  const Outline outline = selection.TopOutline();
  const std::string colour = selection.Colour();
  // A white casing keeps the outline visible over the selection's own boxes.
  if (outline.width == 0) {
    Polygon(out, view, outline.points, "fill=\"none\" stroke=\"white\" stroke-opacity=\"0.8\" stroke-width=\"5\"");
    Polygon(out, view, outline.points,
            ("fill=\"" + colour + "\" fill-opacity=\"0.08\" stroke=\"" + colour + "\" stroke-width=\"2\"").c_str());
  }
  if (!outline.tested.empty())
    Polygon(out, view, outline.tested,
            ("fill=\"none\" stroke=\"" + colour + "\" stroke-width=\"1.5\" stroke-dasharray=\"2 4\"").c_str());
  Corners(out, view, selection.Range(), selection.Colour());
}

void Cameras(FILE* out, const View& view, const Selection& selection) {
  for (const Point2& eye : selection.TopOutline().eyes)
    std::fprintf(out, "<circle fill=\"%s\" stroke=\"white\" stroke-width=\"2\" r=\"7\" cx=\"%.2f\" cy=\"%.2f\"/>\n",
                 selection.Colour(), view.X(eye.x), view.Y(eye.y));
}

// A singled-out box: drawn in full whatever the sample, with a ring around it and its label beside.
void Marks(FILE* out, const Scene& scene, const View& view, const Selection& selection) {
  for (const Mark& mark : selection.Marks()) {
    const GBox box = BoxAt(scene, mark.index);
    const double x = view.X(0.5 * (box.m_low.m_x + box.m_high.m_x)), y = view.Y(0.5 * (box.m_low.m_y + box.m_high.m_y));
    std::fprintf(out, "<g class=\"mark\" data-selection=\"%s\" data-index=\"%lu\">\n", selection.Id(), mark.index);
    std::fprintf(out, "<circle fill=\"none\" stroke=\"white\" stroke-width=\"6\" r=\"13\" cx=\"%.2f\" cy=\"%.2f\"/>\n",
                 x, y);
    std::fprintf(out, "<circle fill=\"none\" stroke=\"#111\" stroke-width=\"2.5\" r=\"13\" cx=\"%.2f\" cy=\"%.2f\"/>\n",
                 x, y);
    std::fprintf(out, "<g fill=\"%s\" stroke=\"%s\" stroke-width=\"%.1f\">\n", selection.Colour(), selection.Colour(),
                 kBoxStroke);
    Box(out, scene, view, mark.index);
    std::fprintf(out, "</g>\n");
    Label(out, x + 18, y + 26, mark.label);
    std::fprintf(out, "</g>\n");
  }
}

// A legend's lines, each with an optional key drawn before it, set from a top line downwards.
class Legend {
 public:
  static constexpr double kLine = 24;  // from one line to the next
  static constexpr double kIndent = 30;

  // `key` is SVG drawn in a cell 16 high whose upper left corner is (0, 0), up to kIndent - 8 wide.
  void Add(const std::string& text, const char* style = "", const std::string& key = "") {
    lines_.push_back({text, style, key, 0});
  }
  void Space(double pixels) { lines_.push_back({"", "", "", pixels}); }
  double Height() const {
    double height = 0;
    for (const Line& line : lines_) height += line.text.empty() ? line.space : kLine;
    return height;
  }
  // Writes the lines with the first one's baseline at y.
  void Write(FILE* out, double x, double y) const {
    for (const Line& line : lines_) {
      if (line.text.empty()) {
        y += line.space;
        continue;
      }
      if (!line.key.empty())
        std::fprintf(out, "<g transform=\"translate(%.0f %.0f)\">%s</g>\n", x, y - 14, line.key.c_str());
      std::fprintf(out, "<text x=\"%.0f\" y=\"%.0f\" %s>%s</text>\n", x + kIndent, y, line.style, line.text.c_str());
      y += kLine;
    }
  }

 private:
  struct Line {
    std::string text;
    const char* style;
    std::string key;
    double space;
  };
  std::vector<Line> lines_;
};

const char kStrong[] = "font-weight=\"bold\"";
const char kNote[] = "fill=\"#555\"";

std::string Swatch(const char* colour) {
  return std::string("<rect width=\"16\" height=\"16\" fill=\"") + colour + "\"/>";
}

// What each group of boxes stands for: the selections' hits in their colours, then the boxes hit by none.
Legend Groups(const std::vector<HitLayer>& layers, const Sample& others) {
  Legend legend;
  for (const HitLayer& layer : layers) {
    const Selection& s = *layer.selection;
    legend.Add(s.Title(), kStrong, Swatch(s.Colour()));
    legend.Add(Count(layer.count) + " hit, " + SampleNote(layer.count, *layer.drawn), kNote);
    const Outline outline = s.TopOutline();
    if (outline.testedAs != nullptr)
      legend.Add(std::string(outline.testedAs) + (outline.tested.empty() ? "" : " (dotted)"), kNote);
    legend.Space(12);
  }
  legend.Add("hit by none", kStrong, Swatch(kOthersFill));
  legend.Add(Count(others.Offered()) + ", " + SampleNote(others.Offered(), others), kNote);
  return legend;
}

// The keys to the lines and marks, and how to read the map.
Legend Keys(const std::vector<std::unique_ptr<Selection>>& selections) {
  Legend legend;
  legend.Add("a selection volume, seen from above", "",
             "<line x1=\"0\" y1=\"8\" x2=\"20\" y2=\"8\" stroke=\"#333\" stroke-width=\"2\"/>");
  bool tested = false;
  for (const auto& s : selections) tested = tested || !s->TopOutline().tested.empty();
  if (tested)
    legend.Add("the volume its box test uses instead", "",
               "<line x1=\"0\" y1=\"8\" x2=\"20\" y2=\"8\" stroke=\"#333\" stroke-width=\"1.5\" "
               "stroke-dasharray=\"2 4\"/>");
  legend.Add("the corners of its bounding box, from the kernel", "",
             "<path fill=\"none\" stroke=\"#333\" stroke-width=\"2\" d=\"M0,7 V0 H7 M13,0 H20 V7 M20,9 V16 H13 "
             "M7,16 H0 V9\"/>");
  std::string cameras;
  double at = 5;
  for (const auto& s : selections)
    if (!s->TopOutline().eyes.empty() && at < Legend::kIndent - 8) {
      cameras += "<circle cx=\"" + std::to_string(at) + "\" cy=\"8\" r=\"5\" fill=\"" + s->Colour() + "\"/>";
      at += 10;
    }
  if (!cameras.empty()) legend.Add("a camera, in its selection's colour", "", cameras);
  for (const auto& s : selections)
    for (const Mark& mark : s->Marks())
      legend.Add(mark.meaning, "",
                 "<circle cx=\"10\" cy=\"8\" r=\"8\" fill=\"none\" stroke=\"#111\" stroke-width=\"2.5\"/>");
  legend.Space(12);
  legend.Add("The axes are in the model's units, north (+y) up.", kNote);
  legend.Add("A box narrower than a pixel is drawn a pixel wide.", kNote);
  return legend;
}

// The legend beside the map: the title and the groups from the map's top down, the keys up from its bottom.
void WriteLegend(FILE* out, const Scene& scene, const std::vector<std::unique_ptr<Selection>>& selections,
                 const std::vector<HitLayer>& layers, const Sample& others, double x, double top, double bottom) {
  std::fprintf(out, "<g class=\"legend\" font-size=\"17\">\n");
  std::fprintf(out, "<text x=\"%.0f\" y=\"%.0f\" font-size=\"24\" font-weight=\"bold\">Picking in a scene</text>\n", x,
               top + 16);
  Legend head;
  head.Add(Boxes(scene.boxes) + " on a floor seen from above;", "");
  head.Add("each selection's hits in its colour", "");
  head.Write(out, x - Legend::kIndent, top + 48);
  const Legend groups = Groups(layers, others), keys = Keys(selections);
  groups.Write(out, x, top + 48 + head.Height() + 20);
  keys.Write(out, x, bottom - keys.Height() + Legend::kLine);
  std::fprintf(out, "</g>\n");
}

}  // namespace

View MakeView(const Scene& scene, const std::vector<std::unique_ptr<Selection>>& selections) {
  GBox extent = BuildBox(0, 0, 0, scene.floor, scene.floor, 0);
  for (const auto& selection : selections) {
    const GBox range = selection->Range();
    Grow(extent, range.m_low.m_x, range.m_low.m_y);
    Grow(extent, range.m_high.m_x, range.m_high.m_y);
    const Outline outline = selection->TopOutline();
    for (const Point2& p : outline.points) Grow(extent, p.x, p.y);
    for (const Point2& p : outline.tested) Grow(extent, p.x, p.y);
    for (const Point2& p : outline.eyes) Grow(extent, p.x, p.y);
  }
  const double width = extent.m_high.m_x - extent.m_low.m_x, height = extent.m_high.m_y - extent.m_low.m_y;
  return View{kMapPixels / std::max(width, height),
              extent.m_low.m_x,
              extent.m_high.m_x,
              extent.m_low.m_y,
              extent.m_high.m_y,
              kMarginLeft,
              kMarginTop};
}

bool WritePicture(FILE* out, const Scene& scene, const std::vector<std::unique_ptr<Selection>>& selections,
                  const std::vector<HitLayer>& layers, const Sample& others) {
  const View view = MakeView(scene, selections);
  const double mapRight = view.X(view.right) + kMarginRight, mapBottom = view.Y(view.bottom) + kMarginBottom;
  const double width = mapRight + kLegendPixels, height = std::max(mapBottom, 700.0);
  std::fprintf(out, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
  std::fprintf(out,
               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.0f\" height=\"%.0f\" viewBox=\"0 0 %.0f %.0f\" "
               "font-family=\"sans-serif\" font-size=\"15\" data-boxes=\"%lu\">\n",
               width, height, width, height, scene.boxes);
  std::fprintf(out, "<title>Picking in a scene of %s</title>\n", Boxes(scene.boxes).c_str());
  std::fprintf(out, "<rect width=\"100%%\" height=\"100%%\" fill=\"white\"/>\n");
  std::fprintf(out,
               "<rect fill=\"#f3f0e8\" stroke=\"#8a8a8a\" x=\"%.2f\" y=\"%.2f\" width=\"%.2f\" height=\"%.2f\"/>\n",
               view.X(0), view.Y(scene.floor), scene.floor * view.scale, scene.floor * view.scale);
  Axes(out, scene, view);

  std::fprintf(out,
               "<g class=\"others\" data-count=\"%lu\" data-stride=\"%lu\" fill=\"%s\" stroke=\"%s\" "
               "stroke-width=\"%.1f\">\n",
               others.Offered(), others.Stride(), kOthersFill, kOthersFill, kBoxStroke);
  for (unsigned long index : others.Kept()) Box(out, scene, view, index);
  std::fprintf(out, "</g>\n");
  // The first selection on top: the pick ray and its few boxes stay visible where it crosses another volume. A band
  // goes below its own boxes.
  for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
    const Selection& selection = *layer->selection;
    const Outline outline = selection.TopOutline();
    if (outline.width > 0) Band(out, view, selection, outline);
    std::fprintf(out,
                 "<g class=\"hits\" data-selection=\"%s\" data-count=\"%lu\" data-stride=\"%lu\" fill=\"%s\" "
                 "stroke=\"%s\" stroke-width=\"%.1f\">\n",
                 selection.Id(), layer->count, layer->drawn->Stride(), selection.Colour(), selection.Colour(),
                 kBoxStroke);
    for (unsigned long index : layer->drawn->Kept()) Box(out, scene, view, index);
    std::fprintf(out, "</g>\n");
  }
  std::fprintf(out, "<g class=\"outlines\">\n");
  for (const auto& selection : selections) Outlines(out, view, *selection);
  for (const auto& selection : selections) Cameras(out, view, *selection);
  std::fprintf(out, "</g>\n");
  for (const auto& selection : selections) Marks(out, scene, view, *selection);
  WriteLegend(out, scene, selections, layers, others, mapRight + 8, view.Y(view.top), view.Y(view.bottom));
  std::fprintf(out, "</svg>\n");
  return std::ferror(out) == 0;
}
