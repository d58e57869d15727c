// Random queries about the boxes of a scene for the box tree's tests: lines, clip volumes and boxes through a box of
// the scene, among them odd lines and volumes or boxes placed at the tolerance's boundary of that box.
#ifndef QUENRIL_TESTS_SCENE_TREE_QUERIES_H
#define QUENRIL_TESTS_SCENE_TREE_QUERIES_H

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "Quenril.h"
#include "scene/tree_scenes.h"
#include "support/random_geometry.h"
#include "volume/clip_volume_values.h"

namespace tree_queries {

using tree_scenes::Uniform;

inline int SmallSteps(std::mt19937_64& engine) { return static_cast<int>(engine() % 9) - 4; }

// A point of a box of the scene (a special box's point is anywhere).
inline GPosition PointOf(std::mt19937_64& engine, const GBox& box) {
  GPosition p;
  double* c = &p.m_x;
  for (int k = 0; k < 3; ++k) {
    const double lo = (&box.m_low.m_x)[k], hi = (&box.m_high.m_x)[k];
    c[k] = std::isfinite(lo) && std::isfinite(hi) && std::fabs(hi - lo) < 100
               ? Uniform(engine, std::min(lo, hi), std::max(lo, hi))
               : Uniform(engine, -30, 30);
  }
  return p;
}

// A line through a box of the scene: sloped on every axis, made odd in one of the ways of MakeOdd, or placed so that
// the box's widened face passes a few units in the last place from the line's point.
inline GBoreLine RandomLine(std::mt19937_64& engine, const std::vector<GBox>& boxes) {
  const GBox& anchor = boxes[engine() % boxes.size()];
  const GPosition through = PointOf(engine, anchor);
  const GUnitVector d = random_geometry::Direction(engine);
  const double t = Uniform(engine, 2, 40);
  GBoreLine line = BuildBoreLine({through.m_x - t * d.m_x, through.m_y - t * d.m_y, through.m_z - t * d.m_z}, d,
                                 Uniform(engine, 0, 80), Uniform(engine, -10, 0), Uniform(engine, 0, 0.5));
  const unsigned kind = static_cast<unsigned>(engine() % 11);
  random_geometry::MakeOdd(engine, kind, line);
  if (kind == random_geometry::kOddLineKinds) {
    // The widened face of the anchor through the line's point, give or take a few units in the last place.
    const int axis = static_cast<int>(engine() % 3);
    const double r = std::max(GetRelativeTolerance(), line.m_radius);
    const double face = engine() % 2 ? (&anchor.m_high.m_x)[axis] + r : (&anchor.m_low.m_x)[axis] - r;
    (&line.m_point.m_x)[axis] = random_geometry::Ulps(face, SmallSteps(engine));
  }
  return line;
}

// A clip volume about a box of the scene: random planes around a ball (closed or open, 0 to 6 planes), a turned box,
// or a box's own faces moved off by the distance tolerance, give or take a few units in the last place.
inline GClipVolume RandomVolume(std::mt19937_64& engine, const std::vector<GBox>& boxes) {
  const GBox& anchor = boxes[engine() % boxes.size()];
  const GPosition centre = PointOf(engine, anchor);
  switch (engine() % 3) {
    case 0:
      return clip_values::AroundBall(engine, static_cast<unsigned>(engine() % 7), centre, Uniform(engine, 0.5, 15));
    case 1: {
      GClipVolume volume = clip_values::BoxVolume(
          tree_scenes::Around(centre, Uniform(engine, 0.5, 10), Uniform(engine, 0.5, 10), Uniform(engine, 0.5, 10)));
      return volume * random_geometry::RigidMotionWithScale(engine);
    }
    default: {
      if (!std::isfinite(anchor.m_low.m_x + anchor.m_high.m_x + anchor.m_low.m_y + anchor.m_high.m_y +
                         anchor.m_low.m_z + anchor.m_high.m_z))
        return clip_values::BoxVolume(tree_scenes::Around(centre, 3, 3, 3));
      GClipVolume volume = clip_values::BoxVolume(anchor);
      const double tol = GetDistanceTolerance();
      for (int k = 0; k < 6; ++k)  // d grows outwards: the face moves away from the box by about tol
        volume.m_planes[k][3] =
            random_geometry::Ulps(volume.m_planes[k][3] + (engine() % 2 ? tol : -tol), SmallSteps(engine));
      return volume;
    }
  }
}

// A box query about a box of the scene: a random box, or one that touches the anchor from outside at about the
// distance tolerance, give or take a few units in the last place.
inline GBox RandomQueryBox(std::mt19937_64& engine, const std::vector<GBox>& boxes) {
  const GBox& anchor = boxes[engine() % boxes.size()];
  const GPosition centre = PointOf(engine, anchor);
  GBox box = tree_scenes::Around(centre, Uniform(engine, 0, 8), Uniform(engine, 0, 8), Uniform(engine, 0, 8));
  if (engine() % 2 == 0 && std::isfinite(anchor.m_high.m_x) && std::fabs(anchor.m_high.m_x) < 1e3) {
    const double gap = random_geometry::Ulps(anchor.m_high.m_x + GetDistanceTolerance(), SmallSteps(engine));
    box.m_low.m_x = gap;
    box.m_high.m_x = gap + Uniform(engine, 0, 3);
  }
  return box;
}

}  // namespace tree_queries

#endif
