#include "selections.h"

#include <cfloat>

namespace {

// The pick ray: the bore line through the mouse pointer, from a camera low at the west edge of the floor looking
// east across the scene and slightly down. It hits every box that rises into it, and the nearest of those is the
// one picked.
class PickRay : public VolumeSelection<GBoreLine> {
 public:
  explicit PickRay(const Scene& scene) : VolumeSelection("pick-ray", "pick ray (bore line)", "#d62728") {
    const double f = scene.floor, c = scene.cell;
    const GPosition camera = {-0.03 * f, 0.12 * f, 1.3 * c}, target = {1.0 * f, 0.58 * f, 0.15 * c};
    volume_ = BuildBoreLine(camera, BuildUnitVector(camera, target), Length(Between(camera, target)), 0.0, 0.04 * c);
  }

  GBox Range() const override { return BoreLineRange(volume_); }
  Outline TopOutline() const override {
    Outline outline;
    outline.points = {TopView(volume_.Evaluate(volume_.m_back)), TopView(volume_.Evaluate(volume_.m_front))};
    outline.width = 2 * volume_.m_radius;
    outline.eyes = {TopView(volume_.m_point)};
    return outline;
  }
  void Print(FILE* out) const override {
    std::fprintf(out, "  point %g %g %g, direction %g %g %g, back %g, front %g, radius %g\n", volume_.m_point.m_x,
                 volume_.m_point.m_y, volume_.m_point.m_z, volume_.m_direction.m_x, volume_.m_direction.m_y,
                 volume_.m_direction.m_z, volume_.m_back, volume_.m_front, volume_.m_radius);
  }

  // The nearest box: the one whose cut of the line starts first along it.
  void Notice(unsigned long index, const GBox& box) override {
    const double start = volume_.Evaluate((volume_ & box).m_point);
    if (start < nearestStart_) nearestStart_ = start, nearest_ = index;
  }
  void Report(FILE* out) const override {
    if (nearestStart_ < DBL_MAX)
      std::fprintf(out, "  picked: box %lu, the nearest hit, %.1f along the ray\n", nearest_, nearestStart_);
  }

 private:
  unsigned long nearest_ = 0;
  double nearestStart_ = DBL_MAX;
};

// The drawn polygon: a lasso the user draws around a group of boxes in the top view, swept straight down through
// the scene: a point fence. Its polygon is convex, as the fence's test takes it (the planes of a concave polygon's
// edges bound less than the polygon).
class DrawnPolygon : public VolumeSelection<GPtFence> {
 public:
  explicit DrawnPolygon(const Scene& scene)
      : VolumeSelection("drawn-polygon", "drawn polygon (point fence)", "#2ca02c") {
    const double f = scene.floor, top = 3 * scene.cell;  // above the tallest box
    const double corners[][2] = {{0.13, 0.63}, {0.21, 0.55}, {0.31, 0.57}, {0.36, 0.67},
                                 {0.32, 0.78}, {0.21, 0.81}, {0.13, 0.73}, {0.13, 0.63}};
    std::vector<GPosition> drawn;
    for (const auto& c : corners) drawn.push_back({c[0] * f, c[1] * f, top});
    points_.resize(drawn.size());
    volume_.m_points = points_.data();
    long status = 0;
    BuildPtFence(drawn.size(), drawn.data(), BuildUnitVector(0, 0, -1), top + scene.cell, 0.0, volume_, &status);
  }

  GBox Range() const override { return PtFenceRange(volume_); }
  Outline TopOutline() const override {
    Outline outline;
    for (const GPosition& p : points_) outline.points.push_back(TopView(p));
    outline.points.pop_back();  // the closing repetition
    return outline;
  }
  void Print(FILE* out) const override {
    std::fprintf(out, "  %lu positions at height %g, swept along %g %g %g from depth %g to %g\n",
                 static_cast<unsigned long>(volume_.m_numPoints), points_[0].m_z, volume_.m_direction.m_x,
                 volume_.m_direction.m_y, volume_.m_direction.m_z, volume_.m_back, volume_.m_front);
  }

 private:
  std::vector<GPosition> points_;  // the fence's positions, which it does not own
};

}  // namespace

std::vector<std::unique_ptr<Selection>> MakeSelections(const Scene& scene) {
  std::vector<std::unique_ptr<Selection>> selections;
  selections.push_back(std::make_unique<PickRay>(scene));
  selections.push_back(std::make_unique<DrawnPolygon>(scene));
  return selections;
}
