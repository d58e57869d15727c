"""numpy batch mappings: MapPositions, MapVectors, MapUnitVectors, MapBoxes and the forms by an inverse give each row
the single mapping's numbers, for every form and argument order; a wrong shape is refused."""

import struct

import numpy as np
import pytest

import quenril as q
from conftest import random_boxes

TURN = q.RotateTransf(0.7, q.BuildUnitVector(1, 2, 2), q.Position(1.5, -2, 3)) * q.ScaleTransf(1.5)
MATRIX = TURN.matrix
PERSPECTIVE = q.G4x4()
PERSPECTIVE.assign(TURN)
PERSPECTIVE.matrix = [0.125 if i == 3 else e for i, e in enumerate(PERSPECTIVE.matrix)]
TURN2D = q.RotateTransf2d(0.7, q.Position2d(1.5, -2)) * q.ScaleTransf2d(1.5)
MATRIX2D = TURN2D.matrix


def bits(values):
    """The numbers' bits, every NaN alike (which NaN the kernel keeps depends on its operand order)."""
    return [b"nan" if v != v else struct.pack("<d", v) for v in np.asarray(values, dtype=float).ravel()]


def rows(kind, rng, n):
    if kind == "box":
        return random_boxes(rng, n)
    if kind == "box2d":
        return random_boxes(rng, n)[:, :, :2]
    width = 2 if kind == "position2d" else 3
    values = rng.uniform(-10, 10, (n, width))
    values[0] = 0.0
    return values


def value(kind, row):
    if kind == "position":
        return q.Position(*row)
    if kind == "vector":
        return q.Vector(*row)
    if kind == "unit":
        return q.UnitVector(*row)
    if kind == "position2d":
        return q.Position2d(*row)
    if kind == "box":
        return q.Box(q.Position(*row[0]), q.Position(*row[1]))
    return q.Box2d(q.Position2d(*row[0]), q.Position2d(*row[1]))


def numbers(kind, v):
    if kind in ("box", "box2d"):
        return [list(v.low), list(v.high)]
    return list(v)


def times(v, x):
    return v * x


def times_in_place(v, x):
    v *= x
    return v


# (kind, batch, single): the batch call on an array, the single mapping on one value.
FORMS = [
    ("position", lambda a: q.MapPositions(a, TURN), lambda v: times_in_place(v, TURN)),
    ("position", lambda a: q.MapPositions(a, MATRIX), lambda v: times_in_place(v, MATRIX)),
    ("position", lambda a: q.MapPositions(a, PERSPECTIVE), lambda v: times(v, PERSPECTIVE)),
    ("position", lambda a: q.MapPositions(PERSPECTIVE, a), lambda v: PERSPECTIVE * v),
    ("position", lambda a: q.MapPositionsByInverse(a, TURN), lambda v: v ^ TURN),
    ("vector", lambda a: q.MapVectors(a, TURN), lambda v: times(v, TURN)),
    ("vector", lambda a: q.MapVectors(a, MATRIX), lambda v: times_in_place(v, MATRIX)),
    ("vector", lambda a: q.MapVectors(PERSPECTIVE, a), lambda v: PERSPECTIVE * v),
    ("vector", lambda a: q.MapVectorsByInverse(a, TURN), lambda v: v ^ TURN),
    ("unit", lambda a: q.MapUnitVectors(a, MATRIX), lambda v: times(v, MATRIX)),
    ("unit", lambda a: q.MapUnitVectors(MATRIX, a), lambda v: MATRIX * v),
    ("unit", lambda a: q.MapUnitVectors(a, TURN), lambda v: times(v, TURN)),
    ("unit", lambda a: q.MapUnitVectors(a, PERSPECTIVE), lambda v: times(v, PERSPECTIVE)),
    ("unit", lambda a: q.MapUnitVectorsByInverse(a, TURN), lambda v: v ^ TURN),
    ("position2d", lambda a: q.MapPositions(a, TURN2D), lambda v: times(v, TURN2D)),
    ("position2d", lambda a: q.MapPositions(MATRIX2D, a), lambda v: MATRIX2D * v),
    ("box", lambda a: q.MapBoxes(a, TURN), lambda v: times(v, TURN)),
    ("box", lambda a: q.MapBoxes(TURN, a), lambda v: TURN * v),
    ("box", lambda a: q.MapBoxes(a, MATRIX), lambda v: times(v, MATRIX)),
    ("box", lambda a: q.MapBoxes(PERSPECTIVE, a), lambda v: PERSPECTIVE * v),
    ("box2d", lambda a: q.MapBoxes(a, TURN2D), lambda v: times(v, TURN2D)),
    ("box2d", lambda a: q.MapBoxes(MATRIX2D, a), lambda v: MATRIX2D * v),
]


@pytest.mark.filterwarnings("ignore::quenril.KernelWarning")
@pytest.mark.parametrize("kind, batch, single", FORMS)
def test_each_row_is_its_single_mapping(kind, batch, single, rng):
    elements = rows(kind, rng, 37)
    mapped = batch(elements)
    assert mapped.shape == elements.shape
    expected = [numbers(kind, single(value(kind, row))) for row in elements]
    assert bits(mapped) == bits(expected)


def test_a_wrong_shape_is_refused():
    with pytest.raises(ValueError, match=r"points must be an array of shape \(n, 3\)"):
        q.MapPositions(np.zeros((4, 2)), TURN)
    with pytest.raises(ValueError, match=r"boxes must be an array of shape \(n, 2, 2\)"):
        q.MapBoxes(np.zeros((4, 2, 3)), TURN2D)
    assert q.MapBoxes(np.zeros((0, 2, 3)), TURN).shape == (0, 2, 3)
