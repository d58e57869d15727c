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

}  // namespace

std::vector<std::unique_ptr<Selection>> MakeSelections(const Scene& scene) {
  std::vector<std::unique_ptr<Selection>> selections;
  selections.push_back(std::make_unique<PickRay>(scene));
  return selections;
}
