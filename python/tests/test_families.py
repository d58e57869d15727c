"""Each family's main paths through the module: results to the last bit where the kernel fixes them, the operand
orders of the operators, in-place forms against their binary forms, and out-parameters returned."""

import math
import struct

import numpy as np
import pytest

import quenril as q

QUARTER = 1.5707963267948966
Z = q.UnitVector(0, 0, 1)


def bits(x):
    return struct.pack("<d", x)


def test_settings_and_rounding():
    assert (q.GetDistanceTolerance(), q.GetRelativeTolerance(), q.GetFitTolerance()) == (1e-06, 1e-10, 0.001)
    q.SetDistanceTolerance(1e-5)
    assert q.GetDistanceTolerance() == 1e-5
    with pytest.raises(q.KernelError) as refused:
        q.SetRelativeTolerance(-1e-12)
    assert str(refused.value) == "SetRelativeTolerance: relative tolerance is negative"
    assert refused.value.status == 2 and q.GetRelativeTolerance() == 1e-10
    assert q.IMRoundValue(2.345, 2) == (2.35, "2.35")
    q.SetValidationFlag(3)
    assert q.CheckValidationFlag(3) == 1
    q.ResetValidationFlag(3)
    assert (q.CheckValidationFlag(3), q.GetPosDblAlgn()) == (0, 1)


def test_vectors_to_the_last_bit_and_their_operand_orders():
    u = q.BuildUnitVector(3, 0, 4)
    assert bits(u.x) == bits(0.6000000000000001) and u.z == 0.8
    p, t = q.Position(1, 2, 3), q.RotateTransf(QUARTER, Z, q.Position(1, 0, 0)) * q.ScaleTransf(2)
    mapped = q.Position(1, 2, 3)
    mapped *= t
    assert p * t == mapped and p == q.Position(1, 2, 3)  # the binary form maps a copy
    assert (p * t) ^ t == p * (t * t.Inverse())
    g = q.G4x4()
    g.assign(t)
    g.matrix[3] = 0.25  # a projective term: the row and the column readings differ
    column = q.Position(1, 2, 3)
    column *= g
    assert column == g * p and g * p != p * g  # x *= g4x4 is g4x4 * x
    assert q.GiveAngle(q.Vector(1, 0, 0), q.Vector(-1, 0, 0)) == math.pi
    assert q.GetPerpVector(Z) == q.UnitVector(1, 0, 0)
    b = q.Vector(1, 1, 0)
    q.ModifyOrthoVector(q.Vector(1, 0, 0), b)  # in place, as in C++
    assert abs(b.x) < 1e-15 and b.y == pytest.approx(math.sqrt(2))
    assert q.Interpolate(0.5, q.Position(0, 0, 0), q.Position(2, 4, 6)) == q.Position(1, 2, 3)
    with pytest.raises(q.KernelError, match="NULL unit vector"):
        q.BuildUnitVector(0, 0, 1e-3, 0.01)


def test_the_plane():
    a, b = q.Vector2d(1, 0), q.Vector2d(0, 2)
    assert (a * b, a % b, (a + b).y, (a - b).y, (a * 3).x) == (2, 0, 2, -2, 3)
    assert q.Position2d(1, 1) + a == q.Position2d(2, 1) and a + q.Position2d(1, 1) == q.Position2d(2, 1)
    assert q.GiveAngle(a, b) == QUARTER
    t = q.RotateTransf2d(QUARTER, q.Position2d(1, 0))
    assert (q.Position2d(2, 0) * t).IsEqual(q.Position2d(1, 1)) and (q.Position2d(1, 1) ^ t).IsEqual(q.Position2d(2, 0))
    assert q.GiveRotAngle(t) == QUARTER
    assert q.GDistance(q.Position2d(0, 0), q.Position2d(3, 4)) == 5
    g = q.G4x4()
    g.assign(q.ScaleTransf(2))
    assert q.ConvertG4x4ToGTransf2d(g).scaling == 2
    assert q.Position(1, 2, 0).Convert2d() == q.Position2d(1, 2)


def test_matrices():
    m = q.Rotation(QUARTER, Z)
    assert (q.Vector(1, 0, 0) * m).IsEqual(q.Vector(0, 1, 0)) and (m * m.Transpose()).IsIdentity()
    assert q.GetDeterminant(q.BuildMatrix(q.Vector(1, 2, 3), q.Vector(4, 5, 6), q.Vector(7, 8, 10), 0)) == -3
    assert q.CheckOrthogonal(q.Matrix([2, 0, 0, 0, 2, 0, 0, 0, 2])) == (3, 0)
    assert q.MakeOrthogonalIt(q.Matrix([2, 0, 0, 0, 2, 0, 0, 0, 2])).matrix[8] == -1
    with pytest.raises(q.KernelError, match="MakeOrthogonalIt failed") as unsettled:
        q.MakeOrthogonalIt(q.Matrix([1e3, 0, 0, 0, 1, 0, 0, 0, 1]))
    assert unsettled.value.messages == ()  # reported by status alone
    assert q.Reflection2d(q.UnitVector2d(1, 0)).matrix.tolist() == [1, 0, 0, -1]


def test_transformations_and_their_decompositions():
    t = q.RotateTransf(0.5, Z, q.Position(1, 0, 0)) * q.TranslateTransf(q.Vector(0, 0, 4))
    assert (t * t.Inverse()).IsIdentity() and t.IsInvertible()
    x, y, angle, origin = q.GetRotAngles(t)
    assert (x, y) == (0, 0) and angle == pytest.approx(0.5) and origin.z == 4
    g = q.G4x4()
    g.assign(t)
    assert q.ConvertG4x4ToGTransf(g).IsEqual(t) and q.Transf().assign(g).IsEqual(t)
    assert q.GetRotationAngles(g)[2] == pytest.approx(0.5)
    singular = q.Scale4x4(0.0)
    with pytest.raises(q.KernelError, match="singular"):
        q.Inverse(singular)
    with pytest.raises(q.KernelError, match="^ConvertG4x4ToGTransf: the matrix is not a similarity$"):
        q.ConvertG4x4ToGTransf(q.Scale4x4(1, 2, 3))
    with pytest.raises(q.KernelError, match="rotation cosine and sine invalid"):
        q.Rotate4x4(2.0, 0.0, Z)
    normal, translation = q.GetMirrorPlaneNormal(q.ReflectTransf(q.UnitVector(0, 1, 0), q.Position(0, 3, 0)))
    assert normal == q.UnitVector(0, 1, 0) and translation.y == 6
    with pytest.raises(q.KernelError):
        q.GetMirrorPlaneNormal(q.Transf(q.Matrix([1, 0, 0, 0, 1, 0, 0, 0, 1]), q.Vector(), 1, 0, 0, 0))
    healed, ok = q.GTransfHealer(q.Transf(q.Matrix([2, 0, 0, 0, 2, 0, 0, 0, 2]), q.Vector(), 1, 0, 0, 0))
    assert ok == 1 and healed.matrix.matrix.tolist() == [-1, 0, 0, 0, -1, 0, 0, 0, -1]  # as MakeOrthogonalIt gives
    # Composition applies the left operand first; the 4x4 product lets the right one act first.
    a, b = q.TranslateTransf(q.Vector(1, 0, 0)), q.ScaleTransf(2)
    ga, gb = q.G4x4().assign(a), q.G4x4().assign(b)
    assert q.Position(0, 0, 0) * (a * b) == q.Position(2, 0, 0) == (gb * ga) * q.Position(0, 0, 0)


def test_boxes():
    box = q.BuildBox(np.array([[0, 0, 0], [1, 0.25, 0.5], [0.5, 1, 1]]))
    assert box == q.Box(q.Position(0, 0, 0), q.Position(1, 1, 1)) == q.BuildBox(0, 0, 0, 1, 1, 1)
    assert (box & q.BuildBox(0.5, 0.5, 0.5, 2, 2, 2)).low == q.Position(0.5, 0.5, 0.5)
    assert (box | q.BuildBox(q.Position(0, 0, 2))).high.z == 2
    assert (2 * box).high == (box * 2).high == q.Position(2, 2, 2) and (box / 2).high.x == 0.5
    assert (box >> q.Position(0.5, 0.5, 0.5), q.Position(5, 5, 5) << box) == (1, 0)
    assert (box + q.Vector(1, 0, 0)).low.x == 1
    corners = box.GiveCorners()
    assert corners.shape == (8, 3) and corners[2].tolist() == [1, 1, 0]
    null = q.Box(q.Position(1e30, 1e30, 1e30), q.Position(-1e30, -1e30, -1e30))
    assert null.IsNull() and (null * q.RotateTransf(1, Z)).IsNull()
    clipped = q.Box(box.low, box.high)
    assert clipped.ClipWPlane(1, 0, 0, -0.5) == 1 and clipped.low.x == 0.5
    # The row form maps p x M, the column form M x p: a quarter turn one way and the other.
    assert (box * q.Rotation(QUARTER, Z)).IsEqual(q.Box(q.Position(-1, 0, 0), q.Position(0, 1, 1)))
    assert (q.Rotation(QUARTER, Z) * box).IsEqual(q.Box(q.Position(0, -1, 0), q.Position(1, 0, 1)))
    assert q.BuildBox2d(np.array([[0, 0], [2, 1]])) == q.BuildBox2d(0, 0, 2, 1)
    with pytest.warns(q.KernelWarning, match="GBox: can't build with 0 points"):
        assert q.BuildBox(np.zeros((0, 3))).IsNull()


def test_bore_lines_and_cones():
    line = q.BuildBoreLine(q.Position(0.5, -5, 0.5), q.BuildUnitVector(0, 1, 0), 10, -10, 0)
    line *= q.RotateTransf(QUARTER, Z, q.Position(0.5, 0.5, 0.5))
    box = q.BuildBox(0, 0, 0, 1, 1, 1)
    assert line.hits(box) == 1
    inside = line & box
    assert inside.Evaluate(0.0).IsEqual(q.Position(1, 0.5, 0.5)) and inside.front == pytest.approx(1)
    both = q.BoreLineRange(inside) | q.BuildBox(0, 0, 2, 1, 1, 3)
    assert both.IsEqual(q.Box(q.Position(0, 0, 0.5), q.Position(1, 1, 3)))  # as the consumer example prints
    assert (line * 2).front == 20 and (line >> 5.0, line >> 50.0) == (1, 0)
    cone = q.BuildBoreCone(q.BuildBoreLine(q.Position(0, 0, 0), Z, 1, 0, 0.5), q.Position(0, 0, -1))
    assert q.BoreConeRange(cone).high.z == pytest.approx(1)


def test_clip_volumes():
    volume = q.ConvertGBoxToGClipVolume(q.BuildBox(0, 0, 0, 1, 1, 1))
    assert volume.numPlanes == 6 and q.ClipVolumeRange(volume).IsEqual(q.BuildBox(0, 0, 0, 1, 1, 1))
    assert volume >> q.BuildBox(0.2, 0.2, 0.2, 0.8, 0.8, 0.8) and volume.hits(q.BuildBox(0.9, 0.9, 0.9, 2, 2, 2))
    assert [q.IsPtInClipVolume(volume, q.Position(*p)) for p in ((0.5, 0.5, 0.5), (2, 0, 0), (1, 0.5, 0.5))] == [1, 0, 2]
    planes = q.BuildClipVolume(np.array([[1, 0, 0, 0], [0, 2, 0, 0]]))
    assert planes.numPlanes == 2 and planes.planes[1, :3].tolist() == [0, 1, 0]
    assert q.BuildClipVolume(np.zeros((1, 3)), np.array([[0, 0, 1.0]])).planes[0].tolist() == [0, 0, 1, 0]
    with pytest.raises(ValueError, match="as many rows"):
        q.BuildClipVolume(np.zeros((2, 3)), np.zeros((1, 3)))
    moved = volume + q.Vector(1, 0, 0)
    assert q.ClipVolumeRange(moved).low.x == pytest.approx(1)


def test_prisms():
    square = np.array([[0, 0, 0], [1, 0, 0], [1, 1, 0], [0, 1, 0], [0, 0, 0]], float)
    prism = q.BuildRtPrism(q.TranslateTransf(q.Vector(0, 0, 1)), square, 2)
    assert prism.numPoints == 5 and q.RtPrismRange(prism).IsEqual(q.BuildBox(0, 0, 1, 1, 1, 3))
    prism *= q.ScaleTransf(2)
    assert q.RtPrismRange(prism).high.z == pytest.approx(6)
    world = q.BuildRtPrism(square, Z, 3, 1)
    assert world.height == 2 and q.RtPrismRange(world).IsEqual(q.BuildBox(0, 0, 1, 1, 1, 3))
    with pytest.raises(q.KernelError, match="^BuildRtPrism: height is negative$"):
        q.BuildRtPrism(q.Transf(), square, -1)
