// The scene of the pick demo: boxes standing on a square floor, one in each cell of a grid, each drawn from its own
// index so that any box can be made again without keeping the scene in memory.
#ifndef QUENRIL_PICK_SCENE_H
#define QUENRIL_PICK_SCENE_H

#include "Quenril.h"

struct Scene {
  unsigned long boxes;  // how many boxes stand on the floor
  unsigned long cells;  // grid cells along each side of the floor; the last rows may stay empty
  double floor;         // the floor runs from (0, 0) to (floor, floor) at z = 0
  double cell;          // side of a grid cell, floor / cells
};

Scene MakeScene(unsigned long boxes);

// Box `index` (0 <= index < scene.boxes) in its grid cell: a footprint of 0.3 to 0.8 cells on each side at a
// random place in the cell, standing on the floor, 0.2 to 1.8 cells tall, most of them low. The same index always
// gives the same box, on every machine.
GBox BoxAt(const Scene& scene, unsigned long index);

#endif
