// The fixed-seed inputs of the benchmarks: samples cycled through by the single calls, and the scene of boxes of the
// batches.
#include "bench_data.h"

#include <algorithm>
#include <random>
#include <thread>

namespace bench {

// The kernel's matrix is stored row by row for row vectors, so element 3 * i + j goes to row j,
// column i: element 1 lands at (1, 0). The scale factor is folded into the linear part alone, and
// the translation is taken over unscaled. m_hasRotation is not read, so the matrix counts whatever
// the flag says.
Eigen::Affine3d ToEigen(const GTransf& t) {
  Eigen::Affine3d affine = Eigen::Affine3d::Identity();
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) affine.linear()(j, i) = t.m_scaling * t.m_matrix.m_matrix[3 * i + j];
  affine.translation() = ToEigen(t.m_translation);
  return affine;
}

namespace {

// A box a few units wide and a bore line that hits it (aimed at its centre) or misses it (aimed 50 units to the side),
// by a coin toss, so that branch prediction learns nothing.
void AddHitTest(std::mt19937_64& random, std::vector<GBox>& boxes, std::vector<GBoreLine>& lines) {
  std::uniform_real_distribution<double> coordinate(-100.0, 100.0);
  std::uniform_real_distribution<double> size(1.0, 10.0);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  const GPosition low = {coordinate(random), coordinate(random), coordinate(random)};
  // Sizes of at least 1 keep the high corner above the low one on each axis.
  const GBox box = BuildBox(low, GPosition{low.m_x + size(random), low.m_y + size(random), low.m_z + size(random)});
  const GUnitVector direction = BuildUnitVector(unit(random), unit(random), unit(random));
  GPosition target = {(box.m_low.m_x + box.m_high.m_x) / 2, (box.m_low.m_y + box.m_high.m_y) / 2,
                      (box.m_low.m_z + box.m_high.m_z) / 2};
  // The box's sides are at most 10, so its half diagonal is at most about 8.7; a line passing 50
  // units from the centre misses it even with the radius of 0.05.
  if (random() & 1) {
    const GUnitVector aside = GetPerpVector(direction);
    target = {target.m_x + 50 * aside.m_x, target.m_y + 50 * aside.m_y, target.m_z + 50 * aside.m_z};
  }
  // Starting 100 units before the target, with limits 0 and 200, puts the target halfway along the
  // line, so the ends do not decide the answer.
  const GPosition start = {target.m_x - 100 * direction.m_x, target.m_y - 100 * direction.m_y,
                           target.m_z - 100 * direction.m_z};
  boxes.push_back(box);
  lines.push_back(BuildBoreLine(start, direction, 200.0, 0.0, 0.05));
}

// All random draws happen in the first loop, and the second only converts finished records. Each
// pass of a loop adds one element to each array it fills, so index i means the same sample in the
// kernel's and Eigen's arrays. One generator feeds everything: an extra draw changes all the
// values after it.
Samples MakeSamples() {
  std::mt19937_64 random(20261222);
  std::uniform_real_distribution<double> coordinate(-100.0, 100.0);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  std::uniform_real_distribution<double> angle(-3.0, 3.0);
  // Vectors as a caller normalises them: lengths far from 1, almost never within the unit window.
  std::uniform_real_distribution<double> vectorComponent(-10.0, 10.0);
  std::uniform_real_distribution<double> scale(0.5, 2.0);
  Samples s;
  for (std::size_t i = 0; i < kSamples; ++i) {
    s.positions.push_back({coordinate(random), coordinate(random), coordinate(random)});
    const GUnitVector axis = BuildUnitVector(unit(random), unit(random), unit(random));
    const GVector move = {coordinate(random), coordinate(random), coordinate(random)};
    s.transfs.push_back(RotateTransf(angle(random), axis) * ScaleTransf(scale(random)) * TranslateTransf(move));
    s.unflagged.push_back(s.transfs.back());
    // Only the flag differs from transfs[i], so eigenTransfs[i] is the counterpart of both.
    s.unflagged.back().m_hasRotation = 0;
    s.units.push_back(BuildUnitVector(unit(random), unit(random), unit(random)));
    s.vectors.push_back({vectorComponent(random), vectorComponent(random), vectorComponent(random)});
    G4x4 m;
    m = s.transfs.back();
    // All sixteen numbers are shifted, by at most 0.1 each, so the matrix is no longer an affine
    // map.
    for (double& e : m.m_matrix) e += 0.1 * unit(random);  // general, yet far from singular
    s.matrices.push_back(m);
    AddHitTest(random, s.boxes, s.lines);
  }
  for (std::size_t i = 0; i < kSamples; ++i) {
    s.eigenPositions.push_back(ToEigen(s.positions[i]));
    s.eigenTransfs.push_back(ToEigen(s.transfs[i]));
    // ToEigen has no overload for GUnitVector, hence the step through GVector.
    s.eigenUnits.push_back(ToEigen(GVector(s.units[i])));
    s.eigenVectors.push_back(ToEigen(s.vectors[i]));
    // Reading the row-by-row numbers as columns does the transposition that ToEigen does by hand
    // for a GTransf.
    s.eigenMatrices.push_back(Eigen::Map<const Eigen::Matrix4d>(s.matrices[i].m_matrix));
    s.eigenBoxes.emplace_back(ToEigen(s.boxes[i].m_low), ToEigen(s.boxes[i].m_high));
    const GBoreLine& line = s.lines[i];
    // The values follow the field order of EigenBoreLine: front before back, then the radius.
    s.eigenLines.push_back(
        {ToEigen(line.m_point), ToEigen(GVector(line.m_direction)), line.m_front, line.m_back, line.m_radius});
  }
  return s;
}

}  // namespace

const Samples& TheSamples() {
  static const Samples samples = MakeSamples();
  return samples;
}

// The scene is built around one line: a frame of three perpendicular directions, the tube as clip
// volume and as fence in that frame, then the boxes with their expected answers.
const Scene& TheScene() {
  static const Scene scene = [] {
    std::mt19937_64 random(20261224);
    std::uniform_real_distribution<double> size(0.2, 5.0);
    std::uniform_real_distribution<double> along(-100.0, 100.0);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    Scene made;
    const GUnitVector direction = BuildUnitVector(0.3, -0.5, 0.8);
    made.line = BuildBoreLine(GPosition{1, 2, 3}, direction, 150.0, -150.0, 0.05);
    const GUnitVector aside = GetPerpVector(direction);
    // The cross product of direction and aside completes the frame.
    const GUnitVector across = BuildUnitVector(direction.m_y * aside.m_z - direction.m_z * aside.m_y,
                                               direction.m_z * aside.m_x - direction.m_x * aside.m_z,
                                               direction.m_x * aside.m_y - direction.m_y * aside.m_x);
    // The tube's sides 1 unit from the line on either side along aside and across, its ends at the line's limits.
    const GPosition& p = made.line.m_point;
    const auto at = [&p](const GUnitVector& v, double s) {
      return GPosition{p.m_x + s * v.m_x, p.m_y + s * v.m_y, p.m_z + s * v.m_z};
    };
    const auto minus = [](const GUnitVector& v) { return GUnitVector{-v.m_x, -v.m_y, -v.m_z}; };
    const GPosition sidePoints[6] = {at(aside, 1),   at(aside, -1),      at(across, 1),
                                     at(across, -1), at(direction, 150), at(direction, -150)};
    // inward[k] belongs to sidePoints[k] and points back to the line: the plane through p + aside
    // has the normal -aside, which puts p at distance 1 on the inner side.
    const GUnitVector inward[6] = {minus(aside), aside, minus(across), across, minus(direction), direction};
    made.volume = BuildClipVolume(6, sidePoints, inward);
    // The corners run around the square, and the first is repeated at the end to close the
    // polygon, so there are five points.
    for (const auto& [s, t] : {std::pair<double, double>{1, 1}, {-1, 1}, {-1, -1}, {1, -1}, {1, 1}}) {
      const GPosition corner = at(aside, s);
      made.fencePoints.push_back(
          {corner.m_x + t * across.m_x, corner.m_y + t * across.m_y, corner.m_z + t * across.m_z});
    }
    // The fence holds a pointer into fencePoints, so the points must be complete before this line.
    // Returning made keeps the vector's buffer and with it the pointer, but a copy of a Scene
    // would still point into the original's points.
    made.fence = {static_cast<uint32_t>(made.fencePoints.size()), made.fencePoints.data(), direction, 150, -150};
    for (std::size_t i = 0; i < kSceneBoxes; ++i) {
      // Positions within 100 of the line's point stay far from the limits at 150 and -150, so the
      // ends of the line and the tube do not matter.
      const GPosition onLine = made.line.Evaluate(along(random));
      const double half[3] = {size(random) / 2, size(random) / 2, size(random) / 2};
      // Around the point of the line, shifted by less than its half sizes; or 10 to 60 units to the side of it, more
      // than its half diagonal and the radius.
      const double side = (random() & 1) ? 0.0 : 10 + 25 * (unit(random) + 1);
      // In the worst case a box beside the line has its centre 10 units away, shifted back by 3.9,
      // with a half diagonal of 4.33. That leaves about 1.8 units, still beyond the tube's side at
      // 1.
      const GPosition centre = {onLine.m_x + side * aside.m_x + 0.9 * half[0] * unit(random),
                                onLine.m_y + side * aside.m_y + 0.9 * half[1] * unit(random),
                                onLine.m_z + side * aside.m_z + 0.9 * half[2] * unit(random)};
      made.boxes.push_back(BuildBox(GPosition{centre.m_x - half[0], centre.m_y - half[1], centre.m_z - half[2]},
                                    GPosition{centre.m_x + half[0], centre.m_y + half[1], centre.m_z + half[2]}));
      // The expected answers come from the single tests, so a batch is checked for agreement with
      // them, byte by byte.
      made.lineHits.push_back(static_cast<unsigned char>(made.line && made.boxes.back()));
      made.volumeHits.push_back(static_cast<unsigned char>(made.volume && made.boxes.back()));
      made.fenceHits.push_back(static_cast<unsigned char>(made.fence && made.boxes.back()));
    }
    return made;
  }();
  return scene;
}

// hardware_concurrency may return 0 when the count is unknown; at least 1 keeps the blocks from
// being empty.
int MaxThreads() { return std::max(1, static_cast<int>(std::thread::hardware_concurrency())); }

const HitTestBlocks& TheHitTestBlocks() {
  static const HitTestBlocks blocks = [] {
    std::mt19937_64 random(20261223);
    HitTestBlocks made;
    // Thread t reads the elements from t * kSamples up to (t + 1) * kSamples, so the total must
    // cover MaxThreads() blocks.
    for (std::size_t i = 0; i < static_cast<std::size_t>(MaxThreads()) * kSamples; ++i)
      AddHitTest(random, made.boxes, made.lines);
    return made;
  }();
  return blocks;
}

}  // namespace bench
