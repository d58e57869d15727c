// The argument source of the table's entries.
// An entry reads its arguments one after the other from a source that each harness fills in its own way: the
// bad-input sweep and the allocation suite from a list of numbers (the entry's ordinary arguments, or special values
// in place of some), the fuzz target from its bytes, which also choose other forms of a value, counts and the sizes
// of arrays.
#ifndef QUENRIL_TESTS_OPERATIONS_ARGUMENTS_H
#define QUENRIL_TESTS_OPERATIONS_ARGUMENTS_H

#include <cstddef>
#include <cstdio>

#include "Quenril.h"

namespace operations {

class Arguments {
 public:
  Arguments() = default;
  virtual ~Arguments() = default;
  Arguments(const Arguments&) = delete;
  Arguments& operator=(const Arguments&) = delete;

  // One of `forms` forms of a value. Form 0 reads the value as the ordinary arguments hold it, and is all that the
  // sweep and the allocation suite ever take; the fuzz target takes any.
  virtual unsigned Pick(unsigned forms) = 0;
  // A count, an index or another integer argument: the ordinary one, or under the fuzz target any up to most.
  virtual unsigned long Count(unsigned long ordinary, unsigned long most) = 0;
  virtual int Int(int ordinary) = 0;
  // Storage for n values that lives until the operation returns, exactly n long, so that a sanitizer sees an access
  // one past its end.
  template <class T>
  T* Array(std::size_t n) {
    return static_cast<T*>(Block(n * sizeof(T)));
  }
  // An empty read-write stream, positioned at its start, that lives until the operation returns; null where the
  // harness could not make one (it reports that itself).
  virtual std::FILE* Stream() = 0;

  // True for one pick in `oneIn` under the fuzz target, never for the ordinary arguments: a rare form of a call.
  bool Rarely(unsigned oneIn) { return Pick(oneIn) == 1; }
  // Whether every number read so far was finite.
  bool AllFinite() const { return allFinite_; }

  double D();
  GPosition Position();
  GVector Vector();
  // The fields as they are, not normalised (a caller may write any three numbers into a unit vector), or normalised.
  GUnitVector Unit();
  // Nine numbers, or a rotation.
  GMatrix Matrix();
  // Sixteen numbers, a similarity, or a similarity with one element replaced (a perspective term, a weight, ...).
  G4x4 Matrix4();
  // The thirteen numbers with the flags of a rotation (every kernel builder could have set them) and the shear flag
  // given; or a rotation about a point and a scaling; or the thirteen numbers with any flags.
  GTransf Transf(unsigned char hasShear = 0);
  // Six numbers, the canonical null box, or the box of two positions.
  GBox Box();
  // The nine numbers, or a line built open or with its ends.
  GBoreLine BoreLine();
  // n positions, one by one.
  GPosition* Positions(std::size_t n);
  // n positions of a polygon: one by one, or a closed regular polygon about a point.
  GPosition* Polygon(std::size_t n);
  // Six planes of four numbers, or the faces of a box, stored with the count given.
  GClipVolume Volume(unsigned char count);

  GPosition2d Position2d();
  GVector2d Vector2d();
  GUnitVector2d Unit2d();
  GMatrix2d Matrix2d();
  GTransf2d Transf2d(unsigned char hasShear = 0);
  GBox2d Box2d();

  // A value of type T, read by the getter of its type.
  template <class T>
  T Read();

 protected:
  virtual double Number() = 0;
  virtual void* Block(std::size_t bytes) = 0;

 private:
  bool allFinite_ = true;
};

template <>
inline GPosition Arguments::Read() {
  return Position();
}
template <>
inline GVector Arguments::Read() {
  return Vector();
}
template <>
inline GUnitVector Arguments::Read() {
  return Unit();
}
template <>
inline GMatrix Arguments::Read() {
  return Matrix();
}
template <>
inline G4x4 Arguments::Read() {
  return Matrix4();
}
template <>
inline GTransf Arguments::Read() {
  return Transf();
}
template <>
inline GBox Arguments::Read() {
  return Box();
}
template <>
inline GBoreLine Arguments::Read() {
  return BoreLine();
}
template <>
inline GPosition2d Arguments::Read() {
  return Position2d();
}
template <>
inline GMatrix2d Arguments::Read() {
  return Matrix2d();
}
template <>
inline GTransf2d Arguments::Read() {
  return Transf2d();
}
template <>
inline GBox2d Arguments::Read() {
  return Box2d();
}

}  // namespace operations

#endif
