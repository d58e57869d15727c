// The checks that the entries of 3D and 2D boxes share.
// The canonical null box kept by every mapping, the bounding box of positions, the queries, and the intersection and
// union with their null operands.
#ifndef QUENRIL_TESTS_OPERATIONS_BOX_CHECKS_H
#define QUENRIL_TESTS_OPERATIONS_BOX_CHECKS_H

#include "Quenril.h"
#include "operations/arguments.h"
#include "operations/checks.h"
#include "operations/results.h"

namespace operations {

inline const GBox& NullBoxLike(const GBox&) { return kNullBox; }
inline const GBox2d& NullBoxLike(const GBox2d&) { return kNullBox2d; }

// A mapping of a null box gives the canonical null box, whatever it is mapped by.
template <class Box>
void ExpectNullStaysNull(Results& o, const Box& box, const Box& mapped) {
  if (box.IsNull()) o.Expect(SameNumbers(mapped, NullBoxLike(box)), "a null box mapped to a box that is not null");
}

// The bounding box of positions in an array of exactly their number (the three given, then as many as the fuzz
// target asks for) contains each of them; that of no positions is the null box. A NaN first position makes its axes
// NaN and a later one is passed over, as the comparisons give: nothing is judged then.
template <class Box, class Position, class Build>
void ExpectBoundingBox(Arguments& a, Results& o, const Position (&first)[3], Build build) {
  const unsigned long n = a.Count(3, 15);
  Position* points = a.Array<Position>(n);
  for (unsigned long i = 0; i < n; ++i) points[i] = i < 3 ? first[i] : a.Read<Position>();
  const Box box = build(n, n == 0 ? nullptr : points);
  o.Add(box);
  o.Expect(SameNumbers(build(0, points), NullBoxLike(box)) && (n != 0 || SameNumbers(box, NullBoxLike(box))),
           "the box of no positions is not the null box");
  bool anyNaN = false;
  for (unsigned long i = 0; i < n; ++i) anyNaN = anyNaN || HasNaN(points[i]);
  if (!anyNaN)
    for (unsigned long i = 0; i < n; ++i)
      o.Expect(Contains(box, points[i]), "a bounding box misses one of its positions");
}

// The tests are booleans, a containment and its converse agree, and a distance is never negative. Returns the
// corners, in an array of exactly their number.
template <class Box, class Position, unsigned long Corners>
const Position* ExpectQueries(Arguments& a, Results& o, Box b, Box c, const Position& p, double tol) {
  o.Flag(b.IsNull());
  o.Flag(b.IsEqual(c));
  o.Flag(b.IsIntersectTol(c, tol));
  const double distance = b.Distance(c);
  o.Add(distance);
  o.Expect(!(distance < 0), "a negative distance");
  Position* corners = a.Array<Position>(Corners);
  b.GiveCorners(corners);
  for (unsigned long k = 0; k < Corners; ++k) o.Add(corners[k]);
  o.Flag(b >> p);
  o.Flag(p << b);
  o.Flag(b >> c);
  o.Flag(b << c);
  o.Expect((b >> p) == (p << b) && (b << c) == (c >> b), "a containment and its converse differ");
  return corners;
}

// A null operand gives the canonical null intersection, or leaves the union to the other; the union spans both boxes
// otherwise, and an intersection is the null box or proper. The in-place forms are the free ones.
template <class Box>
void ExpectSetOperations(Results& o, Box b, const Box& c) {
  const Box meet = b & c, join = b | c;
  const Box& null = NullBoxLike(b);
  o.Add(meet);
  o.Add(join);
  const bool bNull = b.IsNull(), cNull = c.IsNull();
  if (bNull || cNull) o.Expect(SameNumbers(meet, null), "an intersection with a null box is not the null box");
  if (bNull && cNull)
    o.Expect(SameNumbers(join, null), "the union of two null boxes is not the null box");
  else if (bNull)
    o.Expect(SameNumbers(join, c), "a null box changed the union");
  else if (cNull)
    o.Expect(SameNumbers(join, b), "a null box changed the union");
  else if (!HasNaN(b) && !HasNaN(c))
    o.Expect(Spans(join, b) && Spans(join, c), "a union does not contain both boxes");
  if (!HasNaN(b) && !HasNaN(c)) o.Expect(SameNumbers(meet, null) || Proper(meet), "an intersection is inverted");
  Box d = b;
  o.Add(d &= c);
  o.Expect(SameNumbers(d, meet), "&= is not &");
  o.Add(b |= c);
  o.Expect(SameNumbers(b, join), "|= is not |");
}

}  // namespace operations

#endif
