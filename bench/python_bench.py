#!/usr/bin/env python3
"""The Python module's costs beside the kernel's own, in one run: a scalar call (p * t) from Python against its
target of 400 ns, and HitBoxes over numpy boxes against the same C++ call on the same arrays, made through ctypes
straight into libQuenril, against its target of 1.2 times. Each figure is the least of several interleaved runs.

    PYTHONPATH=<build>/python python3 bench/python_bench.py [--quick]
"""

import argparse
import ctypes
import timeit

import numpy as np

import quenril as q

# HitBoxes(const GBoreLine&, const GBox*, unsigned long, unsigned char*), as 64-bit Linux names it.
HIT_BOXES = "_Z8HitBoxesRK12tagGBoreLinePK7tagGBoxmPh"


def least_ns(statement, number, repeat, **names):
    return min(timeit.repeat(statement, number=number, repeat=repeat, globals=names)) / number * 1e9


def scene(count, rng):
    """Unit boxes strewn along a line, half of them across it."""
    low = np.stack([rng.uniform(-50, 50, count), rng.uniform(-2, 1, count), np.full(count, -0.5)], axis=1)
    boxes = np.stack([low, low + 1.0], axis=1)
    line = q.BuildBoreLine(q.Position(-100, 0, 0), q.UnitVector(1, 0, 0), 1e30, -1e30, 0.25)
    return line, boxes


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--quick", action="store_true", help="a short sample: proves that it runs, measures little")
    args = parser.parse_args()
    repeat, calls, count, batches = (3, 2_000, 100_000, 2) if args.quick else (15, 200_000, 1_000_000, 10)

    p, t = q.Position(1, 2, 3), q.RotateTransf(0.5, q.UnitVector(0, 0, 1), q.Position(1, 0, 0))
    scalar = least_ns("p * t", calls, repeat, p=p, t=t)
    floor = least_ns("p.IsNull()", calls, repeat, p=p)

    line, boxes = scene(count, np.random.default_rng(7))
    library = ctypes.CDLL("libQuenril.so.1")  # the library the module loaded
    hit_boxes = getattr(library, HIT_BOXES)
    hit_boxes.restype = ctypes.c_ulong
    hit_boxes.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_ulong, ctypes.c_void_p]
    fields = np.array([*line.point, *line.direction, line.front, line.back, line.radius])  # GBoreLine's layout
    out = np.empty(count, dtype=np.uint8)
    python_hits = q.HitBoxes(line, boxes)
    assert hit_boxes(fields.ctypes.data, boxes.ctypes.data, count, out.ctypes.data) == python_hits.sum()
    assert np.array_equal(out.view(np.bool_), python_hits)
    from_python, from_cpp = [], []
    for _ in range(repeat):  # interleaved, so that both see the same machine
        from_python.append(least_ns("q.HitBoxes(line, boxes)", batches, 1, q=q, line=line, boxes=boxes))
        from_cpp.append(least_ns("hit_boxes(fields, boxes, count, out)", batches, 1, hit_boxes=hit_boxes,
                                 fields=fields.ctypes.data, boxes=boxes.ctypes.data, count=count,
                                 out=out.ctypes.data))
    ratio = min(from_python) / min(from_cpp)

    print("| call from Python | time | target |")
    print("|---|---:|---|")
    print(f"| p * t (Position * Transf) | {scalar:.0f} ns | {'met' if scalar <= 400 else 'MISSED'}, <= 400 ns |")
    print(f"| p.IsNull(), the call floor | {floor:.0f} ns | - |")
    print(f"| HitBoxes(line, {count} boxes) from numpy | {min(from_python) / 1e6:.3f} ms | "
          f"{'met' if ratio <= 1.2 else 'MISSED'}, <= 1.2 x the C++ call |")
    print(f"| the same C++ call on the same arrays | {min(from_cpp) / 1e6:.3f} ms | ratio {ratio:.3f} |")


if __name__ == "__main__":
    main()
