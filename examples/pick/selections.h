// The ways the application selects in the scene, each a selection volume of the kernel placed in the scene, with
// the kernel's box test, its bounding box and what the picture draws of it.
#ifndef QUENRIL_PICK_SELECTIONS_H
#define QUENRIL_PICK_SELECTIONS_H

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Quenril.h"
#include "geometry.h"
#include "scene.h"

// What the top view draws of a selection volume.
struct Outline {
  std::vector<Point2> points;  // a closed polygon, or the centre line of a band `width` wide
  double width = 0;            // 0 for a polygon
  std::vector<Point2> eyes;    // the camera, where the volume has one
  // Where the box test uses another volume than the one shown: what the legend says of it, and that volume's
  // outline where it differs from the shown one's (a closed polygon, or none).
  const char* testedAs = nullptr;
  std::vector<Point2> tested;
};

// A box that a selection singles out, and what the picture says of it: a label beside it and a line in the legend.
struct Mark {
  unsigned long index;
  std::string label;    // "picked: box 15,549"
  const char* meaning;  // "the picked box: the nearest hit along the pick ray"
};

class Selection {
 public:
  Selection(const char* id, const char* title, const char* colour) : id_(id), title_(title), colour_(colour) {}
  virtual ~Selection() = default;

  const char* Id() const { return id_; }        // a name for the picture: "pick-ray"
  const char* Title() const { return title_; }  // what the legend and the report say: "pick ray (bore line)"
  const char* Colour() const { return colour_; }

  // The kernel's box test: for one box, and for each of `count` boxes, one call each, writing 1 or 0 per box and
  // returning how many are hit.
  virtual int Hits(const GBox& box) const = 0;
  virtual unsigned long EachHits(const GBox* boxes, unsigned long count, unsigned char* hits) const = 0;
  // The kernel's batch test: the same answers from one call for all the boxes.
  virtual unsigned long BatchHits(const GBox* boxes, unsigned long count, unsigned char* hits) const = 0;
  // The kernel's box tree over all the boxes: the same boxes again, as their indices in increasing order (at most
  // capacity of them), and how many are hit.
  virtual unsigned long TreeHits(const GBoxTree& tree, unsigned long* indices, unsigned long capacity) const = 0;

  // The volume's bounding box, as the kernel computes it.
  virtual GBox Range() const = 0;
  virtual Outline TopOutline() const = 0;
  // The volume in the kernel's text form (GPrint_to_File).
  virtual void Print(FILE* out) const = 0;

  // Called for every box hit, outside the timed test, in the order of the scene, and once with the box tree over the
  // whole scene where one is built; then what was found can be reported (one line each, to the text report) and
  // marked in the picture.
  virtual void Notice(unsigned long /*index*/, const GBox& /*box*/) {}
  virtual void Pick(const GBoxTree& /*tree*/) {}
  virtual void Report(FILE* /*out*/) const {}
  virtual std::vector<Mark> Marks() const { return {}; }

 private:
  const char* id_;
  const char* title_;
  const char* colour_;
};

// A selection whose boxes are tested against a kernel volume of type Volume (which may be another than the one it
// shows: a volume without a box test of its own is tested as one with).
template <class Volume>
class VolumeSelection : public Selection {
 public:
  using Selection::Selection;

  int Hits(const GBox& box) const override { return volume_ && box; }
  unsigned long EachHits(const GBox* boxes, unsigned long count, unsigned char* hits) const override {
    unsigned long hit = 0;
    for (unsigned long i = 0; i < count; ++i) hit += hits[i] = static_cast<unsigned char>(volume_ && boxes[i]);
    return hit;
  }
  unsigned long BatchHits(const GBox* boxes, unsigned long count, unsigned char* hits) const override {
    return HitBoxes(volume_, boxes, count, hits);
  }
  unsigned long TreeHits(const GBoxTree& tree, unsigned long* indices, unsigned long capacity) const override {
    return QueryBoxTree(tree, volume_, indices, capacity);
  }

 protected:
  Volume volume_;
};

// The selections, placed in the scene relative to its floor and its cell size, so that each hits about the same
// share of the boxes at any scene size.
std::vector<std::unique_ptr<Selection>> MakeSelections(const Scene& scene);

#endif
