"""The value types as Python classes: constructors that read like the C++ aggregates, the fields as attributes in
the C++ order, repr, exact field equality, copies, and the fields of nested values and arrays by reference."""

import copy
import math

import numpy as np
import pytest

import quenril as q

# Each class with the names of its fields in the C++ order.
FIELDS = [
    (q.Position, ["x", "y", "z"]), (q.Vector, ["x", "y", "z"]), (q.UnitVector, ["x", "y", "z"]),
    (q.Position2d, ["x", "y"]), (q.Vector2d, ["x", "y"]), (q.UnitVector2d, ["x", "y"]),
    (q.Matrix, ["matrix"]), (q.Matrix2d, ["matrix"]), (q.G4x4, ["matrix"]),
    (q.Transf, ["matrix", "translation", "scaling", "hasRotation", "hasReflection", "hasShear"]),
    (q.Transf2d, ["matrix", "translation", "scaling", "hasRotation", "hasReflection", "hasShear"]),
    (q.Box, ["low", "high"]), (q.Box2d, ["low", "high"]),
    (q.BoreLine, ["point", "direction", "front", "back", "radius"]), (q.BoreCone, ["boreLine", "eyePoint"]),
    (q.ClipVolume, ["planes", "numPlanes"]),
]


@pytest.mark.parametrize("cls, names", FIELDS, ids=[c.__name__ for c, _ in FIELDS])
def test_fields_in_order_zero_by_default_and_shown_by_repr(cls, names):
    value = cls()
    text = repr(value)
    assert text.startswith(cls.__name__ + "(")
    positions = [text.index(name + "=") for name in names]
    assert positions == sorted(positions)
    assert eval(text, vars(q)) == value  # repr reads back as the same value
    assert cls.__hash__ is None


def test_constructors_read_like_the_aggregates():
    assert (q.Position(1, 2, 3).x, q.Position(1, 2, 3).y, q.Position(1, 2, 3).z) == (1, 2, 3)
    assert q.Position(1) == q.Position(1, 0, 0)  # omitted fields are zero, as in C++
    box = q.Box(q.Position(0, 0, 0), q.Position(1, 2, 3))
    assert box.high.y == 2
    line = q.BoreLine(q.Position(1, 2, 3), q.UnitVector(0, 0, 1), 5, -5, 0.5)
    assert (line.front, line.back, line.radius) == (5, -5, 0.5)
    t = q.Transf(q.Matrix([1, 0, 0, 0, 1, 0, 0, 0, 1]), q.Vector(1, 2, 3), 2, 1, 0, 1)
    assert (t.scaling, t.hasRotation, t.hasReflection, t.hasShear) == (2, 1, 0, 1)
    assert q.ClipVolume(np.ones((6, 4)), 3).planes[5, 3] == 1
    with pytest.raises(TypeError):
        q.Transf(hasShear=256)  # an unsigned char
    with pytest.raises(TypeError):
        q.Matrix([1, 2, 3])  # nine elements


def test_nested_values_and_arrays_are_the_values_own_storage():
    t = q.Transf()
    t.matrix.matrix[4] = 7  # through the nested matrix and its numpy view
    t.translation.z = 5
    assert t.matrix.matrix[4] == 7 and t.translation == q.Vector(0, 0, 5)
    view = t.matrix.matrix
    del t  # the view keeps its value alive
    view[0] = 1
    assert view[0] == 1
    volume = q.ClipVolume()
    volume.planes[2] = [1, 0, 0, -1]
    assert volume.planes.shape == (6, 4) and volume.planes[2, 0] == 1
    volume.planes = np.zeros((6, 4))
    assert not volume.planes.any()


def test_equality_is_exact_field_equality():
    assert q.Position(0.0, 1, 2) == q.Position(-0.0, 1, 2)
    assert q.Position(math.nan, 0, 0) != q.Position(math.nan, 0, 0)
    assert q.Position(1, 2, 3) != q.Position(1, 2, 3 + 1e-15)
    assert q.Position(1, 2, 3).IsEqual(q.Position(1, 2, 3 + 1e-15)) == 1  # the tolerance's sense
    assert q.Box() != q.Position()
    assert q.Transf(hasRotation=1) != q.Transf()


def test_copies_are_independent():
    box = q.Box(q.Position(0, 0, 0), q.Position(1, 1, 1))
    for other in (copy.copy(box), copy.deepcopy(box)):
        other.low.x = -1
        assert box.low.x == 0


def test_indexing_follows_operator_brackets():
    p = q.Position(1, 2, 3)
    assert list(p) == [1, 2, 3] and len(p) == 3
    p[1] = 5
    assert p.y == 5
    with pytest.warns(q.KernelWarning, match="^GPosition: index out of bounds$"):
        assert p[7] == 3  # the last element, after the message
    box = q.Box(q.Position(0, 0, 0), q.Position(1, 1, 1))
    box[1].z = 4  # a reference to the corner
    assert box.high.z == 4 and [c.z for c in box] == [0, 4]
    assert q.Matrix([1, 2, 3, 4, 5, 6, 7, 8, 9])[2] == q.Vector(7, 8, 9)
    assert q.Vector(q.UnitVector(0, 1, 0)) == q.Vector(0, 1, 0)


def test_operators_dispatch_on_the_right_operand():
    box = q.BuildBox(0, 0, 0, 1, 1, 1)
    assert box * 2 == box * 2.0 == 2 * box  # an int is taken as C++ takes it for a double
    assert box + q.UnitVector(1, 0, 0) == box + q.Vector(1, 0, 0)  # a unit vector converts to a free vector
    with pytest.raises(TypeError):
        q.Position(1, 2, 3) * q.Position(1, 2, 3)  # no such operator: NotImplemented both ways
    with pytest.raises(TypeError):
        box * "2"
    p = q.Position(1, 2, 3)
    alias = p
    p *= q.ScaleTransf(2)  # in place: the same object
    assert alias is p and alias == q.Position(2, 4, 6)
    assert not hasattr(q.Vector, "__add__")  # the 3D types export no elementary arithmetic, as in C++
