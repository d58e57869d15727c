// The picture of the pick demo: a top view of the scene as SVG, with axes in model units, the boxes each selection
// hits filled in its colour, each selection volume's outline and bounding box (and the outline of the volume its box
// test uses, where that is another), the cameras, the boxes the selections single out (the picked box), a sample of
// the boxes that nothing hits, and a legend. Boxes narrower than a pixel are drawn a pixel wide, so that every drawn
// box shows at any scene size.
//
// Every box drawn carries its index in the scene (data-index), every group of boxes how many boxes it stands for and
// which sample of them it draws (data-count, data-stride), and every singled-out box the selection that marks it
// (data-selection), so that a program can check the picture against the kernel.
#ifndef QUENRIL_PICK_PICTURE_H
#define QUENRIL_PICK_PICTURE_H

#include <cstdio>
#include <memory>
#include <vector>

#include "geometry.h"
#include "sample.h"
#include "scene.h"
#include "selections.h"

// The boxes a selection hits: how many, and the sample of them to draw.
struct HitLayer {
  const Selection* selection;
  unsigned long count;
  const Sample* drawn;
};

// Where a point of the floor lands in the picture: the floor and everything drawn of the selections fit into the map,
// north (+y) up.
struct View {
  double scale;            // pixels per unit of length
  double left, right;      // the x of the floor at the map's left and right edges
  double bottom, top;      // the y of the floor at the map's lower and upper edges
  double mapLeft, mapTop;  // where the map's upper left corner is in the picture, in pixels

  double X(double x) const { return mapLeft + (x - left) * scale; }
  double Y(double y) const { return mapTop + (top - y) * scale; }
};

View MakeView(const Scene& scene, const std::vector<std::unique_ptr<Selection>>& selections);

// Writes the picture; false if the stream reported an error.
bool WritePicture(FILE* out, const Scene& scene, const std::vector<std::unique_ptr<Selection>>& selections,
                  const std::vector<HitLayer>& layers, const Sample& others);

#endif
