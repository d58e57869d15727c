// The picture of the pick demo: a top view of the scene as SVG, with the boxes each selection hits filled in its
// colour, each selection volume's outline and bounding box, a sample of the boxes that nothing hits, and a legend.
//
// Every box drawn carries its index in the scene (data-index), and every group of boxes how many boxes it stands for
// and which sample of them it draws (data-count, data-stride), so that a program can check the picture against the
// kernel. The picked box, outlined, is the group of class "picked".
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

// Where a point of the floor lands in the picture: the floor and everything drawn of the selections fit in, north
// (+y) up.
struct View {
  double scale;   // pixels per unit of length
  double left;    // the x of the floor at the picture's left edge of the map
  double top;     // the y of the floor at the top edge
  double margin;  // pixels around the map

  double X(double x) const { return margin + (x - left) * scale; }
  double Y(double y) const { return margin + (top - y) * scale; }
};

View MakeView(const Scene& scene, const std::vector<std::unique_ptr<Selection>>& selections);

// Writes the picture, with the picked box outlined where there is one; false if the stream reported an error.
bool WritePicture(FILE* out, const Scene& scene, const std::vector<std::unique_ptr<Selection>>& selections,
                  const std::vector<HitLayer>& layers, const Sample& others, const Picked* picked);

#endif
