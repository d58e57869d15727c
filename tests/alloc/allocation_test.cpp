// Proves that the kernel's operations allocate nothing: each is called, with ordinary and with failing input, while
// every heap allocation of the process is counted.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <new>
#include <string>
#include <vector>
#if !defined(_WIN32)
#  include <unistd.h>

#  include <fstream>
#  include <string>
#endif

#include "Quenril.h"
#include "alloc/allocation_counter.h"
#include "support/canonical_values.h"
#include "support/recording_sink.h"
#include "volume/scratch.h"

namespace {

// Every call keeps its result alive through this, so that the compiler cannot drop it.
volatile double g_sink;
void Keep(double value) { g_sink = value; }
template <class T>
void KeepXyz(const T& v) {
  Keep(v.m_x + v.m_y + v.m_z);
}
template <class T>
void KeepXy(const T& v) {
  Keep(v.m_x + v.m_y);
}

struct Operation {
  const char* family;
  std::function<void()> call;  // made before counting starts; calling a std::function allocates nothing
};

const GUnitVector kZ = {0, 0, 1};
const GPosition kP = {1, 2, 3};
const GVector kV = {3, -1, 2};
const G4x4 kSingular4x4 = {};
const GTransf kTurn = RotateTransf(0.5, BuildUnitVector(1, 2, 3), GPosition{1, 0, 0});

// A closed polygon of `corners` positions on the unit circle about the z axis, the first repeated after them:
// corners + 1 positions in out.
void Polygon(int corners, GPosition* out) {
  for (int i = 0; i < corners; ++i) {
    const double a = 2 * canon::kPi * i / corners;
    out[i] = {std::cos(a), std::sin(a), 0};
  }
  out[corners] = out[0];
}

// A fence along z from depth -1 to 1 over `positions` positions of a polygon, built into array.
GPtFence PolygonFence(unsigned long positions, GPosition* array) {
  Polygon(static_cast<int>(positions) - 1, array);
  GPtFence fence = {0, array, {}, 0, 0};
  long status;
  BuildPtFence(positions, array, kZ, 1, -1, fence, &status);
  return fence;
}

// The largest fences that keep their scratch in the call: 7 planes in the box test, 200 points in the ranges, 64
// planes in the box tree's query.
constexpr unsigned long kLocalBoxTestPositions = 6;
constexpr unsigned long kLocalRangePositions = 100;
constexpr unsigned long kTreeLocalFencePositions = 63;

// Boxes for the box tree, with the tree's memory, made before anything is counted.
constexpr unsigned long kTreeBoxes = 300;
struct TreeScene {
  GBox boxes[kTreeBoxes];
  unsigned long bytes;
  std::vector<unsigned char> memory;
};
TreeScene& TheTreeScene() {
  static TreeScene scene = [] {
    TreeScene s;
    for (unsigned long i = 0; i < kTreeBoxes; ++i) {
      const double x = static_cast<double>(i % 17) - 8, y = static_cast<double>(i / 17) - 8;
      s.boxes[i] = i % 23 == 0 ? canon::kNullBox : BuildBox(x, y, -1, x + 0.5, y + 0.5, 1);
    }
    s.bytes = BoxTreeBytes(kTreeBoxes);
    s.memory.resize(s.bytes);
    return s;
  }();
  return scene;
}
const bool kTreeSceneMade = (TheTreeScene(), true);

// The stream of the text writers and readers, made before anything is counted, and its buffer with it (stdio
// allocates a stream's buffer at its first use): the buffering belongs to the stream, not to a call. What a call is
// counted for is the kernel's own heap use and whatever stdio takes per call, which for these short lines is nothing.
std::FILE* PreparedStream() {
  std::FILE* stream = std::tmpfile();
  if (stream != nullptr) {
    std::fputs("0\n", stream);
    std::rewind(stream);
    Keep(std::fgetc(stream));
    std::rewind(stream);
  }
  return stream;
}
std::FILE* const g_text = PreparedStream();

std::vector<Operation> Operations() {
  std::vector<Operation> ops;
  // Settings, with refused values too.
  ops.push_back({"settings", [] {
                   long status;
                   SetDistanceTolerance(GetDistanceTolerance(), &status);
                   SetDistanceTolerance(1.0, &status);
                   SetRelativeTolerance(1.0, &status);
                   SetFitTolerance(0.0, &status);
                   SetValidLevel(GetValidLevel());
                   SetValidate(GetValidate());
                   SetValidationFlag(3);
                   ResetValidationFlag(3);
                   Keep(CheckValidationFlag(200) + GetPosDblAlgn() + GetFitTolerance() + GetRelativeTolerance());
                   InitAllValidationFlags();
                   double rounded;
                   char text[8];
                   IMRoundValue(2.345, 2, &rounded, sizeof text, text);
                   IMRoundValue(123456789.0, 150, &rounded, sizeof text, text);
                   Keep(rounded);
                 }});
  ops.push_back({"positions", [] {
                   GPosition p = kP;
                   Keep(p[7]);
                   p *= canon::kDistinctMatrix;
                   p *= kTurn;
                   p *= canon::kIdentity4x4;
                   p *= kSingular4x4;
                   KeepXyz(p * canon::kIdentity4x4);
                   KeepXyz(kSingular4x4 * p);
                   KeepXyz(Interpolate(0.5, p, kP));
                   Keep(p.IsEqual(kP) + p.IsNull());
                 }});
  ops.push_back({"vectors", [] {
                   GVector v = kV;
                   Keep(v[9]);
                   v *= canon::kDistinctMatrix;
                   v *= kTurn;
                   v *= kSingular4x4;
                   v /= 0.0;
                   KeepXyz(v / 3.0);
                   KeepXyz(v * canon::kIdentity4x4);
                   KeepXyz(canon::kIdentity4x4 * v);
                   KeepXyz(kV * kTurn);
                   Keep(v.IsNull() + v.IsNull(0.5) + v.IsEqual(kV) + v.IsColinear(kV) + v.IsOrthogonal(GVector{}));
                   Keep(GiveAngle(v, kV));
                 }});
  ops.push_back({"unit vectors", [] {
                   long status;
                   GUnitVector u = BuildUnitVector(3, 0, 4);
                   KeepXyz(BuildUnitVector(0, 0, 0));
                   KeepXyz(BuildUnitVector(0, 0, 1e-3, 1e-2, &status));
                   KeepXyz(BuildUnitVector(kP, GPosition{4, 6, 8}));
                   KeepXyz(GetPerpVector(u));
                   Keep(u[5]);
                   u *= canon::kDistinctMatrix;
                   u *= kTurn;
                   u *= canon::kIdentity4x4;
                   u += kV;
                   u -= kV;
                   KeepXyz(u * canon::kDistinctMatrix);
                   KeepXyz(canon::kDistinctMatrix * u);
                   KeepXyz(u * kTurn);
                   KeepXyz(u * kSingular4x4);
                   KeepXyz(canon::kIdentity4x4 * u);
                   KeepXyz(GVector(u));
                   Keep(u.IsNull() + u.IsEqual(kV) + u.IsColinear(kV) + u.IsOrthogonal(kV));
                   GVector b = kV;
                   ModifyOrthoVector(GVector(kZ), b);
                   ModifyOrthoVector(GVector{}, u);
                   KeepXyz(b);
                 }});
  ops.push_back({"matrices", [] {
                   long status;
                   GMatrix m = canon::kDistinctMatrix;
                   KeepXyz(m[4]);
                   m *= canon::kQuarterTurnZ;
                   const GMatrix t = m.Transpose() * BuildMatrix(kV, kV, kV, 1) * BuildMatrix(kZ, kZ, kZ, 0);
                   Keep(GetDeterminant(t) + t.IsEqual(m) + t.IsIdentity() + t.IsNull() + t.IsEuclidean());
                   double deviation, dot;
                   CheckOrthogonal(t, &deviation, &dot);
                   GMatrix out;
                   MakeOrthogonal(t, out, &status);
                   MakeOrthogonalIt(t, out, &status);
                   MakeOrthogonalIt(canon::kQuarterTurnZ, out, &status);
                   const GMatrix r = Rotation(0.5, kZ) * Rotation(2.0, 0.0, kZ) * Reflection(kZ);
                   Keep(deviation + dot + out.m_matrix[0] + r.m_matrix[0]);
                 }});
  ops.push_back({"transformations", [] {
                   long status;
                   GTransf t = kTurn * RotateTransf(-0.5, kZ) * ScaleTransf(2) * ScaleTransf(0.5, kP) *
                               TranslateTransf(kV) * RotateTransf(0.5, kZ, kP) * RotateTransf(0.6, 0.8, kZ) *
                               RotateTransf(0.6, 0.8, kZ, kP) * ReflectTransf(kZ) * ReflectTransf(kZ, kP) *
                               BuildTransf(canon::kIdentityMatrix, kV, 1, 1, 0, 1);
                   t *= kTurn;
                   const GTransf inverse = ScaleTransf(0).Inverse();
                   Keep(t.IsEqual(inverse) + t.IsIdentity() + t.IsNull() + t.IsInvertible());
                   double x, y, z;
                   GPosition position;
                   Keep(static_cast<double>(GetRotAngles(t, &x, &y, &z, position)) + x + y + z);
                   KeepXyz(kP ^ t);
                   KeepXyz(kV ^ t);
                   KeepXyz(kZ ^ t);
                   GTransf frame = CoordinateTransf(kP, kZ) * CoordinateTransf(kP, GUnitVector{1, 0, 0}, kZ);
                   OldToNewTransf(kP, GUnitVector{1, 0, 0}, GUnitVector{0, 1, 0}, kP, GUnitVector{0, 1, 0},
                                  GUnitVector{1, 0, 0}, frame, &status);
                   OldToNewTransf(kP, GUnitVector{2, 0, 0}, kZ, kP, kZ, kZ, frame, &status);
                   GUnitVector normal;
                   GVector translation;
                   Keep(static_cast<double>(GetMirrorPlaneNormal(ReflectTransf(kZ), normal, translation)));
                   int healed;
                   GTransfHealer(t, frame, &healed, &status);
                   Keep(frame.m_scaling + healed);
                 }});
  ops.push_back({"4x4 matrices", [] {
                   long status;
                   G4x4 m;
                   m = kTurn;
                   m *= canon::kIdentity4x4;
                   m *= kTurn;
                   const double values[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 1, 2, 3, 1};
                   G4x4 built = Build4x4(values) * kTurn * (kTurn * m);
                   Scale4x4(2, built, &status);
                   Scale4x4(2, kP, built, &status);
                   Scale4x4(1, 2, 3, built, &status);
                   Scale4x4(1, 2, 3, kP, built, &status);
                   Translate4x4(kV, built, &status);
                   Rotate4x4(0.5, kZ, built, &status);
                   Rotate4x4(0.5, kZ, kP, built, &status);
                   Rotate4x4(0.6, 0.8, kZ, built, &status);
                   Rotate4x4(1, 1, kZ, kP, built, &status);
                   Reflect4x4(kZ, built, &status);
                   Reflect4x4(kZ, kP, built, &status);
                   Coordinate4x4(kP, kZ, GUnitVector{1, 0, 0}, built, &status);
                   Coordinate4x4(kP, kZ, kZ, built, &status);
                   G4x4 singular = kSingular4x4;
                   const G4x4 inverse = m.Inverse() * singular.Inverse();
                   Inverse(singular, built, &status);
                   Keep(inverse.IsEqual(m) + inverse.IsInvertible() + inverse.IsValid() + inverse.HasReflection() +
                        inverse.HasRotation() + built.m_matrix[0]);
                   GTransf t;
                   Keep(static_cast<double>(ConvertG4x4ToGTransf(m, t)));
                   t = m;
                   t = kSingular4x4;
                   double x, y, z;
                   Keep(static_cast<double>(GetRotationAngles(m, &x, &y, &z)) + x + y + z + t.m_scaling);
                 }});
  ops.push_back({"boxes", [] {
                   GPosition points[3] = {kP, {4, 5, 6}, {-1, 0, 2}};
                   GBox box = BuildBox(3, points) | BuildBox(kP, GPosition{0, 0, 0}) | BuildBox(kP) |
                              BuildBox(0, 0, 0, 1, 1, 1) | BuildBox(0, points);
                   GBox other = BuildBox(2, 2, 2, 3, 3, 3);
                   Keep(box.IsNull() + box.IsEqual(other) + box.IsIntersectTol(other, 0.1) + box.Distance(other));
                   GPosition corners[8];
                   box.GiveCorners(corners);
                   KeepXyz(box[0]);
                   KeepXyz(box[5]);
                   Keep((box >> kP) + (box >> other) + (kP << box) + (box << other));
                   box &= other;
                   box |= other;
                   box = (box & canon::kNullBox) | box;
                   box *= 2.0;
                   box /= 0.0;
                   box = other * 3.0 * canon::kDistinctMatrix;
                   box = 0.5 * box / 2.0;
                   box = canon::kDistinctMatrix * box * kTurn;
                   box = kTurn * box * canon::kIdentity4x4;
                   box = canon::kIdentity4x4 * (canon::kNullBox * kTurn);
                   box *= canon::kQuarterTurnZ;
                   box *= kTurn;
                   box *= canon::kIdentity4x4;
                   box += kV;
                   box -= kV;
                   Keep(box.ClipWPlane(1, 2, 3, -4) + other.ClipWPlane(0, 0, 0, 1) + box.m_low.m_x);
                 }});
  ops.push_back({"bore lines", [] {
                   GBoreLine line = BuildBoreLine(kP, kZ, 10, -10, 0.5);
                   const GBoreLine infinite = BuildBoreLine(kP, kZ);
                   KeepXyz(line.Evaluate(2.0));
                   Keep(line.Evaluate(kP) + (line >> kP) + (line >> 3.0) + line.IsEqual(infinite) + line.IsNull() +
                        line.IsInfinite());
                   const GBox box = BuildBox(0, 0, 0, 5, 5, 5);
                   Keep((line && box) + (line && canon::kNullBox));
                   line = (line & box) * 2.0 / 0.0;
                   line *= 0.0;
                   line /= -1.0;
                   line = line * canon::kDistinctMatrix * kTurn + kV - kV;
                   line = canon::kDistinctMatrix * line;
                   line *= canon::kQuarterTurnZ;
                   line *= kTurn;
                   line += kV;
                   line -= kV;
                   line.MakeInfinite();
                   KeepXyz(BoreLineRange(line).m_low);
                   Keep(line.ClipWPlane(1, 0, 0, 2) + line.ClipWPlane(0, 0, 0, 0) + line.m_front);
                 }});
  ops.push_back({"point fences and frustums", [] {
                   long status;
                   int inside;
                   GPosition polygon[kLocalRangePositions];
                   GPtFence fence = PolygonFence(kLocalBoxTestPositions, polygon);
                   GPosition planePoints[kLocalBoxTestPositions + 1];
                   GUnitVector planeNormals[kLocalBoxTestPositions + 1];
                   fence.FindPlanes(planePoints, planeNormals);
                   IsPtInPtFence(fence, planePoints, planeNormals, GPosition{0, 0, 0}, &inside, &status);
                   Keep(inside + (fence && BuildBox(0, 0, 0, 2, 2, 2)) + (fence && canon::kNullBox));
                   fence *= kTurn;
                   fence *= canon::kIdentity4x4;
                   fence *= kSingular4x4;
                   GPtFence refused = fence;
                   BuildPtFence(3, polygon, kZ, 1, 0, refused, &status);
                   BuildPtFence(5, polygon, kZ, 0, 1, refused, &status);
                   BuildPtFence(5, nullptr, kZ, 1, 0, refused, &status);
                   const GPtFence lost = {5, nullptr, kZ, 1, 0};
                   Keep((lost && canon::kUnitBox) + PtFenceRange(lost).m_low.m_x +
                        PtFenceRange(GPtFence{0, nullptr, kZ, 1, 0}).m_low.m_x);
                   fence = PolygonFence(kLocalRangePositions, polygon);
                   KeepXyz(PtFenceRange(fence).m_high);
                   GPtFrustum frustum = {fence, {0, 0, -5}};
                   BuildPtFrustum(fence, GPosition{0, 0, -5}, frustum, &status);
                   frustum *= kTurn;
                   frustum *= canon::kIdentity4x4;
                   frustum *= kSingular4x4;
                   KeepXyz(PtFrustumRange(frustum).m_high);
                   frustum.m_eyePoint = polygon[0];
                   KeepXyz(PtFrustumRange(frustum).m_high);
                 }});
  ops.push_back({"bore lines under 4x4 matrices, bore cones", [] {
                   long status;
                   G4x4 perspective = canon::kIdentity4x4;
                   perspective.m_matrix[3] = 0.01;
                   GBoreLine line = BuildBoreLine(kP, kZ, 10, -10, 0.5);
                   line = canon::kIdentity4x4 * line * canon::kIdentity4x4;
                   line = perspective * line * perspective;
                   line *= perspective;
                   line *= canon::kIdentity4x4;
                   line = BuildBoreLine(kP, kZ, 10, 5, -1) * perspective;
                   GBoreCone cone;
                   BuildBoreCone(line, GPosition{0, 0, -20}, cone, &status);
                   cone *= kTurn;
                   cone *= canon::kIdentity4x4;
                   cone *= kSingular4x4;
                   KeepXyz(BoreConeRange(cone).m_low);
                 }});
  // The plane, with failing input too.
  ops.push_back({"2D vectors", [] {
                   long status;
                   const GTransf2d turn = RotateTransf2d(0.5, GPosition2d{1, 0});
                   const GMatrix2d m = {{2, 3, 5, 7}};
                   GPosition2d p = {1, 2};
                   Keep(p[7]);
                   p *= canon::kIdentity4x4;
                   p *= kSingular4x4;
                   p *= m;
                   p *= turn;
                   p += GVector2d{1, 1};
                   p -= GVector2d{1, 1};
                   KeepXy(p * canon::kDistinct4x4 + GVector2d{1, 0} - GVector2d{0, 1});
                   KeepXy(kSingular4x4 * p);
                   KeepXy(GVector2d{1, 0} + m * p * m * turn);
                   Keep(GDistance(p, Interpolate(0.5, p, GPosition2d{})) + p.IsEqual(p) + p.IsNull());
                   GVector2d v = {3, -1};
                   Keep(v[9] + (v % v) + (p % v) + (v % p) + (v * v));
                   v += GVector2d{1, 1};
                   v -= GVector2d{1, 1};
                   v *= 2.0;
                   v *= m;
                   v *= turn;
                   v /= 0.0;
                   KeepXy(v / 3.0 * m);
                   KeepXy(m * v * turn);
                   Keep(v.GetLength() + v.IsNull() + v.IsNull(0.5) + v.IsEqual(v) + v.IsColinear(GVector2d{}) +
                        v.IsOrthogonal(v) + GiveAngle(GVector2d{-1, 0}, GVector2d{1, 0}) + GiveAngle(v, GVector2d{}));
                   GUnitVector2d u = BuildUnitVector2d(3, 4);
                   KeepXy(BuildUnitVector2d(0, 0));
                   KeepXy(BuildUnitVector2d(0, 0, 0, &status));
                   KeepXy(BuildUnitVector2d(p, GPosition2d{4, 6}));
                   KeepXy(GetPerpVector2d(u));
                   Keep(u[5]);
                   u *= m;
                   u *= turn;
                   u += GVector2d{1, 0};
                   u -= GVector2d{1, 0};
                   KeepXy(u * m);
                   KeepXy(m * u);
                   KeepXy(u * turn);
                   KeepXy(GPosition{1, 2, 3}.Convert2d());
                   KeepXy(GVector{1, 2, 3}.Convert2d());
                   KeepXy(GUnitVector{0, 0, 1}.Convert2d());
                   GPosition p3;
                   GVector v3;
                   GUnitVector u3;
                   p3.Convert3d(p);
                   v3.Convert3d(v);
                   u3.Convert3d(u);
                   KeepXyz(p3);
                   KeepXyz(v3);
                   KeepXyz(u3);
                 }});
  ops.push_back({"2x2 matrices", [] {
                   long status;
                   GMatrix2d m = {{2, 3, 5, 7}};
                   KeepXy(m[4]);
                   m *= Rotation2d(0.5);
                   const GMatrix2d t = m.Transpose() * BuildMatrix2d(GVector2d{1, 2}, GVector2d{3, 4}, 1) *
                                       BuildMatrix2d(GUnitVector2d{1, 0}, GUnitVector2d{0, 1}, 0);
                   Keep(GetDeterminant(t) + t.IsEqual(m) + t.IsIdentity() + t.IsNull() + t.IsEuclidean());
                   GMatrix2d out;
                   MakeOrthogonal(t, out, &status);
                   const GMatrix2d r = Rotation2d(0.0, 0.0) * Rotation2d(2.0, 0.0) * Reflection2d(GUnitVector2d{});
                   Keep(out.m_matrix[0] + r.m_matrix[0]);
                 }});
  ops.push_back({"2D transformations", [] {
                   long status = 0;
                   const GPosition2d p = {1, 2};
                   const GUnitVector2d x = {1, 0};
                   GTransf2d t = RotateTransf2d(0.5) * RotateTransf2d(0.5, p) * RotateTransf2d(0.6, 0.8) *
                                 RotateTransf2d(3.0, 4.0, p) * ScaleTransf2d(2) * ScaleTransf2d(0.5, p) *
                                 TranslateTransf2d(GVector2d{1, 1}) * ReflectTransf2d(x) * ReflectTransf2d(x, p) *
                                 BuildTransf2d(Rotation2d(0.1), GVector2d{}, 1, 1, 0, 1) * CoordinateTransf2d(p, x, x);
                   t *= RotateTransf2d(-0.5);
                   const GTransf2d inverse = ScaleTransf2d(0).Inverse();
                   Keep(t.IsEqual(inverse) + t.IsIdentity() + t.IsNull() + t.IsInvertible() + GiveRotAngle(t, &status));
                   KeepXy(p ^ t);
                   KeepXy(GVector2d{1, 0} ^ t);
                   KeepXy(x ^ t);
                   GTransf2d converted;
                   Keep(static_cast<double>(ConvertG4x4ToGTransf2d(canon::kDistinct4x4, converted)));
                   Keep(static_cast<double>(ConvertG4x4ToGTransf2d(canon::kIdentity4x4, converted)));
                   GTransf lifted;
                   lifted.Convert3d(t);
                   Keep(lifted.Convert2d().m_scaling + ReflectTransf(kZ).Convert2d().m_scaling);
                 }});
  ops.push_back({"2D boxes", [] {
                   GPosition2d points[3] = {{1, 2}, {4, 5}, {-1, 0}};
                   GBox2d box = BuildBox2d(3, points) | BuildBox2d(points[0], points[1]) | BuildBox2d(points[2], 7) |
                                BuildBox2d(1.0, 2.0) | BuildBox2d(0.0, 0.0, 1.0, 1.0) | BuildBox2d(0, points);
                   GBox2d other = BuildBox2d(2.0, 2.0, 3.0, 3.0);
                   Keep(box.IsNull() + box.IsEqual(other) + box.IsIntersectTol(other, 0.1) + box.Distance(other));
                   GPosition2d corners[4];
                   box.GiveCorners(corners);
                   KeepXy(box[0]);
                   KeepXy(box[5]);
                   Keep((box >> points[0]) + (box >> other) + (points[0] << box) + (box << other));
                   box &= other;
                   box |= other;
                   box = (box & canon::kNullBox2d) | box;
                   box *= 2.0;
                   box /= 0.0;
                   box = 0.5 * (other * 3.0) / 2.0 * Rotation2d(0.5);
                   box = Rotation2d(0.5) * box * RotateTransf2d(0.5);
                   box *= Rotation2d(0.5);
                   box *= RotateTransf2d(0.5);
                   box += GVector2d{1, 1};
                   box -= GVector2d{1, 1};
                   GBox box3;
                   box3.Convert3d(box);
                   Keep(box3.Convert2d().m_low.m_x + canon::kNullBox.Convert2d().m_low.m_x);
                 }});
  ops.push_back({"clip volumes", [] {
                   GBox box = BuildBox(0, 0, 0, 5, 5, 5);
                   GClipVolume volume;
                   Keep(ConvertGBoxToGClipVolume(&box, &volume));
                   double coefficients[28];
                   GPosition points[7];
                   GUnitVector normals[7];
                   for (int k = 0; k < 7; ++k) {
                     const double plane[4] = {0, 0, 2, -double(k)};
                     for (int i = 0; i < 4; ++i) coefficients[4 * k + i] = plane[i];
                     points[k] = {0, 0, double(k)};
                     normals[k] = kZ;
                   }
                   coefficients[0] = 0;  // a plane without a normal
                   GClipVolume built = BuildClipVolume(7, coefficients);
                   Keep((built >> box) + (built && box));
                   built = BuildClipVolume(7, points, normals);
                   Keep((volume >> box) + (volume && box) + (built >> canon::kNullBox) + (built && box));
                   int inside;
                   long status;
                   IsPtInClipVolume(volume, kP, &inside, &status);
                   KeepXyz(ClipVolumeRange(volume).m_low);
                   KeepXyz(ClipVolumeRange(GClipVolume{}).m_high);
                   volume = canon::kQuarterTurnZ * (volume * canon::kDistinctMatrix);
                   volume = volume * kTurn + kV - kV;
                   volume *= canon::kQuarterTurnZ;
                   volume *= kTurn;
                   volume += kV;
                   volume -= kV;
                   volume = volume * 2.0 / 0.0 * -1.0;
                   volume *= 0.5;
                   volume /= 0.0;
                   GClipVolume tube = volume;
                   tube.m_numPlanes = 4;
                   GClipVolume many = tube * 3.0;
                   many.m_numPlanes = 200;
                   many = many * 2.0 + kV;
                   KeepXyz(ClipVolumeRange(many).m_low);
                   Keep((many >> box) + (GClipVolume{} * 2.0).m_numPlanes + volume.m_planes[0][3] + inside);
                 }});
  ops.push_back({"right prisms", [] {
                   const GPosition square[5] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}};
                   GPosition local[5];
                   GRtPrism prism = {kTurn, local, 0, 0};
                   long status;
                   BuildRtPrism(kTurn, square, 5, 2.0, prism, &status);
                   BuildRtPrism(kTurn, square, 5, -1.0, prism, &status);
                   BuildRtPrism(kTurn, square, 0, 1.0, prism, &status);
                   BuildRtPrism(square, 5, kZ, 2.0, -1.0, prism, &status);
                   BuildRtPrism(square, 5, kZ, -2.0, 1.0, prism, &status);
                   BuildRtPrism(square, 1, kZ, 2.0, 1.0, prism, &status);
                   BuildRtPrism(square, 5, GUnitVector{0, 0, 0}, 2.0, 1.0, prism, &status);
                   prism *= kTurn;
                   prism *= canon::kIdentity4x4;
                   prism *= kSingular4x4;
                   KeepXyz(RtPrismRange(prism).m_low);
                   GRtPrism empty = {kTurn, nullptr, 0, 1.0};
                   BuildRtPrism(kTurn, square, 5, 2.0, empty, &status);
                   KeepXyz(RtPrismRange(empty).m_high);
                   Keep(prism.m_height + status);
                 }});
  ops.push_back({"validity assertions", [] {
                   const double nan = std::numeric_limits<double>::quiet_NaN();
                   int valid;
                   Gassert_valid(kP);
                   Gassert_valid(GPosition{nan, 0, 0}, &valid);
                   Gassert_valid(kV);
                   Gassert_valid(GVector{0, nan, 0}, &valid);
                   Gassert_valid(kZ);
                   Gassert_valid(GUnitVector{0, 0, 0});
                   Gassert_valid(GUnitVector{1, 1, 0});
                   Gassert_valid(canon::kNullBox);
                   Gassert_valid(GBox{{nan, 0, 0}, {0, 0, 0}}, &valid);
                   Gassert_valid(canon::kDistinctMatrix);
                   Gassert_valid(canon::kDistinctMatrix, &valid);
                   Gassert_valid(kTurn);
                   Gassert_valid(GTransf{canon::kDistinctMatrix, kV, 0, 0, 1, 1}, &valid);
                   Gassert_valid(kSingular4x4);
                   const GBoreLine line = BuildBoreLine(kP, kZ, 1, -1, 0);
                   Gassert_valid(line);
                   Gassert_valid(GBoreCone{line, kP});
                   GPosition square[5] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 1}, {0, 1, 0}, {1, 0, 0}};
                   const GPtFence fence = {5, square, kZ, -1, 1};
                   Gassert_valid(fence);
                   Gassert_valid(GPtFence{2, nullptr, kZ, 1, -1});
                   Gassert_valid(GPtFrustum{fence, GPosition{0, 0, 0}});
                   Gassert_valid(GRtPrism{kTurn, square, 5, -1});
                   Gassert_valid(GClipVolume{});
                   Gassert_valid(GPosition2d{nan, 0});
                   Gassert_valid(GVector2d{0, nan});
                   Gassert_valid(GUnitVector2d{0, 0});
                   Gassert_valid(GBox2d{{0, 0}, {1, 1}});
                   Gassert_valid(GMatrix2d{{1, 0, 0, 1}});
                   Gassert_valid(GTransf2d{{{2, 0, 0, 2}}, {0, nan}, 0, 0, 1, 1});
                   Keep(valid);
                 }});
  // Every writer, then the readers: the G4x4 reader on its writer's text, the others on a header line they refuse,
  // the fence on bare numbers, on a count above 100 and without an array.
  ops.push_back({"text persistence", [] {
                   std::FILE* f = g_text;
                   long status;
                   GPosition points[5] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}};
                   GPtFence fence = {5, points, kZ, 1, -1};
                   GPtFrustum frustum = {fence, kP};
                   GRtPrism prism = {kTurn, points, 5, 2};
                   GBoreCone cone = {BuildBoreLine(kP, kZ, 1, -1, 0.5), kP};
                   GBox box = canon::kUnitBox;
                   GBox2d box2d = {{0, 0}, {1, 1}};
                   GMatrix matrix = canon::kDistinctMatrix;
                   GMatrix2d matrix2d = {{1, 0, 0, 1}};
                   GTransf transf = kTurn;
                   GTransf2d transf2d = {{{1, 0, 0, 1}}, {1, 2}, 1, 0, 0, 0};
                   G4x4 m = canon::kDistinct4x4;
                   std::rewind(f);
                   GPrint_to_File(f, m, &status);
                   GPrint_to_File(f, cone.m_boreLine, &status);
                   GPrint_to_File(f, cone, &status);
                   GPrint_to_File(f, box, &status);
                   GPrint_to_File(f, box2d, &status);
                   GPrint_to_File(f, matrix2d, &status);
                   GPrint_to_File(f, matrix, &status);
                   GPrint_to_File(f, transf, &status);
                   GPrint_to_File(f, transf2d, &status);
                   GPrint_to_File(f, fence, &status);
                   GPrint_to_File(f, frustum, &status);
                   GPrint_to_File(f, prism, &status);
                   GPrint_to_File(f, GPtFence{5, nullptr, kZ, 1, -1}, &status);
                   const long bare = std::ftell(f);
                   std::fputs("4  0 0 0  1 0 0  1 1 0  0 0 0  0 0 1  1 -1  101", f);
                   std::rewind(f);
                   GRead_from_File(f, m, &status);
                   GRead_from_File(f, cone.m_boreLine, &status);
                   GRead_from_File(f, cone, &status);
                   GRead_from_File(f, box, &status);
                   GRead_from_File(f, box2d, &status);
                   GRead_from_File(f, matrix2d, &status);
                   GRead_from_File(f, matrix, &status);
                   GRead_from_File(f, transf, &status);
                   GRead_from_File(f, transf2d, &status);
                   GRead_from_File(f, frustum, &status);
                   GRead_from_File(f, prism, &status);
                   std::fseek(f, bare, SEEK_SET);
                   GRead_from_File(f, fence, &status);
                   GRead_from_File(f, fence, &status);
                   fence.m_points = nullptr;
                   GRead_from_File(f, fence, &status);
                   Keep(m.m_matrix[15] + static_cast<double>(status + fence.m_numPoints));
                 }});
  // Batch box tests: the filter's paths, the exact test's (an axis-aligned line, an open line, a line whose
  // numbers the filter refuses), and the refusal of a missing array.
  ops.push_back({"batch box tests", [] {
                   GBox boxes[9] = {BuildBox(0, 0, 0, 5, 5, 5), canon::kNullBox, BuildBox(9, 9, 9, 10, 10, 10)};
                   for (int i = 3; i < 9; ++i) boxes[i] = BuildBox(i, 0, 0, i + 0.5, 1, 1);
                   unsigned char hits[9];
                   const GBoreLine lines[] = {BuildBoreLine(kP, BuildUnitVector(1, 2, 3), 10, -10, 0.5),
                                              BuildBoreLine(kP, kZ, 10, -10, 0.5), BuildBoreLine(kP, kZ),
                                              BuildBoreLine(kP, GUnitVector{1e300, 0, 0}, 10, -10, 0.5)};
                   for (const GBoreLine& line : lines) Keep(static_cast<double>(HitBoxes(line, boxes, 9, hits)));
                   Keep(static_cast<double>(HitBoxes(lines[0], nullptr, 9, hits) + hits[0]));
                   const double coefficients[8] = {1, 0, 0, 0, 0, 0, 0, 1};  // the second plane without a normal
                   Keep(static_cast<double>(HitBoxes(BuildClipVolume(2, coefficients), boxes, 9, hits)));
                   GPosition polygon[kLocalBoxTestPositions];
                   Keep(static_cast<double>(HitBoxes(PolygonFence(kLocalBoxTestPositions, polygon), boxes, 9, hits)));
                 }});
  // Batch mappings: every form, over elements whose lanes the single mappings must take (a vanishing weight, a null
  // unit vector, a null box, a zero bound), in place, and with a missing array.
  ops.push_back({"batch mappings", [] {
                   const GTransf t = RotateTransf(0.5, kZ, kP) * ScaleTransf(-2);
                   const GMatrix m = t.m_matrix;
                   const double weights[16] = {1, 0, 0, 1, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0};  // w = x
                   const G4x4 h = Build4x4(weights);
                   GPosition p[9] = {{0, 1, 2}, {1, 2, 3}, {1e-300, 0, 0}, {4, 5, 6}, {7, 8, 9}};
                   GVector v[9] = {{0, 1, 2}, {1, 2, 3}, {1e-300, 0, 0}, {4, 5, 6}};
                   GUnitVector u[9] = {{1, 0, 0}, {0, 0, 0}, {0.6, 0.8, 0}, {1e200, 1e200, 0}};
                   GBox b[9] = {BuildBox(0, 0, 0, 5, 5, 5), canon::kNullBox, BuildBox(1, 2, 3, 4, 5, 6)};
                   GPosition2d p2[9] = {{0, 1}, {1, 2}, {3, 4}};
                   GBox2d b2[9] = {BuildBox2d(0, 0, 1, 1), BuildBox2d(GPosition2d{1, 2}, 0)};
                   const GTransf2d t2 = RotateTransf2d(0.5) * ScaleTransf2d(3);
                   const GMatrix2d m2 = t2.m_matrix;
                   MapPositions(p, 9, t, p), MapPositions(p, 9, m, p), MapPositions(p, 9, h, p);
                   MapPositions(h, p, 9, p), MapPositionsByInverse(p, 9, t, p);
                   MapVectors(v, 9, t, v), MapVectors(v, 9, m, v), MapVectors(v, 9, h, v), MapVectors(h, v, 9, v);
                   MapVectorsByInverse(v, 9, t, v);
                   MapUnitVectors(u, 9, m, u), MapUnitVectors(m, u, 9, u), MapUnitVectors(u, 9, t, u);
                   MapUnitVectors(u, 9, h, u), MapUnitVectors(h, u, 9, u), MapUnitVectorsByInverse(u, 9, t, u);
                   MapPositions(p2, 9, t2, p2), MapPositions(p2, 9, m2, p2), MapPositions(m2, p2, 9, p2);
                   MapBoxes(b, 9, m, b), MapBoxes(m, b, 9, b), MapBoxes(b, 9, t, b), MapBoxes(t, b, 9, b);
                   MapBoxes(b, 9, h, b), MapBoxes(h, b, 9, b);
                   MapBoxes(b2, 9, m2, b2), MapBoxes(m2, b2, 9, b2), MapBoxes(b2, 9, t2, b2);
                   MapPositions(p, 9, t, nullptr);
                   Keep(p[0].m_x + v[0].m_y + u[0].m_z + b[0].m_high.m_x + p2[0].m_x + b2[0].m_low.m_y);
                 }});
  // The box tree: building and refitting into the caller's memory, and every query, the fence's with the most
  // positions whose planes stay in the call's frame; answers larger than the array; the refusals.
  ops.push_back({"box tree", [] {
                   TreeScene& scene = TheTreeScene();
                   long status;
                   GBoxTree tree;
                   BuildBoxTree(scene.boxes, kTreeBoxes, scene.memory.data(), scene.bytes, tree, &status);
                   RefitBoxTree(tree, scene.boxes, &status);
                   BuildBoxTree(scene.boxes, kTreeBoxes, scene.memory.data(), 10, tree, &status);
                   BuildBoxTree(scene.boxes, kTreeBoxes, scene.memory.data(), scene.bytes, tree, &status);
                   unsigned long indices[kTreeBoxes];
                   const GBoreLine line = BuildBoreLine(kP, BuildUnitVector(1, 2, 3), 100, -100, 0.5);
                   Keep(static_cast<double>(QueryBoxTree(tree, line, indices, kTreeBoxes)));
                   Keep(static_cast<double>(QueryBoxTree(tree, line, indices, 3)));
                   Keep(static_cast<double>(QueryBoxTree(tree, line, nullptr, 3)));
                   GBox around = BuildBox(-5, -5, -5, 5, 5, 5);
                   GClipVolume volume;
                   ConvertGBoxToGClipVolume(&around, &volume);
                   Keep(static_cast<double>(QueryBoxTree(tree, volume * kTurn, indices, kTreeBoxes)));
                   GPosition polygon[kTreeLocalFencePositions];
                   const GPtFence fence = PolygonFence(kTreeLocalFencePositions, polygon);
                   Keep(static_cast<double>(QueryBoxTree(tree, fence, indices, kTreeBoxes)));
                   Keep(static_cast<double>(QueryBoxTree(tree, around, indices, 2)));
                   unsigned long index = 0;
                   double entry = 0;
                   Keep(PickBoxTree(tree, line, &index, &entry) + entry + static_cast<double>(index));
                 }});
  return ops;
}

// The counter itself: it sees an allocation where there is one. (The pointers go through a volatile, so that the
// compiler cannot pair an allocation with its release and drop both.)
void* volatile g_pointer;

TEST(AllocationTest, CounterSeesAllocations) {
  {
    AllocationCounter counter;
    g_pointer = new int(1);
    delete static_cast<int*>(g_pointer);
    EXPECT_EQ(counter.Allocations(), 1);
    EXPECT_EQ(counter.Releases(), 1);
  }
  if (CountsMalloc()) {
    AllocationCounter counter;
    g_pointer = std::malloc(16);
    std::free(g_pointer);
    EXPECT_EQ(counter.Allocations(), 1);
  }
}

TEST(AllocationTest, CounterFailsTheAllocationItIsToldTo) {
  void* first;
  void* second;
  bool threw = false;
  long allocations;
  {
    AllocationCounter counter;
    counter.FailAllocation(2);
    first = new (std::nothrow) int(1);
    second = new (std::nothrow) int(2);
    allocations = counter.Allocations();
    counter.FailAllocation(3);
    try {
      g_pointer = new int(3);
    } catch (const std::bad_alloc&) {
      threw = true;
    }
  }
  EXPECT_NE(first, nullptr);
  EXPECT_EQ(second, nullptr);
  EXPECT_TRUE(threw);
  EXPECT_EQ(allocations, 2);
  delete static_cast<int*>(first);
}

// Scratch storage stays in the call's frame up to its limit and takes one block from the heap above it; a refused
// block gives null, not an exception.
TEST(AllocationTest, ScratchTakesTheHeapOnlyAboveItsLimit) {
  using Positions = quenril::Scratch<GPosition, 4>;
  {
    AllocationCounter counter;
    {
      Positions local(4);
      local.data()[3] = kP;
      Keep(local.data()[3].m_z);
    }
    EXPECT_EQ(counter.Allocations(), 0);
    {
      Positions heap(5);
      ASSERT_NE(heap.data(), nullptr);
      heap.data()[4] = kP;
      Keep(heap.data()[4].m_z);
    }
    EXPECT_EQ(counter.Allocations(), 1);
    counter.FailAllocation(2);
    Positions refused(5);
    EXPECT_EQ(refused.data(), nullptr);
  }
  // A count whose size in bytes does not fit is refused without asking the heap.
  AllocationCounter counter;
  const quenril::Scratch<GPosition, 1> huge(SIZE_MAX / 2);
  EXPECT_EQ(huge.data(), nullptr);
  EXPECT_EQ(counter.Allocations(), 0);
}

// The fence's box test takes its two plane arrays from the heap only above 7 planes, the fence and frustum ranges
// their points only above 100 positions, and every block taken is released before the call returns.
TEST(AllocationTest, FenceScratchTakesTheHeapOnlyAboveItsLimits) {
  GPosition polygon[kLocalRangePositions + 1];
  const GBox box = BuildBox(-0.5, -0.5, -0.5, 0.5, 0.5, 0.5);
  struct Case {
    const char* what;
    unsigned long positions;
    std::function<double(const GPtFence&)> call;
    long blocks;
  };
  const Case cases[] = {
      {"box test, 7 planes", kLocalBoxTestPositions, [&box](const GPtFence& f) { return f && box; }, 0},
      {"box test, 8 planes", kLocalBoxTestPositions + 1, [&box](const GPtFence& f) { return f && box; }, 2},
      {"fence range, 100 positions", kLocalRangePositions, [](const GPtFence& f) { return PtFenceRange(f).m_high.m_x; },
       0},
      {"fence range, 101 positions", kLocalRangePositions + 1,
       [](const GPtFence& f) { return PtFenceRange(f).m_high.m_x; }, 1},
      {"frustum range, 100 positions", kLocalRangePositions,
       [](const GPtFence& f) {
         return PtFrustumRange(GPtFrustum{f, {0, 0, -5}}).m_high.m_x;
       },
       0},
      {"frustum range, 101 positions", kLocalRangePositions + 1,
       [](const GPtFence& f) {
         return PtFrustumRange(GPtFrustum{f, {0, 0, -5}}).m_high.m_x;
       },
       1},
  };
  for (const Case& c : cases) {
    const GPtFence fence = PolygonFence(c.positions, polygon);
    long allocations, releases;
    double result;
    {
      AllocationCounter counter;
      result = c.call(fence);
      allocations = counter.Allocations();
      releases = counter.Releases();
    }
    EXPECT_EQ(allocations, c.blocks) << c.what;
    EXPECT_EQ(releases, c.blocks) << c.what;
    EXPECT_GT(result, 0) << c.what;  // a hit, and a range reaching out to x = 1 or beyond
  }
}

// A refused plane array: reported, answered 0, and the first array released when the second is refused. A refused
// range scratch: the all-zero box, without a message.
TEST(AllocationTest, FenceScratchWhenTheHeapRefuses) {
  GPosition polygon[kLocalRangePositions + 1];
  const GBox box = BuildBox(-0.5, -0.5, -0.5, 0.5, 0.5, 0.5);
  for (long refused : {1, 2}) {
    const GPtFence fence = PolygonFence(kLocalBoxTestPositions + 1, polygon);
    sink::Clear();
    long allocations, releases;
    int meets;
    {
      AllocationCounter counter;
      counter.FailAllocation(refused);
      meets = fence && box;
      allocations = counter.Allocations();
      releases = counter.Releases();
    }
    EXPECT_EQ(meets, 0) << refused;
    EXPECT_EQ(allocations, refused) << refused;  // the second array is not asked for once the first is refused
    EXPECT_EQ(releases, refused - 1) << refused;
    EXPECT_EQ(sink::Messages(), std::vector<std::string>{"PtFence&&: no memory"}) << refused;
  }
  const GPtFence fence = PolygonFence(kLocalRangePositions + 1, polygon);
  sink::Clear();
  GBox ranges[2];
  long allocations;
  {
    AllocationCounter counter;
    counter.FailAllocation(1);
    ranges[0] = PtFenceRange(fence);
    counter.FailAllocation(2);
    ranges[1] = PtFrustumRange(GPtFrustum{fence, {0, 0, -5}});
    allocations = counter.Allocations();
  }
  EXPECT_EQ(allocations, 2);
  for (const GBox& range : ranges) {
    EXPECT_EQ(range.m_low.m_x, 0);
    EXPECT_EQ(range.m_low.m_y, 0);
    EXPECT_EQ(range.m_low.m_z, 0);
    EXPECT_EQ(range.m_high.m_x, 0);
    EXPECT_EQ(range.m_high.m_y, 0);
    EXPECT_EQ(range.m_high.m_z, 0);
  }
  EXPECT_EQ(sink::Count(), 0u);
}

// The fence's batch box test takes three plane arrays from the heap only above 7 planes, once for the whole batch,
// and releases them; a refused one is reported once, every box gets 0, and the arrays already taken are released.
TEST(AllocationTest, FenceBatchTakesTheHeapOnlyAboveSevenPlanes) {
  GPosition polygon[kLocalRangePositions + 1];
  GBox boxes[5];
  for (int i = 0; i < 5; ++i) boxes[i] = i % 2 ? BuildBox(-0.5, -0.5, -0.5, 0.5, 0.5, 0.5) : BuildBox(5, 5, 5, 6, 6, 6);
  for (unsigned long positions : {kLocalBoxTestPositions, kLocalBoxTestPositions + 1}) {
    const GPtFence fence = PolygonFence(positions, polygon);
    const long blocks = positions > kLocalBoxTestPositions ? 3 : 0;
    unsigned char hits[5];
    unsigned long count;
    long allocations, releases;
    {
      AllocationCounter counter;
      count = HitBoxes(fence, boxes, 5, hits);
      allocations = counter.Allocations();
      releases = counter.Releases();
    }
    EXPECT_EQ(count, 2u) << positions;
    EXPECT_EQ(allocations, blocks) << positions;
    EXPECT_EQ(releases, blocks) << positions;
    if (blocks == 0) continue;
    for (long refused : {1, 2, 3}) {
      sink::Clear();
      unsigned char refusedHits[5] = {7, 7, 7, 7, 7};
      {
        AllocationCounter counter;
        counter.FailAllocation(refused);
        count = HitBoxes(fence, boxes, 5, refusedHits);
        allocations = counter.Allocations();
        releases = counter.Releases();
      }
      EXPECT_EQ(count, 0u) << refused;
      for (unsigned char hit : refusedHits) EXPECT_EQ(hit, 0) << refused;
      EXPECT_EQ(allocations, refused) << refused;
      EXPECT_EQ(releases, refused - 1) << refused;
      EXPECT_EQ(sink::Messages(), std::vector<std::string>{"PtFence&&: no memory"}) << refused;
    }
  }
}

// A prism's range keeps its mapped positions in the call's frame up to 100 polygon positions and takes one heap
// block above that (the sanitizer build's leak check sees one that is not released); a refused block gives the
// all-zero box, without a message.
TEST(AllocationTest, PrismRangeTakesTheHeapOnlyAboveOneHundredPositions) {
  std::vector<GPosition> positions(101, kP);
  GRtPrism prism = {kTurn, positions.data(), 100, 1.5};
  long allocations;
  GBox local, heap;
  {
    AllocationCounter counter;
    local = RtPrismRange(prism);
    allocations = counter.Allocations();
  }
  EXPECT_EQ(allocations, 0);
  prism.m_numPoints = 101;
  {
    AllocationCounter counter;
    heap = RtPrismRange(prism);
    allocations = counter.Allocations();
  }
  EXPECT_EQ(allocations, 1);
  EXPECT_EQ(heap.m_low.m_x, local.m_low.m_x);
  EXPECT_EQ(heap.m_high.m_z, local.m_high.m_z);
  EXPECT_LT(local.m_low.m_z, local.m_high.m_z);
  sink::Clear();
  GBox refused;
  {
    AllocationCounter counter;
    counter.FailAllocation(1);
    refused = RtPrismRange(prism);
  }
  const double zero[6] = {};
  EXPECT_EQ(std::memcmp(&refused, zero, sizeof zero), 0);
  EXPECT_EQ(sink::Count(), 0u);
}

TEST(AllocationTest, NoOperationAllocates) {
  ASSERT_NE(g_text, nullptr);
  const std::vector<Operation> ops = Operations();
  for (const Operation& op : ops) {
    long allocations;
    {
      AllocationCounter counter;
      op.call();
      allocations = counter.Allocations();
    }
    EXPECT_EQ(allocations, 0) << op.family;
  }
}

// The registry switches allocate only while they read the store, on a switch's first question: outside Windows the
// file store's key state and the file's bytes, each released before the question returns. An answer from a cache
// allocates nothing.
TEST(AllocationTest, RegistrySwitchesAllocateOnlyOnTheirFirstQuestion) {
#if !defined(_WIN32)
  std::string store = testing::TempDir() + "quenril-alloc-XXXXXX";
  const int fd = mkstemp(&store[0]);
  ASSERT_GE(fd, 0);
  close(fd);
  std::ofstream(store) << "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Veltraco\\Plexa\\Core\\Debug]\n"
                          "\"MathValidateLevel\"=dword:00000003\n";
  setenv("QUENRIL_REGISTRY_FILE", store.c_str(), 1);
#endif
  const auto askAll = [] {
    Keep(CheckRegistryValidateCoreMath() + CheckRegistryBoundarySelfXO() + CheckRegistryForGeom3dBoundary() +
         CheckRegistryValidateAllGTSrfBnd() + CheckRegistryForMathValidateLevel());
  };
  constexpr long kAllocationsPerRead = 2;  // the key state and the file's bytes
  long allocations;
  {
    AllocationCounter counter;
    askAll();
    allocations = counter.Allocations();
  }
  EXPECT_LE(allocations, 5 * kAllocationsPerRead);
  {
    AllocationCounter counter;
    askAll();
    ResetRegistryValidationMathFlag();
    SetMathValidateLevel(4);
    askAll();
    allocations = counter.Allocations();
  }
  EXPECT_EQ(allocations, 0);
#if !defined(_WIN32)
  // The named switch takes the key state and the file's bytes to open the key, then the file's bytes again and the
  // new text to write the default; the same name is then answered from the cache. (On Windows it would write the
  // machine's registry, which other tests own.)
  char entry[] = "Entry";
  {
    AllocationCounter counter;
    Keep(CheckDebugRegEntryCoreMath(entry, 1));
    allocations = counter.Allocations();
  }
  EXPECT_LE(allocations, 4);
  {
    AllocationCounter counter;
    EXPECT_EQ(CheckDebugRegEntryCoreMath(entry, 2), 1);
    allocations = counter.Allocations();
  }
  EXPECT_EQ(allocations, 0);
  // Without memory for the key, the store cannot be opened: the answer is 0, as without the right to open it.
  char other[] = "Other";
  {
    AllocationCounter counter;
    counter.FailAllocation(1);
    EXPECT_EQ(CheckDebugRegEntryCoreMath(other, 7), 0);
  }
  std::remove(store.c_str());
#endif
}

}  // namespace
