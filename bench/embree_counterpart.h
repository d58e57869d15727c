// The box tree's counterpart: Intel's Embree over the same boxes as user geometry, built and queried as an
// application would use it for picking, in the counterparts' library.
#ifndef QUENRIL_BENCH_EMBREE_COUNTERPART_H
#define QUENRIL_BENCH_EMBREE_COUNTERPART_H

#include <cstddef>
#include <vector>

#include "Quenril.h"
#include "counterparts.h"

namespace bench {

class COUNTERPART_API EmbreeScene {
 public:
  // What the geometry's callbacks read: the boxes and their widening.
  struct Geometry {
    const GBox* boxes;
    double r;
  };

  // A device of the given thread count (0: every thread of the machine), and no scene yet.
  explicit EmbreeScene(int threads);
  ~EmbreeScene();
  EmbreeScene(const EmbreeScene&) = delete;
  EmbreeScene& operator=(const EmbreeScene&) = delete;

  // Builds the scene over boxes[0 .. count - 1], each widened by r (the bore line's widening, as the kernel's hit
  // test widens), dropping the previous one; the boxes are read again by the queries.
  void Build(const GBox* boxes, std::size_t count, double r);
  // Every box that the ray along the line between its limits meets, widened by r, by the textbook slab test on the
  // boxes in double precision: their indices in increasing order, into hits; returns how many.
  std::size_t AllHits(const GBoreLine& line, std::vector<unsigned>& hits) const;
  // The bytes the device holds, as its memory monitor counts them.
  long long Bytes() const { return bytes_; }

 private:
  void* device_;
  void* scene_ = nullptr;
  Geometry geometry_ = {nullptr, 0};
  long long bytes_ = 0;
};

}  // namespace bench

#endif
