// Links the real shared library, as a caller does, and calls into every family built so far. The library's own
// sink discards messages unless a receiver is registered, so only results are checked here, and the receiver once.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>
#if !defined(_WIN32)
#  include <unistd.h>
#endif

#include "Quenril.h"

namespace {

// Results are reset to a value the call must change: a status expected to be 0 starts at 2, so a
// call that never wrote it would fail the check.
TEST(SmokeTest, Settings) {
  long status = 2;
  SetRelativeTolerance(GetRelativeTolerance(), &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(GetDistanceTolerance(), 1e-06);
  EXPECT_EQ(GetFitTolerance(), 0.001);
  EXPECT_EQ(GetValidLevel(), 0);
  EXPECT_EQ(GetValidate(), 1);
  EXPECT_EQ(GetPosDblAlgn(), 1);
  // The flag is set first so that the clearing below has something to undo; a flag that was never
  // set would read 0 anyway.
  SetValidationFlag(3);
  EXPECT_EQ(CheckValidationFlag(3), 1);
  InitAllValidationFlags();
  EXPECT_EQ(CheckValidationFlag(3), 0);
  double rounded = 0;
  char text[32];
  IMRoundValue(2.345, 2, &rounded, sizeof text, text);
  EXPECT_STREQ(text, "2.35");
  Gassert_debug("smoke test: the library's sink discards this");
}

// The library's sink hands every message to the receiver a caller registers, and discards it again once the
// receiver is unregistered.
void CountMessage(const char* message, void* context) {
  // The context must point to a live int, since it is cast back without a check. Messages with
  // another text are not counted.
  if (std::string(message) == "GUnitVector: tried to create a NULL unit vector") ++*static_cast<int*>(context);
}

// Two messages count, one raised inside BuildUnitVector and one passed in directly. The last call
// comes after the receiver is gone, so a third count would mean it was still registered.
TEST(SmokeTest, MessageReceiver) {
  int received = 0;
  SetMessageSink(CountMessage, &received);
  BuildUnitVector(0, 0, 0);
  Gassert_debug("GUnitVector: tried to create a NULL unit vector");
  // Has to happen before the test ends, because the library holds the address of the local
  // counter.
  SetMessageSink(nullptr, nullptr);
  BuildUnitVector(0, 0, 0);
  EXPECT_EQ(received, 2);
}

TEST(SmokeTest, PositionsVectorsAndUnitVectors) {
  const G4x4 identity = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
  GPosition p = {1, 2, 3};
  p *= identity;
  EXPECT_EQ(p[2], 3);
  EXPECT_EQ(Interpolate(0.5, GPosition{0, 0, 0}, GPosition{2, 4, 6}).m_y, 2);
  // The y component is 0 / 0, which plain floating-point division would turn into a NaN; division
  // by zero is expected to give -1e30 here instead.
  EXPECT_EQ((GVector{1, 0, 0} / 0.0).m_y, -1e30);
  EXPECT_EQ(GiveAngle(GVector{1, 0, 0}, GVector{-1, 0, 0}), 3.141592653589793);
  const GUnitVector u = BuildUnitVector(3, 0, 4);
  // The last digit matters: 3 * (1 / 5) gives 0.6000000000000001 in doubles, while 3 / 5 gives
  // 0.6. Changing the order of the arithmetic would fail this exact comparison.
  EXPECT_EQ(u.m_x, 0.6000000000000001);
  EXPECT_EQ(GetPerpVector(GUnitVector{0, 0, 1}).m_x, 1);
  GUnitVector v = BuildUnitVector(0, 0, 0);  // the null message goes to the discarding sink
  EXPECT_EQ(v.IsNull(), 1);
}

TEST(SmokeTest, Matrices) {
  const GUnitVector z = {0, 0, 1};
  const GMatrix quarterTurn = Rotation(1.5707963267948966, z);
  // The transpose of a rotation is its inverse, so the product is the identity up to rounding.
  EXPECT_NEAR((quarterTurn * quarterTurn.Transpose())[0].m_x, 1, 1e-15);
  const GMatrix rows = BuildMatrix(GVector{1, 2, 3}, GVector{4, 5, 6}, GVector{7, 8, 10}, 0);
  // 1 * (50 - 48) - 2 * (40 - 42) + 3 * (32 - 35) = 2 + 4 - 9 = -3. A transposed matrix has the
  // same determinant, so this does not tell rows from columns.
  EXPECT_EQ(GetDeterminant(rows), -3);
  EXPECT_EQ(Reflection(z).IsEuclidean(), 1);
  EXPECT_EQ(rows.IsIdentity(), 0);
  double lengthDeviation = 0, dotProduct = 0;
  // This overload takes the cosine and the sine. A cosine of 2 gives a row (2, 0, 0) with squared
  // length 4, which is 3 away from 1.
  CheckOrthogonal(Rotation(2.0, 0.0, z), &lengthDeviation, &dotProduct);  // the cosine message is discarded
  EXPECT_EQ(lengthDeviation, 3);
  const GMatrix doubled = {{2, 0, 0, 0, 2, 0, 0, 0, 2}};
  GMatrix healed;
  long status = 2;
  MakeOrthogonalIt(doubled, healed, &status);
  EXPECT_EQ(status, 0);
  // The sign flips: the step x * (3 - x * x) / 2 takes 2 to 2 * (3 - 4) / 2 = -1, and further
  // steps leave -1 where it is. The result is orthogonal, but it is not the nearest rotation.
  EXPECT_EQ(healed.m_matrix[8], -1);
}

TEST(SmokeTest, Transformations) {
  const GUnitVector z = {0, 0, 1};
  const GTransf t = RotateTransf(0.5, z, GPosition{1, 0, 0}) * ScaleTransf(2) * TranslateTransf(GVector{0, 0, 4});
  EXPECT_EQ((t * t.Inverse()).IsIdentity(), 1);
  EXPECT_EQ(t.IsInvertible(), 1);
  // The operator ^ maps by the inverse, so applying t afterwards must return the start position,
  // here z = 3 within rounding.
  const GPosition p = GPosition{1, 2, 3} ^ t;
  GPosition back = p;
  back *= t;
  EXPECT_NEAR(back.m_z, 3, 1e-14);
  double x = 1, y = 1, angleZ = 0;
  GPosition translation;
  EXPECT_EQ(GetRotAngles(RotateTransf(0.25, z), &x, &y, &angleZ, translation), 0);
  EXPECT_NEAR(angleZ, 0.25, 1e-16);
  EXPECT_EQ(ReflectTransf(z).m_hasReflection, 1);
  // The flag is stored as an unsigned char, and converting 256 to that type gives 256 mod 256 = 0.
  EXPECT_EQ(BuildTransf(Rotation(0.0, z), GVector{0, 0, 0}, 1, 256, 1, 0).m_hasRotation, 0);
  EXPECT_EQ(ScaleTransf(0).Inverse().m_scaling, 1e30);  // the zero-scale message is discarded
}

TEST(SmokeTest, FramesMirrorPlanesAndHealer) {
  const GUnitVector x = {1, 0, 0}, y = {0, 1, 0}, z = {0, 0, 1};
  EXPECT_EQ(CoordinateTransf(GPosition{1, 2, 3}, x, y).m_translation.m_z, 3);
  EXPECT_EQ(CoordinateTransf(GPosition{0, 0, 0}, GUnitVector{0, 0, -1}).m_matrix.m_matrix[8], -1);
  GTransf carried = {};
  long status = 2;
  OldToNewTransf(GPosition{0, 0, 0}, x, y, GPosition{5, 0, 0}, y, GUnitVector{-1, 0, 0}, carried, &status);
  EXPECT_EQ(status, 0);
  // The old x axis is carried to the new first axis, y. Positions are row vectors, so the first
  // matrix row is the image of x, (0, 1, 0), and its second element is 1.
  EXPECT_EQ(carried.m_matrix.m_matrix[1], 1);
  GUnitVector normal = {0, 0, 0};
  GVector translation = {0, 0, 0};
  EXPECT_EQ(GetMirrorPlaneNormal(ReflectTransf(GUnitVector{0, 0, -1}), normal, translation), 0);
  // A mirror plane has two opposite normals that give the same reflection matrix. The plane built
  // from (0, 0, -1) comes back with the positive one, so callers cannot expect their own sign
  // back.
  EXPECT_EQ(normal.m_z, 1);
  GTransf healed = {};
  int wasHealed = 0;
  GTransfHealer(RotateTransf(0.3, z), healed, &wasHealed, &status);
  // The flag is 1 even though the input was built as an ordinary rotation.
  EXPECT_EQ(wasHealed, 1);
  EXPECT_EQ(status, 0);
}

TEST(SmokeTest, Boxes) {
  GPosition points[] = {{5, 6, 7}, {1, 2, 3}};
  GBox box = BuildBox(2, points);
  // The points are given high corner first; the box sorts each coordinate.
  EXPECT_EQ(box[0].m_x, 1);
  EXPECT_EQ(BuildBox(0, points).IsNull(), 1);
  EXPECT_EQ((box | BuildBox(GPosition{9, 9, 9})).m_high.m_z, 9);
  EXPECT_EQ((box & BuildBox(0, 0, 0, 2, 4, 4)).m_high.m_x, 2);
  EXPECT_EQ((box >> GPosition{3, 4, 5}), 1);
  // A negative factor swaps the corners: x from 1 to 5 becomes -2 to -10, and the low corner must
  // be the smaller value, -10.
  EXPECT_EQ((box * -2.0).m_low.m_x, -10);
  EXPECT_EQ((box / 0.0).m_high.m_x, 1e30);
  const GTransf turn = RotateTransf(1.5707963267948966, BuildUnitVector(0, 0, 1));
  // A null box has to stay null under a mapping; treating its corners as ordinary positions could
  // turn it into a real box.
  EXPECT_EQ((BuildBox(0, points) * turn).IsNull(), 1);
  EXPECT_EQ((turn * box).IsNull(), 0);
  // The half space x - 3 >= 0 is kept and the box is cut in place, moving its low x from 1 to 3.
  // It comes last because the checks above need the uncut box.
  EXPECT_EQ(box.ClipWPlane(1, 0, 0, -3), 1);
  EXPECT_EQ(box.m_low.m_x, 3);
}

TEST(SmokeTest, BoreLines) {
  // The front limit comes before the back limit, and both are distances along the direction from
  // the point.
  GBoreLine line = BuildBoreLine(GPosition{0, 0.5, 0.5}, BuildUnitVector(1, 0, 0), 10, -10, 0);
  const GBox unit = BuildBox(0, 0, 0, 1, 1, 1);
  EXPECT_EQ(line && unit, 1);
  EXPECT_EQ((line & unit).m_front, 1);
  EXPECT_EQ(BoreLineRange(line).m_high.m_x, 10);
  EXPECT_EQ((line * 2.0).m_radius, 0);
  // The point moves from x = 0 to 1, and one unit along the direction gives 2.
  EXPECT_EQ((line + GVector{1, 0, 0}).Evaluate(1.0).m_x, 2);
  EXPECT_EQ(BuildBoreLine(GPosition{0, 0, 0}, BuildUnitVector(1, 0, 0)).IsNull(), 1);
  EXPECT_EQ(line.ClipWPlane(1, 0, 0, 0), 1);
  // Clipping to x >= 0 raises the back limit from -10 to 0 and changes the line itself, so it
  // follows the other checks.
  EXPECT_EQ(line.m_back, 0);
}

TEST(SmokeTest, ClipVolumes) {
  GBox unit = BuildBox(0, 0, 0, 1, 1, 1);
  GClipVolume volume;
  EXPECT_EQ(ConvertGBoxToGClipVolume(&unit, &volume), 0);
  EXPECT_EQ(volume >> unit, 1);
  EXPECT_EQ(volume && BuildBox(2, 2, 2, 3, 3, 3), 0);
  int inside = -1;
  long status = 2;
  IsPtInClipVolume(volume, GPosition{1, 0.5, 0.5}, &inside, &status);
  // The point lies on the face x = 1, and 2 is the answer for the boundary.
  EXPECT_EQ(inside, 2);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ClipVolumeRange(volume).m_high.m_z, 1);
  const double coefficients[] = {2, 0, 0, -2};
  // Plane coefficients are scaled to a unit normal: dividing (2, 0, 0, -2) by the normal's length
  // 2 leaves -1 as the last one.
  EXPECT_EQ(BuildClipVolume(1, coefficients).m_planes[0][3], -1);
  const GPosition point = {0, 0, 5};
  const GUnitVector up = {0, 0, 1};
  // The last coefficient is minus the product of normal and point: -(1 * 5) = -5.
  EXPECT_EQ(BuildClipVolume(1, &point, &up).m_planes[0][3], -5);
  const GMatrix identity = {{1, 0, 0, 0, 1, 0, 0, 0, 1}};
  GClipVolume moved =
      identity * (volume * identity) * TranslateTransf(GVector{1, 0, 0}) + GVector{0, 1, 0} - GVector{0, 0, 1};
  moved *= identity;
  moved *= ScaleTransf(1);
  moved += GVector{1, 1, 1};
  moved -= GVector{1, 1, 1};
  // Of the whole chain only the shift by 1 in x shows in this coordinate; the identities, the unit
  // scale and the final pair of shifts cancel out.
  EXPECT_EQ(ClipVolumeRange(moved).m_low.m_x, 1);
  GClipVolume doubled = volume * 2.0 / 2.0;
  doubled *= 2.0;
  doubled /= 2.0;
  // A volume is scaled about its own centre, unlike a box, which is scaled about the origin. From
  // centre 0.5 the half width grows from 0.5 to 1, so the low side lands at -0.5.
  EXPECT_EQ(ClipVolumeRange(doubled * 2.0).m_low.m_y, -0.5);
}

TEST(SmokeTest, RightPrisms) {
  // The outline is closed: the fifth position repeats the first, and the count of 5 includes it.
  const GPosition square[5] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}};
  GPosition local[5];
  // The prism only points to this array, so the array must live as long as the prism and have room
  // for every position.
  GRtPrism prism = {ScaleTransf(1), local, 0, 0};
  long status = 2;
  BuildRtPrism(square, 5, GUnitVector{0, 0, 1}, 2, 1, prism, &status);
  EXPECT_EQ(status, 0);
  // The height is the difference of the two limits, 2 - 1.
  EXPECT_EQ(prism.m_height, 1);
  EXPECT_EQ(RtPrismRange(prism).m_high.m_z, 2);
  BuildRtPrism(ScaleTransf(1), square, 5, 3, prism, &status);
  EXPECT_EQ(status, 0);
  prism *= TranslateTransf(GVector{0, 0, 1});
  G4x4 doubling;
  Scale4x4(2, doubling, &status);
  prism *= doubling;
  // A height of 3 raised by 1 puts the top at 4, and doubling gives 8.
  EXPECT_EQ(RtPrismRange(prism).m_high.m_z, 8);
}

TEST(SmokeTest, BatchBoxTests) {
  const GBoreLine line = BuildBoreLine(GPosition{0, 0.5, 0.5}, BuildUnitVector(1, 0.001, 0), 10, -10, 0);
  GBox boxes[7];
  // Odd boxes reach y = 1 and even ones only 0.4. The line climbs from y = 0.5 to about 0.507
  // across the row, so it passes over the even boxes and hits 1, 3 and 5. Seven boxes also leave a
  // remainder for lanes of two or four.
  for (int i = 0; i < 7; ++i) boxes[i] = BuildBox(i, 0, 0, i + 1, i % 2 ? 1 : 0.4, 1);
  unsigned char hits[7];
  EXPECT_EQ(HitBoxes(line, boxes, 7, hits), 3u);
  EXPECT_EQ(hits[0] + hits[2] + hits[4] + hits[6], 0);
  EXPECT_EQ(hits[1] + hits[3] + hits[5], 3);
  GBox slab = BuildBox(0, 0, 0, 7, 1, 1);
  GClipVolume volume;
  ConvertGBoxToGClipVolume(&slab, &volume);
  EXPECT_EQ(HitBoxes(volume, boxes, 7, hits), 7u);
  GPosition square[5] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}};
  const GPtFence fence = {5, square, {0, 0, 1}, 1, 0};
  EXPECT_EQ(HitBoxes(fence, boxes, 7, hits), 2u);  // the second box touches the face x = 1
  EXPECT_EQ(hits[0] + hits[1], 2);
}

// Each batch mapping through the library's own lanes, against the single mapping of every element.
TEST(SmokeTest, BatchMappings) {
  const GTransf turn = RotateTransf(0.5, BuildUnitVector(1, 2, 2), GPosition{1, 0, -1}) * ScaleTransf(3);
  GPosition points[7];
  GUnitVector units[7];
  GBox boxes[7];
  GPosition2d points2d[7];
  GBox2d boxes2d[7];
  for (int i = 0; i < 7; ++i) {
    points[i] = {i - 3.0, 0.5 * i, 2.0 - i};
    units[i] = BuildUnitVector(1, i, -i);
    boxes[i] = BuildBox(points[i], GPosition{i + 1.0, i + 2.0, 3.0});
    points2d[i] = {points[i].m_x, points[i].m_y};
    boxes2d[i] = BuildBox2d(points2d[i], GPosition2d{i + 1.0, i + 2.0});
  }
  GPosition mappedPoints[7];
  MapPositions(points, 7, turn, mappedPoints);
  // Input and output are the same array, so each element must be read before its place is
  // overwritten.
  MapPositionsByInverse(mappedPoints, 7, turn, mappedPoints);
  GUnitVector mappedUnits[7];
  MapUnitVectors(units, 7, turn, mappedUnits);
  GBox mappedBoxes[7];
  MapBoxes(boxes, 7, turn, mappedBoxes);
  const GTransf2d turn2d = turn.Convert2d();
  GPosition2d mappedPoints2d[7];
  MapPositions(points2d, 7, turn2d, mappedPoints2d);
  GBox2d mappedBoxes2d[7];
  MapBoxes(boxes2d, 7, turn2d, mappedBoxes2d);
  for (int i = 0; i < 7; ++i) {
    GPosition p = points[i];
    p *= turn;
    // The reference goes through the same round trip instead of using points[i], which rounding
    // may miss. The comparisons are exact, so batch and single mapping must agree to the last bit.
    const GPosition back = p ^ turn;
    EXPECT_EQ(mappedPoints[i].m_x, back.m_x);
    EXPECT_EQ(mappedPoints[i].m_z, back.m_z);
    EXPECT_EQ(mappedUnits[i].m_y, (units[i] * turn).m_y);
    EXPECT_EQ(mappedBoxes[i].m_high.m_z, (boxes[i] * turn).m_high.m_z);
    EXPECT_EQ(mappedPoints2d[i].m_y, (points2d[i] * turn2d).m_y);
    EXPECT_EQ(mappedBoxes2d[i].m_low.m_x, (boxes2d[i] * turn2d).m_low.m_x);
  }
}

TEST(SmokeTest, BoxTree) {
  // Two rows of four unit boxes with gaps: indices 0 to 3 at y = 0 and 4 to 7 at y = 5.
  const GBox boxes[8] = {{{0, 0, 0}, {1, 1, 1}}, {{2, 0, 0}, {3, 1, 1}}, {{4, 0, 0}, {5, 1, 1}}, {{6, 0, 0}, {7, 1, 1}},
                         {{0, 5, 0}, {1, 6, 1}}, {{2, 5, 0}, {3, 6, 1}}, {{4, 5, 0}, {5, 6, 1}}, {{6, 5, 0}, {7, 6, 1}}};
  // The tree is built in memory the caller supplies, which must outlive every query and refit
  // below.
  std::vector<unsigned char> memory(BoxTreeBytes(8));
  GBoxTree tree;
  long status = 2;
  BuildBoxTree(boxes, 8, memory.data(), static_cast<unsigned long>(memory.size()), tree, &status);
  EXPECT_EQ(status, 0);
  const GBoreLine line = BuildBoreLine({-1, 0.5, 0.5}, {1, 0, 0}, 100, 0, 0.1);
  unsigned long hits[8] = {};
  EXPECT_EQ(QueryBoxTree(tree, line, hits, 8), 4u);
  EXPECT_EQ(hits[3], 3u);
  unsigned long index = 9;
  double entry = 0;
  EXPECT_EQ(PickBoxTree(tree, line, &index, &entry), 1);
  EXPECT_EQ(index, 0u);
  // The first box begins 1 unit ahead of the line's point, and the radius of 0.1 brings the entry
  // forward to 0.9.
  EXPECT_NEAR(entry, 0.9, 1e-12);
  // The query box fills the gap between x = 1 and 2 and only touches boxes 0, 1, 4 and 5, so
  // touching counts as a hit.
  EXPECT_EQ(QueryBoxTree(tree, GBox{{1, 0, 0}, {2, 6, 1}}, hits, 8), 4u);
  GBox slab = {{-1, -1, -1}, {3.5, 7, 2}};
  GClipVolume volume;
  ConvertGBoxToGClipVolume(&slab, &volume);
  EXPECT_EQ(QueryBoxTree(tree, volume, hits, 8), 4u);
  GPosition square[5] = {{-1, -1, 0}, {3.5, -1, 0}, {3.5, 7, 0}, {-1, 7, 0}, {-1, -1, 0}};
  const GPtFence fence = {5, square, {0, 0, 1}, 2, -1};
  EXPECT_EQ(QueryBoxTree(tree, fence, hits, 8), 4u);
  // The fence reaches to x = 3.5 and finds 0, 1, 4 and 5, so the third entry is 4.
  EXPECT_EQ(hits[2], 4u);
  RefitBoxTree(tree, boxes, &status);
  EXPECT_EQ(status, 0);
}

TEST(SmokeTest, HomogeneousMatrices) {
  const GUnitVector x = {1, 0, 0}, z = {0, 0, 1};
  const double identityValues[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  const G4x4 identity = Build4x4(identityValues);
  long status = 2;
  G4x4 scaling, turn, moved, mirror, frame;
  Scale4x4(2, 4, 8, scaling, &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(scaling.Inverse().m_matrix[10], 0.125);
  Rotate4x4(0.6, 0.8, z, GPosition{1, 2, 3}, turn, &status);
  EXPECT_EQ(status, 0);
  // A cosine and a sine of 1 break c * c + s * s = 1. The refused call must leave turn as it was,
  // because the product and the angle check below still use the earlier rotation.
  Rotate4x4(1, 1, z, turn, &status);  // the message is discarded
  EXPECT_EQ(status, 2);
  Translate4x4(GVector{1, 2, 3}, moved, &status);
  Reflect4x4(z, mirror, &status);
  Coordinate4x4(GPosition{0, 0, 0}, x, z, frame, &status);
  EXPECT_EQ(status, 0);
  G4x4 product = turn * scaling * moved;
  product *= RotateTransf(0.5, z);
  G4x4 inverse;
  Inverse(product, inverse, &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ((inverse * product).IsEqual(identity), 1);
  G4x4 zero = {};
  Inverse(zero, inverse, &status);  // singular: the message is discarded
  EXPECT_EQ(status, 2);
  EXPECT_EQ(mirror.HasReflection(), 1);
  EXPECT_EQ(scaling.IsValid(), 1);
  EXPECT_EQ(scaling.HasRotation(), 1);  // three scale factors do not decompose
  GTransf t = {};
  t = frame;
  EXPECT_EQ(t.m_hasRotation, 1);
  G4x4 tripled;
  tripled = ScaleTransf(3);
  EXPECT_EQ(ConvertG4x4ToGTransf(tripled * identity, t), 0);
  EXPECT_EQ(t.m_scaling, 3);
  double angleX = 1, angleY = 1, angleZ = 0;
  EXPECT_EQ(GetRotationAngles(turn, &angleX, &angleY, &angleZ), 0);
  // The angle whose cosine is 0.6 and whose sine is 0.8.
  EXPECT_NEAR(angleZ, 0.9272952180016123, 1e-15);
}

TEST(SmokeTest, PointFencesAndFrustums) {
  const GPosition square[5] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}};
  const GUnitVector z = {0, 0, 1};
  GPosition array[5];
  GPtFence fence = {0, array, {}, 0, 0};
  long status = 2;
  BuildPtFence(5, square, z, 1, 0, fence, &status);
  EXPECT_EQ(status, 0);
  // After this refusal the fence must still hold the five positions of the first call, as the
  // tests below work on it.
  BuildPtFence(3, square, z, 1, 0, fence, &status);  // refused: the message is discarded
  EXPECT_EQ(status, 2);
  // Five closed positions make four sides, and the two end planes bring the number to six; both
  // arrays need that many elements.
  GPosition planePoints[6];
  GUnitVector planeNormals[6];
  fence.FindPlanes(planePoints, planeNormals);
  EXPECT_EQ(planeNormals[2].m_x, -1);
  int inside = 0;
  IsPtInPtFence(fence, planePoints, planeNormals, GPosition{0.5, 0.5, 0.5}, &inside, &status);
  EXPECT_EQ(inside, 1);
  EXPECT_EQ(fence && BuildBox(0.5, 0.5, 0.5, 2, 2, 2), 1);
  EXPECT_EQ(PtFenceRange(fence).m_high.m_z, 1);
  GPosition frustumArray[5];
  GPtFrustum frustum = {{0, frustumArray, {}, 0, 0}, {}};
  BuildPtFrustum(fence, GPosition{0.5, 0.5, -1}, frustum, &status);
  EXPECT_EQ(status, 0);
  // Seen from the eye at z = -1, the outline at z = 0 is 1 away and the front at z = 1 is 2 away,
  // so the half width doubles from 0.5 to 1 around x = 0.5.
  EXPECT_NEAR(PtFrustumRange(frustum).m_high.m_x, 1.5, 1e-15);
  fence *= ScaleTransf(2);
  // Scaling the fence writes through its pointer into the caller's array. The frustum has an array
  // of its own and is not affected.
  EXPECT_EQ(array[2].m_y, 2);
  G4x4 stretch;
  Scale4x4(1, 2, 1, stretch, &status);
  fence *= stretch;  // no similarity: refused, the positions stay
  EXPECT_EQ(array[2].m_y, 2);
  frustum *= ScaleTransf(3);
  frustum *= stretch;
  EXPECT_EQ(frustum.m_eyePoint.m_z, -3);
}

TEST(SmokeTest, BoreLinesUnder4x4MatricesAndBoreCones) {
  G4x4 doubling, perspective;
  long status = 2;
  Scale4x4(2, doubling, &status);
  const GBoreLine line = BuildBoreLine(GPosition{0, 0, 0}, BuildUnitVector(0, 1, 0), 2, -2, 0.5);
  EXPECT_EQ((doubling * line).m_front, 4);
  EXPECT_EQ((line * doubling).m_radius, 1);
  perspective = doubling;
  // With row vectors, element 3 makes the divisor depend on x. The line lies at x = 0, so its
  // front still maps to 4, while points off the axis with positive x get a smaller divisor and are
  // spread out, which enlarges the radius beyond 1.
  perspective.m_matrix[3] = -0.5;
  GBoreLine mapped = line;
  mapped *= perspective;
  EXPECT_EQ(mapped.m_front, 4);
  EXPECT_GT(mapped.m_radius, 1);
  GBoreCone cone;
  BuildBoreCone(BuildBoreLine(GPosition{0, 0, 0}, BuildUnitVector(1, 0, 0), 2, 1, 0.5), GPosition{-1, 0, 0}, cone,
                &status);
  EXPECT_EQ(status, 0);
  // The radius belongs to the line's point, 1 away from the eye. At the front limit the distance
  // is 3, so the radius grows to 0.5 * 3 = 1.5.
  EXPECT_NEAR(BoreConeRange(cone).m_high.m_y, 1.5, 1e-15);
  cone *= ScaleTransf(2);
  cone *= perspective;  // no similarity: refused
  EXPECT_EQ(cone.m_eyePoint.m_x, -2);
  cone *= doubling;
  // Two doublings took effect, 0.5 * 2 * 2; the refused mapping between them added nothing.
  EXPECT_EQ(cone.m_boreLine.m_radius, 2);
}

TEST(SmokeTest, RegistrySwitches) {
#if !defined(_WIN32)
  // A store of the test's own, which the switches read on their first question.
  std::string store = testing::TempDir() + "quenril-smoke-XXXXXX";
  // mkstemp replaces the X characters in the string itself, so store names the created file from
  // here on.
  const int fd = mkstemp(&store[0]);
  ASSERT_GE(fd, 0);
  close(fd);
  std::ofstream(store) << "Windows Registry Editor Version 5.00\n\n"
                          "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Veltraco\\Plexa\\Core\\Debug]\n"
                          "\"MathValidateLevel\"=dword:0000012c\n"
                          "\"ValidateMathEnabled\"=dword:00000101\n";
  // Must come before the first switch is asked, since that is when the store is read.
  setenv("QUENRIL_REGISTRY_FILE", store.c_str(), 1);
  // Only the low byte of a stored value counts: 0x12c is 300, and 300 - 256 = 44. In the same way
  // 0x101 reads as 1 below.
  EXPECT_EQ(CheckRegistryForMathValidateLevel(), 44);
  EXPECT_EQ(CheckRegistryValidateCoreMath(), 1);
  ResetRegistryValidationMathFlag();
  EXPECT_EQ(CheckRegistryValidateCoreMath(), 1);
  // The store has no entry for this switch or the next two, so their defaults answer: 0, 1 and 0.
  EXPECT_EQ(CheckRegistryBoundarySelfXO(), 0);
  EXPECT_EQ(CheckRegistryForGeom3dBoundary(), 1);
  EXPECT_EQ(CheckRegistryValidateAllGTSrfBnd(), 0);
  char name[] = "SmokeEntry";
  // For a missing entry the caller's second argument is returned.
  EXPECT_EQ(CheckDebugRegEntryCoreMath(name, 3), 3);
  std::remove(store.c_str());
#endif
  // Whatever the machine's registry holds, a level that is set is the answer.
  SetMathValidateLevel(5);
  EXPECT_EQ(CheckRegistryForMathValidateLevel(), 5);
  ResetRegistryValidationMathFlag();
}

TEST(SmokeTest, PlanePositionsVectorsAndUnitVectors) {
  GPosition2d p = {1, 2};
  p += GVector2d{2, 2};
  EXPECT_EQ(p[1], 4);
  EXPECT_EQ(GDistance(GPosition2d{0, 0}, p), 5);
  EXPECT_EQ((GVector2d{2, 3} % GVector2d{4, 5}), 23);
  // Between plane vectors * is the cross product, 1 * 1 - 0 * 0, while % above is the dot product,
  // 8 + 15.
  EXPECT_EQ((GVector2d{1, 0} * GVector2d{0, 1}), 1);
  EXPECT_EQ((GVector2d{1, 0} / 0.0).m_y, -1e30);
  EXPECT_EQ(GiveAngle(GVector2d{-1, 0}, GVector2d{1, 0}), 3.141592653589793);
  EXPECT_EQ(BuildUnitVector2d(3, 4).m_x, 0.6000000000000001);
  // Starts at 0 because a failure is expected here.
  long status = 0;
  EXPECT_EQ(BuildUnitVector2d(0, 0, 0, &status).m_x, 0);  // the null message is discarded
  EXPECT_EQ(status, 2);
  EXPECT_EQ(GetPerpVector2d(GUnitVector2d{1, 0}).m_y, 1);
  GPosition lifted;
  lifted.Convert3d(p);
  EXPECT_EQ(lifted.m_z, 0);
  EXPECT_EQ((GUnitVector{0, 0, 1}).Convert2d().m_x, 0);
}

TEST(SmokeTest, PlaneMatricesAndTransformations) {
  const GMatrix2d turn = Rotation2d(0.6, 0.8);
  EXPECT_EQ(GetDeterminant(Reflection2d(GUnitVector2d{1, 0})), -1);
  EXPECT_EQ((turn * turn.Transpose()).IsIdentity(), 1);
  // With a last argument of 1 the vectors become columns, so the second element is the 3 of the
  // second vector.
  EXPECT_EQ(BuildMatrix2d(GVector2d{1, 2}, GVector2d{3, 4}, 1).m_matrix[1], 3);
  GMatrix2d stepped;
  long status = 2;
  MakeOrthogonal(GMatrix2d{{2, 0, 0, 2}}, stepped, &status);
  EXPECT_EQ(stepped.m_matrix[0], -1);
  EXPECT_EQ(status, 0);
  const GTransf2d t = RotateTransf2d(0.5, GPosition2d{1, 0}) * ScaleTransf2d(2) * TranslateTransf2d(GVector2d{0, 4});
  EXPECT_EQ((t * t.Inverse()).IsIdentity(), 1);
  EXPECT_NEAR(((GPosition2d{1, 2} ^ t) * t).m_y, 2, 1e-14);
  // Angles are reported without a sign: a quarter turn backwards comes out as three quarters
  // forwards, 3 * pi / 2.
  EXPECT_EQ(GiveRotAngle(RotateTransf2d(-1.5707963267948966), &status), 4.71238898038469);
  // The axes x and -y form a left-handed frame, which no rotation alone can reach.
  EXPECT_EQ(CoordinateTransf2d(GPosition2d{0, 0}, GUnitVector2d{1, 0}, GUnitVector2d{0, -1}).m_hasReflection, 1);
  G4x4 g;
  g = RotateTransf(0.5, BuildUnitVector(0, 0, 1));
  GTransf2d planar = {};
  EXPECT_EQ(ConvertG4x4ToGTransf2d(g, planar), 0);
  EXPECT_EQ(planar.m_hasRotation, 1);
  GTransf t3;
  t3.Convert3d(t);
  EXPECT_EQ(t3.Convert2d().IsEqual(t), 1);
}

TEST(SmokeTest, PlaneBoxes) {
  GPosition2d points[] = {{3, 4}, {1, 2}};
  const GBox2d box = BuildBox2d(2, points);
  EXPECT_EQ(box[0].m_x, 1);
  EXPECT_EQ(BuildBox2d(0, points).IsNull(), 1);
  EXPECT_EQ((box | BuildBox2d(9.0, 9.0)).m_high.m_y, 9);
  EXPECT_EQ((box & BuildBox2d(0.0, 0.0, 2.0, 3.0)).m_high.m_y, 3);
  EXPECT_EQ((box >> GPosition2d{3, 3}), 1);
  EXPECT_EQ((box * -1.0).m_low.m_x, -3);
  EXPECT_EQ((box / 0.0).m_high.m_x, 1e30);
  EXPECT_EQ((BuildBox2d(0, points) * RotateTransf2d(0.5)).IsNull(), 1);
  // A quarter turn takes (x, y) to (-y, x), so the highest y, 4, becomes the lowest x, -4.
  EXPECT_EQ((box * Rotation2d(1.5707963267948966)).m_low.m_x, -4);
  GBox box3;
  box3.Convert3d(box);
  EXPECT_EQ(box3.Convert2d().IsEqual(box), 1);
}

// The flags of the assertions; their messages go to the discarding sink.
TEST(SmokeTest, ValidityAssertions) {
  // Neither 0 nor 1, so the first check shows that the flag was written.
  int valid = 7;
  Gassert_valid(GPosition{1, 2, 3}, &valid);
  EXPECT_EQ(valid, 1);
  // The component is not zero, but its square, 1e-600, underflows to 0 in a double.
  Gassert_valid(GVector{0, 1e-300, 0}, &valid);
  EXPECT_EQ(valid, 0);
  Gassert_valid(GBox{{0, 0, 0}, {1, 1, 1}}, &valid);
  EXPECT_EQ(valid, 1);
  const GMatrix identity = {{1, 0, 0, 0, 1, 0, 0, 0, 1}};
  Gassert_valid(identity, &valid);
  EXPECT_EQ(valid, 1);
  Gassert_valid(GTransf{identity, {0, 0, 0}, 0.0, 0, 0, 0}, &valid);
  EXPECT_EQ(valid, 0);
  GPosition square[5] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}};
  const GPtFence fence = {5, square, {0, 0, 1}, 1, -1};
  // From here on no flag is passed, so these calls only show that each overload links and returns.
  Gassert_valid(GUnitVector{0, 0, 0});
  Gassert_valid(G4x4{{1, 0, 0, 1, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}});
  Gassert_valid(GBoreCone{{{0, 0, 0}, {0, 0, 1}, 1, -1, 0.5}, {0, 0, 0}});
  Gassert_valid(GPtFrustum{fence, {0, 0, 5}});
  Gassert_valid(GRtPrism{{identity, {0, 0, 0}, 1, 0, 0, 0}, square, 5, 1});
  Gassert_valid(GClipVolume{});
  Gassert_valid(GBox2d{{0, 0}, {1, 1}});
  Gassert_valid(GTransf2d{{{1, 0, 0, 1}}, {0, 0}, 1, 0, 0, 0});
}

// A value written, then read back from its numbers; the fence's count limit.
TEST(SmokeTest, TextPersistence) {
  std::FILE* stream = std::tmpfile();
  ASSERT_NE(stream, nullptr);
  long status = 7;
  GPrint_to_File(stream, GBox{{0, 0, 0}, {1, 2, 3}}, &status);
  EXPECT_EQ(status, 0);
  // Remembers where the printed box ends and the hand-written numbers begin.
  const long numbers = std::ftell(stream);
  std::fputs("4 5 6 7 8 9 101", stream);
  // C requires a repositioning between writing to a stream and reading from it.
  std::rewind(stream);
  char header[8] = {};
  ASSERT_NE(std::fgets(header, sizeof header, stream), nullptr);
  EXPECT_STREQ(header, "GBox:\n");
  std::fseek(stream, numbers, SEEK_SET);
  GBox box = {};
  GRead_from_File(stream, box, &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(box.m_high.m_z, 9);
  GPosition points[100];
  GPtFence fence = {0, points, {0, 0, 1}, 1, -1};
  // The box consumed six numbers, so the fence starts at 101, more positions than the array holds.
  GRead_from_File(stream, fence, &status);
  EXPECT_EQ(status, 1);
  // The refused count is still stored, so after a failed read m_numPoints must not be used to walk
  // the array.
  EXPECT_EQ(fence.m_numPoints, 101u);
  std::fclose(stream);
}

}  // namespace
