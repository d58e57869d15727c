// The demo's picture: the scene from above as SVG, with each selection's hits, outline and bounding box.
#include "picture.h"

#include <algorithm>
#include <string>

namespace {

const double kMapPixels = 900;     // the longer side of the map
const double kLegendPixels = 430;  // the legend to the right of the map
const char kOthersFill[] = "#a3a3a3";

std::string SampleNote(unsigned long count, const Sample& sample) {
  const unsigned long stride = sample.Stride(), drawn = sample.Kept().size();
  if (count == 0) return "none";
  if (stride == 1) return "all drawn";
  return "a sample drawn, 1 in " + std::to_string(stride) + ": " + std::to_string(drawn);
}

void Grow(GBox& extent, double x, double y) {
  extent.m_low.m_x = std::min(extent.m_low.m_x, x), extent.m_low.m_y = std::min(extent.m_low.m_y, y);
  extent.m_high.m_x = std::max(extent.m_high.m_x, x), extent.m_high.m_y = std::max(extent.m_high.m_y, y);
}

void Boxes(FILE* out, const Scene& scene, const View& view, const std::vector<unsigned long>& indexes) {
  for (unsigned long index : indexes) {
    const GBox box = BoxAt(scene, index);
    std::fprintf(out, "<rect data-index=\"%lu\" x=\"%.2f\" y=\"%.2f\" width=\"%.2f\" height=\"%.2f\"/>\n", index,
                 view.X(box.m_low.m_x), view.Y(box.m_high.m_y), (box.m_high.m_x - box.m_low.m_x) * view.scale,
                 (box.m_high.m_y - box.m_low.m_y) * view.scale);
  }
}

void Points(FILE* out, const View& view, const std::vector<Point2>& points) {
  for (const Point2& p : points) std::fprintf(out, " %.2f,%.2f", view.X(p.x), view.Y(p.y));
}

void Outlines(FILE* out, const View& view, const Selection& selection) {
  const Outline outline = selection.TopOutline();
  const char* colour = selection.Colour();
  if (outline.width > 0) {
    std::fprintf(out, "<polyline fill=\"none\" stroke=\"%s\" stroke-opacity=\"0.6\" stroke-width=\"%.2f\" points=\"",
                 colour, std::max(1.0, outline.width * view.scale));
  } else {
    std::fprintf(out, "<polygon fill=\"%s\" fill-opacity=\"0.08\" stroke=\"%s\" stroke-width=\"2\" points=\"", colour,
                 colour);
  }
  Points(out, view, outline.points);
  std::fprintf(out, "\"/>\n");
  const GBox range = selection.Range();
  std::fprintf(out,
               "<rect fill=\"none\" stroke=\"%s\" stroke-width=\"1.5\" stroke-dasharray=\"7 4\" x=\"%.2f\" y=\"%.2f\" "
               "width=\"%.2f\" height=\"%.2f\"/>\n",
               colour, view.X(range.m_low.m_x), view.Y(range.m_high.m_y),
               (range.m_high.m_x - range.m_low.m_x) * view.scale, (range.m_high.m_y - range.m_low.m_y) * view.scale);
  for (const Point2& eye : outline.eyes)
    std::fprintf(out, "<circle fill=\"%s\" stroke=\"white\" r=\"6\" cx=\"%.2f\" cy=\"%.2f\"/>\n", colour, view.X(eye.x),
                 view.Y(eye.y));
}

void Legend(FILE* out, const Scene& scene, const std::vector<HitLayer>& layers, const Sample& others, double x,
            double top) {
  double y = top;
  std::fprintf(out, "<g class=\"legend\">\n");
  std::fprintf(out, "<text x=\"%.0f\" y=\"%.0f\" font-size=\"18\" font-weight=\"bold\">Picking in a scene</text>\n", x,
               y);
  y += 24;
  std::fprintf(out, "<text x=\"%.0f\" y=\"%.0f\">%lu boxes on the floor, seen from above</text>\n", x, y, scene.boxes);
  y += 36;
  for (const HitLayer& layer : layers) {
    const Selection& s = *layer.selection;
    std::fprintf(out, "<rect x=\"%.0f\" y=\"%.0f\" width=\"16\" height=\"16\" fill=\"%s\"/>\n", x, y - 13, s.Colour());
    std::fprintf(out, "<text x=\"%.0f\" y=\"%.0f\">%s: %lu hit</text>\n", x + 24, y, s.Title(), layer.count);
    y += 19;
    std::fprintf(out, "<text x=\"%.0f\" y=\"%.0f\" fill=\"#555\">%s</text>\n", x + 24, y,
                 SampleNote(layer.count, *layer.drawn).c_str());
    y += 28;
  }
  std::fprintf(out, "<rect x=\"%.0f\" y=\"%.0f\" width=\"16\" height=\"16\" fill=\"%s\"/>\n", x, y - 13, kOthersFill);
  std::fprintf(out, "<text x=\"%.0f\" y=\"%.0f\">hit by none: %lu</text>\n", x + 24, y, others.Offered());
  y += 19;
  std::fprintf(out, "<text x=\"%.0f\" y=\"%.0f\" fill=\"#555\">%s</text>\n", x + 24, y,
               SampleNote(others.Offered(), others).c_str());
  y += 36;
  std::fprintf(out,
               "<line x1=\"%.0f\" y1=\"%.0f\" x2=\"%.0f\" y2=\"%.0f\" stroke=\"#333\" stroke-width=\"2\"/>\n"
               "<text x=\"%.0f\" y=\"%.0f\">the selection volume seen from above</text>\n",
               x, y - 5, x + 16, y - 5, x + 24, y);
  y += 24;
  std::fprintf(out,
               "<line x1=\"%.0f\" y1=\"%.0f\" x2=\"%.0f\" y2=\"%.0f\" stroke=\"#333\" stroke-width=\"1.5\" "
               "stroke-dasharray=\"7 4\"/>\n<text x=\"%.0f\" y=\"%.0f\">its bounding box, from the kernel</text>\n",
               x, y - 5, x + 16, y - 5, x + 24, y);
  y += 24;
  std::fprintf(out,
               "<circle cx=\"%.0f\" cy=\"%.0f\" r=\"6\" fill=\"#333\"/>\n"
               "<text x=\"%.0f\" y=\"%.0f\">the camera</text>\n",
               x + 8, y - 5, x + 24, y);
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
    for (const Point2& p : outline.eyes) Grow(extent, p.x, p.y);
  }
  const double width = extent.m_high.m_x - extent.m_low.m_x, height = extent.m_high.m_y - extent.m_low.m_y;
  return View{kMapPixels / std::max(width, height), extent.m_low.m_x, extent.m_high.m_y, 30};
}

bool WritePicture(FILE* out, const Scene& scene, const std::vector<std::unique_ptr<Selection>>& selections,
                  const std::vector<HitLayer>& layers, const Sample& others) {
  const View view = MakeView(scene, selections);
  const double mapWidth = kMapPixels + 2 * view.margin;
  const double width = mapWidth + kLegendPixels, height = std::max(kMapPixels + 2 * view.margin, 560.0);
  std::fprintf(out, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
  std::fprintf(out,
               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.0f\" height=\"%.0f\" viewBox=\"0 0 %.0f %.0f\" "
               "font-family=\"sans-serif\" font-size=\"15\" data-boxes=\"%lu\">\n",
               width, height, width, height, scene.boxes);
  std::fprintf(out, "<title>Picking in a scene of %lu boxes</title>\n", scene.boxes);
  std::fprintf(out, "<rect width=\"100%%\" height=\"100%%\" fill=\"white\"/>\n");
  std::fprintf(out,
               "<rect fill=\"#f3f0e8\" stroke=\"#8a8a8a\" x=\"%.2f\" y=\"%.2f\" width=\"%.2f\" height=\"%.2f\"/>\n",
               view.X(0), view.Y(scene.floor), scene.floor * view.scale, scene.floor * view.scale);

  std::fprintf(out, "<g class=\"others\" data-count=\"%lu\" data-stride=\"%lu\" fill=\"%s\">\n", others.Offered(),
               others.Stride(), kOthersFill);
  Boxes(out, scene, view, others.Kept());
  std::fprintf(out, "</g>\n");
  // The first selection on top: the pick ray's few boxes stay visible where it crosses another volume.
  for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
    std::fprintf(out,
                 "<g class=\"hits\" data-selection=\"%s\" data-count=\"%lu\" data-stride=\"%lu\" fill=\"%s\" "
                 "stroke=\"%s\" stroke-width=\"1.2\">\n",
                 layer->selection->Id(), layer->count, layer->drawn->Stride(), layer->selection->Colour(),
                 layer->selection->Colour());
    Boxes(out, scene, view, layer->drawn->Kept());
    std::fprintf(out, "</g>\n");
  }
  std::fprintf(out, "<g class=\"outlines\">\n");
  for (const auto& selection : selections) Outlines(out, view, *selection);
  std::fprintf(out, "</g>\n");
  Legend(out, scene, layers, others, mapWidth + 10, view.margin + 20);
  std::fprintf(out, "</svg>\n");
  return std::ferror(out) == 0;
}
