#!/usr/bin/env python3
"""Picking in a scene of boxes from Python: a floor of boxes made with numpy, a pick ray (a bore line) and a polygon
drawn in the top view (a point fence) tested against every box at once with HitBoxes and through a box tree, the box
the ray picks (the nearest it hits), and the scene plotted from above with matplotlib into a PNG.

    PYTHONPATH=<build>/python python3 examples/python/pick.py [--boxes N] [--output pick.png]
"""

import argparse

import matplotlib

matplotlib.use("Agg")  # no display: the picture goes to a file
import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402
from matplotlib.collections import PatchCollection  # noqa: E402
from matplotlib.lines import Line2D  # noqa: E402
from matplotlib.patches import Patch, Polygon, Rectangle  # noqa: E402

import quenril  # noqa: E402

FLOOR = 1000.0  # the side of the square floor
COLOURS = {"ray": "#d62728", "fence": "#2ca02c", "other": "#c7c7c7"}


def make_scene(count, seed=20260527):
    """count boxes on a square floor, one per grid cell, of random footprint and height: an (n, 2, 3) array."""
    cells = int(np.ceil(np.sqrt(count)))
    cell = FLOOR / cells
    rng = np.random.default_rng(seed)
    index = np.arange(count)
    size = cell * rng.uniform(0.3, 0.8, (count, 2))
    low = np.stack([cell * (index % cells), cell * (index // cells)], axis=1) + (cell - size) * rng.random((count, 2))
    height = cell * (0.2 + 1.6 * rng.random(count) ** 2)
    boxes = np.zeros((count, 2, 3))
    boxes[:, 0, :2] = low
    boxes[:, 1, :2] = low + size
    boxes[:, 1, 2] = height
    return boxes, cell


def pick_ray(cell):
    """A ray from a camera above one corner of the floor towards the far corner, a box's width across."""
    eye = quenril.Position(-100.0, -100.0, 400.0)
    target = quenril.Position(FLOOR * 0.7, FLOOR * 0.55, 0.0)
    return quenril.BuildBoreLine(eye, quenril.BuildUnitVector(eye, target), 1e30, 0.0, cell)


def drawn_fence(cell):
    """A convex polygon drawn in the top view, swept down through every box."""
    angles = np.linspace(0.0, 2.0 * np.pi, 9)
    polygon = np.zeros((9, 3))
    polygon[:, 0] = 300.0 + 120.0 * np.cos(angles)
    polygon[:, 1] = 650.0 + 90.0 * np.sin(angles)
    polygon[:, 2] = 2.0 * cell
    polygon[-1] = polygon[0]  # closed
    return quenril.BuildPtFence(polygon, quenril.UnitVector(0.0, 0.0, -1.0), 2.0 * cell, 0.0)


def footprints(boxes, colour, **style):
    return PatchCollection([Rectangle(low[:2], *(high - low)[:2]) for low, high in boxes], facecolor=colour, **style)


def plot(boxes, hits, line, fence, picked, output):
    figure, axes = plt.subplots(figsize=(8, 8), dpi=100)
    others = ~(hits["ray"] | hits["fence"])
    sample = np.flatnonzero(others)[:: max(1, int(others.sum()) // 5000)]  # a sample of the boxes hit by nothing
    axes.add_collection(footprints(boxes[sample], COLOURS["other"], edgecolor="none"))
    legend = [Patch(facecolor=COLOURS["other"], label=f"a sample of the other boxes: {len(sample)} of {others.sum()}")]
    for name, label in (("ray", "pick ray (bore line)"), ("fence", "drawn polygon (point fence)")):
        axes.add_collection(footprints(boxes[hits[name]], COLOURS[name], edgecolor="black", linewidth=0.3))
        legend.append(Patch(facecolor=COLOURS[name], label=f"{label}: {int(hits[name].sum())} boxes"))
    start, end = line.Evaluate(0.0), line.Evaluate(line.Evaluate(quenril.Position(FLOOR, FLOOR, 0.0)))
    axes.plot([start.x, end.x], [start.y, end.y], color=COLOURS["ray"], linewidth=1.5)
    axes.add_patch(Polygon(fence.points[:, :2], closed=True, fill=False, edgecolor=COLOURS["fence"], linewidth=1.5))
    if picked is not None:
        centre = boxes[picked].mean(axis=0)
        axes.plot(centre[0], centre[1], "o", markersize=14, markerfacecolor="none", markeredgecolor="black")
        legend.append(Line2D([], [], marker="o", markersize=10, markerfacecolor="none", markeredgecolor="black",
                             linestyle="none", label=f"the box the ray picks: {picked}"))
    axes.set_xlim(-120, FLOOR + 20)
    axes.set_ylim(-120, FLOOR + 20)
    axes.set_aspect("equal")
    axes.set_title(f"{len(boxes)} boxes seen from above")
    axes.legend(handles=legend, loc="upper right")
    figure.savefig(output)
    plt.close(figure)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--boxes", type=int, default=100_000, help="how many boxes the scene holds")
    parser.add_argument("--output", default="pick.png", help="the PNG to write")
    args = parser.parse_args()

    boxes, cell = make_scene(args.boxes)
    line, fence = pick_ray(cell), drawn_fence(cell)
    hits = {"ray": quenril.HitBoxes(line, boxes), "fence": quenril.HitBoxes(fence, boxes)}
    tree = quenril.BuildBoxTree(boxes)
    for name, volume in (("ray", line), ("fence", fence)):
        same = np.array_equal(quenril.QueryBoxTree(tree, volume), np.flatnonzero(hits[name]))
        print(f"{name}: the box tree gives the same boxes as HitBoxes: {same}")
        print(f"{name}: {int(hits[name].sum())} of {len(boxes)} boxes hit; the first 2000 as one test per box gives them:",
              all(volume.hits(quenril.Box(quenril.Position(*low), quenril.Position(*high))) == hit
                  for (low, high), hit in zip(boxes[:2000], hits[name][:2000])))
        print(volume.to_text(), end="")
    picked = quenril.PickBoxTree(tree, line)
    print("the ray picks box", "none" if picked is None else f"{picked[0]}, entered at {picked[1]:.6g}")
    plot(boxes, hits, line, fence, None if picked is None else picked[0], args.output)
    print(f"written: {args.output}")


if __name__ == "__main__":
    main()
