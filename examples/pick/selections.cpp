// The demo's selections: each a selection volume of the kernel placed in the scene, with its box test and range.
#include "selections.h"

#include <cmath>

#include "counts.h"

namespace {

// The kernel's text form of a value.
template <class Value>
void Text(FILE* out, const Value& value) {
  long status = 0;
  GPrint_to_File(out, value, &status);
  if (status != 0) std::fprintf(out, "(the text form was not written: status %ld)\n", status);
}

// The pick ray: the bore line through the mouse pointer, from a camera low at the west edge of the floor looking
// east across the scene and slightly down. It hits every box that rises into it, and the box tree picks the nearest
// of those, the one the ray enters first.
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
  void Print(FILE* out) const override { Text(out, volume_); }

  void Pick(const GBoxTree& tree) override { picked_ = PickBoxTree(tree, volume_, &nearest_, &entry_) == 1; }
  void Report(FILE* out) const override {
    if (picked_)
      std::fprintf(out, "picked by the pick ray: box %s, the first it enters, %.1f along the ray\n",
                   Count(nearest_).c_str(), entry_);
  }
  std::vector<Mark> Marks() const override {
    if (!picked_) return {};
    return {Mark{nearest_, "picked: box " + Count(nearest_), "the picked box: the first the pick ray enters"}};
  }

 private:
  bool picked_ = false;
  unsigned long nearest_ = 0;
  double entry_ = 0;
};

// The view cone: the bundle of rays from a camera high over the south of the floor through a disk around the
// point it looks at, from just in front of the camera to just below the floor. The kernel bounds a bore cone by the
// square frustum around it (BoreConeRange) and has no box test for it, so the boxes are tested against that
// frustum's six planes as a clip volume: every box that meets the cone meets the frustum, and so do a few in its
// corners.
class ViewCone : public VolumeSelection<GClipVolume> {
 public:
  explicit ViewCone(const Scene& scene) : VolumeSelection("view-cone", "view cone (bore cone)", "#1f77b4") {
    const double f = scene.floor;
    const GPosition eye = {0.66 * f, 0.02 * f, 0.5 * f}, target = {0.7 * f, 0.27 * f, 0};
    const GUnitVector d = BuildUnitVector(eye, target);
    distance_ = Length(Between(eye, target));
    const GBoreLine axis = BuildBoreLine(target, d, 0.04 * f, 0.05 * f - distance_, 0.07 * f);
    long status = 0;
    BuildBoreCone(axis, eye, cone_, &status);

    // The square of half-side m_radius around the target by which BoreConeRange bounds the cone, corner after corner.
    const GUnitVector perpendicular = GetPerpVector(d);
    u_ = BuildUnitVector(perpendicular.m_x, perpendicular.m_y, perpendicular.m_z);
    const GVector across = Cross(d, u_);
    w_ = BuildUnitVector(across.m_x, across.m_y, across.m_z);
    const double r = axis.m_radius;
    const double signs[4][2] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
    for (int k = 0; k < 4; ++k) square_[k] = Moved(Moved(target, u_, signs[k][0] * r), w_, signs[k][1] * r);

    // The planes, each through a point with its normal into the frustum: four sides through the eye, the back and
    // the front plane across the axis.
    GPosition points[6];
    GUnitVector normals[6];
    for (int k = 0; k < 4; ++k) {
      GVector n = Cross(Between(eye, square_[k]), Between(eye, square_[(k + 1) % 4]));
      if (Dot(n, Between(square_[k], target)) < 0) n = {-n.m_x, -n.m_y, -n.m_z};
      points[k] = eye;
      normals[k] = BuildUnitVector(n.m_x, n.m_y, n.m_z);
    }
    points[4] = axis.Evaluate(axis.m_back), normals[4] = d;
    points[5] = axis.Evaluate(axis.m_front), normals[5] = BuildUnitVector(-d.m_x, -d.m_y, -d.m_z);
    volume_ = BuildClipVolume(6, points, normals);
  }

  GBox Range() const override { return BoreConeRange(cone_); }
  Outline TopOutline() const override {
    // The cone between its back and front planes: the hull of its circles there, each the disk around the axis'
    // point seen from the eye. The frustum: the hull of its eight corners, the square seen from the eye at the same
    // planes.
    const GBoreLine& axis = cone_.m_boreLine;
    const int kSteps = 96;
    std::vector<Point2> circles, corners;
    for (double t : {axis.m_back, axis.m_front}) {
      const double grown = (distance_ + t) / distance_;
      const GPosition centre = axis.Evaluate(t);
      for (int k = 0; k < kSteps; ++k) {
        const double angle = 2 * 3.141592653589793 * k / kSteps, r = grown * axis.m_radius;
        circles.push_back(TopView(Moved(Moved(centre, u_, r * std::cos(angle)), w_, r * std::sin(angle))));
      }
      for (const GPosition& c : square_)
        corners.push_back(TopView(Moved(cone_.m_eyePoint, Between(cone_.m_eyePoint, c), grown)));
    }
    Outline outline;
    outline.points = ConvexHull(circles);
    outline.eyes = {TopView(cone_.m_eyePoint)};
    outline.testedAs = "tested as the square frustum around it";
    outline.tested = ConvexHull(corners);
    return outline;
  }
  void Print(FILE* out) const override { Text(out, cone_); }

 private:
  GBoreCone cone_;
  GUnitVector u_, w_;  // across the axis, at right angles
  GPosition square_[4];
  double distance_;  // from the eye to the axis' point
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
  void Print(FILE* out) const override { Text(out, volume_); }

 private:
  std::vector<GPosition> points_;  // the fence's positions, which it does not own
};

// The clip volume: a section box turned by 35 degrees about the vertical, as the application clips a region of the
// model: the six planes of a box, mapped by a rotation. It reports the boxes it contains, too.
class SectionBox : public VolumeSelection<GClipVolume> {
 public:
  explicit SectionBox(const Scene& scene) : VolumeSelection("clip-volume", "section box (clip volume)", "#9467bd") {
    const double f = scene.floor;
    box_ = BuildBox(0.2 * f, 0.2 * f, -scene.cell, 0.44 * f, 0.34 * f, 4 * scene.cell);
    turn_ = RotateTransf(35 * 3.141592653589793 / 180, BuildUnitVector(0, 0, 1), GPosition{0.32 * f, 0.27 * f, 0});
    GClipVolume upright;
    ConvertGBoxToGClipVolume(&box_, &upright);
    volume_ = upright * turn_;
  }

  GBox Range() const override { return ClipVolumeRange(volume_); }
  Outline TopOutline() const override {
    Outline outline;
    const GPosition& lo = box_.m_low;
    const GPosition& hi = box_.m_high;
    for (GPosition p : {GPosition{lo.m_x, lo.m_y, 0}, GPosition{hi.m_x, lo.m_y, 0}, GPosition{hi.m_x, hi.m_y, 0},
                        GPosition{lo.m_x, hi.m_y, 0}})
      outline.points.push_back(TopView(p *= turn_));
    return outline;
  }
  // A clip volume has no text form of its own: the box and the rotation it is made of have.
  void Print(FILE* out) const override {
    std::fprintf(out, "the planes of\n");
    Text(out, box_);
    std::fprintf(out, "mapped by\n");
    Text(out, turn_);
  }

  void Notice(unsigned long, const GBox& box) override { contained_ += volume_ >> box; }
  void Report(FILE* out) const override {
    std::fprintf(out, "inside the section box: %s of those it hits\n", Boxes(contained_).c_str());
  }

 private:
  GBox box_;
  GTransf turn_;
  unsigned long contained_ = 0;
};

// The right prism: a plot's outline on the floor, extruded upwards past the tallest box, as the application selects
// what stands on the plot. It is built from the outline in world coordinates; the kernel finds its local frame. A
// prism has no box test of its own in the kernel, so the boxes are tested against the same volume as a point
// fence: the prism's polygon in the world, swept along its axis by its height.
class Plot : public VolumeSelection<GPtFence> {
 public:
  explicit Plot(const Scene& scene) : VolumeSelection("right-prism", "plot (right prism)", "#ff7f0e") {
    const double f = scene.floor;
    const double corners[][2] = {{0.66, 0.64}, {0.84, 0.6}, {0.91, 0.74}, {0.8, 0.86}, {0.66, 0.8}, {0.66, 0.64}};
    std::vector<GPosition> outline;
    for (const auto& c : corners) outline.push_back({c[0] * f, c[1] * f, 0});
    const size_t n = outline.size();
    local_.resize(n);
    prism_.m_points = local_.data();
    long status = 0;
    BuildRtPrism(outline.data(), n, BuildUnitVector(0, 0, 1), 2 * scene.cell, 0.0, prism_, &status);

    world_ = local_;
    for (GPosition& p : world_) p *= prism_.m_transf;
    fencePoints_.resize(n);
    volume_.m_points = fencePoints_.data();
    BuildPtFence(n, world_.data(), GUnitVector{0, 0, 1} * prism_.m_transf, prism_.m_height * prism_.m_transf.m_scaling,
                 0.0, volume_, &status);
  }

  GBox Range() const override { return RtPrismRange(prism_); }
  Outline TopOutline() const override {
    Outline outline;
    for (size_t i = 0; i + 1 < world_.size(); ++i) outline.points.push_back(TopView(world_[i]));
    outline.testedAs = "tested as the point fence of its outline";
    return outline;
  }
  void Print(FILE* out) const override { Text(out, prism_); }

 private:
  GRtPrism prism_;
  std::vector<GPosition> local_;        // the prism's positions, in its frame
  std::vector<GPosition> world_;        // the same in the world
  std::vector<GPosition> fencePoints_;  // the fence's copy of world_
};

}  // namespace

std::vector<std::unique_ptr<Selection>> MakeSelections(const Scene& scene) {
  std::vector<std::unique_ptr<Selection>> selections;
  selections.push_back(std::make_unique<PickRay>(scene));
  selections.push_back(std::make_unique<ViewCone>(scene));
  selections.push_back(std::make_unique<DrawnPolygon>(scene));
  selections.push_back(std::make_unique<SectionBox>(scene));
  selections.push_back(std::make_unique<Plot>(scene));
  return selections;
}
