// The demo's scene: boxes on a square floor, one per grid cell, each made again from its own index.
#include "scene.h"

#include <cmath>
#include <cstdint>

namespace {

// A counter-based generator: splitmix64's finaliser turns (index, draw) into 64 well-mixed bits.
double UniformDraw(unsigned long index, uint64_t draw) {
  // The shift leaves three bits for draw, so it must stay below 8 or different pairs could
  // collide.
  uint64_t z = (static_cast<uint64_t>(index) << 3 | draw) * 0x9e3779b97f4a7c15u + 0x2545f4914f6cdd1du;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
  z ^= z >> 31;
  return static_cast<double>(z >> 11) * 0x1.0p-53;  // [0, 1), 53 random bits
}

}  // namespace

Scene MakeScene(unsigned long boxes) {
  Scene scene;
  scene.boxes = boxes;
  scene.cells = static_cast<unsigned long>(std::ceil(std::sqrt(static_cast<double>(boxes))));
  while (scene.cells * scene.cells < boxes) ++scene.cells;  // guards the square root's rounding
  scene.floor = 1000;
  scene.cell = scene.floor / static_cast<double>(scene.cells);
  return scene;
}

GBox BoxAt(const Scene& scene, unsigned long index) {
  const double c = scene.cell;
  const double column = static_cast<double>(index % scene.cells), row = static_cast<double>(index / scene.cells);
  const double width = c * (0.3 + 0.5 * UniformDraw(index, 0));
  const double depth = c * (0.3 + 0.5 * UniformDraw(index, 1));
  // Only the slack c - width is random, which keeps the box inside its cell.
  const double x = c * column + (c - width) * UniformDraw(index, 2);
  const double y = c * row + (c - depth) * UniformDraw(index, 3);
  const double tall = UniformDraw(index, 4);
  // Squaring favours low boxes: tall = 0.5 gives 0.6 cells, not 1.0.
  return BuildBox(x, y, 0.0, x + width, y + depth, c * (0.2 + 1.6 * tall * tall));
}
