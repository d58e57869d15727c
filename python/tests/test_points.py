"""Fences, frustums and prisms refer to an array of positions that the Python object keeps alive: the array given
(float64, C-contiguous, writable) or a converted copy, never fewer rows than numPoints, released with the object."""

import copy
import gc
import weakref

import numpy as np
import pytest

import quenril as q

Z = q.UnitVector(0, 0, 1)


def square():
    return np.array([[0, 0, 0], [1, 0, 0], [1, 1, 0], [0, 1, 0], [0, 0, 0]], float)


def test_a_fence_keeps_the_array_it_was_given_alive_and_releases_it():
    points = square()
    watch = weakref.ref(points)
    fence = q.PtFence(points=points, direction=Z, front=1, back=-1)
    assert fence.points is points and fence.numPoints == 5
    del points
    gc.collect()
    assert watch() is not None  # the fence holds it
    fence *= q.TranslateTransf(q.Vector(0, 0, 2))  # the kernel writes into the array through m_points
    assert watch()[:, 2].tolist() == [2] * 5
    assert fence.hits(q.BuildBox(0.5, 0.5, 2.5, 0.6, 0.6, 2.6)) == 1
    del fence
    gc.collect()
    assert watch() is None


def test_a_frustum_keeps_its_fence_and_the_fences_array():
    fence = q.BuildPtFence(square(), Z, 1, 0)
    watch = weakref.ref(fence.points)
    frustum = q.PtFrustum(fence, q.Position(0.5, 0.5, -5))
    assert frustum.fence is fence
    del fence
    gc.collect()
    assert watch() is not None
    frustum.fence.front = 2  # the frustum's own fence
    frustum *= q.ScaleTransf(2)
    assert frustum.fence.front == 4 and frustum.eyePoint == q.Position(1, 1, -10)
    assert q.PtFrustumRange(frustum).high.z == 4  # the scaled front depth
    built = q.BuildPtFrustum(frustum.fence, q.Position(0, 0, -1))
    assert not np.shares_memory(built.fence.points, frustum.fence.points)
    del frustum, built
    gc.collect()
    assert watch() is None


def test_a_prism_keeps_its_array():
    points = square()
    watch = weakref.ref(points)
    prism = q.RtPrism(q.Transf(q.Matrix([1, 0, 0, 0, 1, 0, 0, 0, 1]), q.Vector(), 1, 0, 0, 0), points, None, 2)
    del points
    gc.collect()
    assert q.RtPrismRange(prism).IsEqual(q.BuildBox(0, 0, 0, 1, 1, 2))
    del prism
    gc.collect()
    assert watch() is None


def test_other_arrays_are_copied_and_the_builders_copy_the_positions():
    for points in (square().astype(np.int32), np.asfortranarray(square()), square().tolist()):
        assert q.PtFence(points=points).points.tolist() == square().tolist()
    read_only = square()
    read_only.flags.writeable = False
    fence = q.PtFence(points=read_only, direction=Z, front=1)
    assert fence.points is not read_only and fence.points.flags.writeable
    given = square()
    built = q.BuildPtFence(given, Z, 1, -1)
    given[:] = 7
    assert built.points.tolist() == square().tolist()


def test_no_more_positions_than_rows():
    with pytest.raises(ValueError, match="numPoints is 6, but points has only 5 rows"):
        q.PtFence(6, square())
    fence = q.PtFence(points=square())
    with pytest.raises(ValueError, match="only 5 rows"):
        fence.numPoints = 9
    fence.numPoints = 4
    assert fence.points.shape == (4, 3)  # a view of the first rows
    assert q.PtFence(7).numPoints == 7  # no array: the kernel reports the lost positions


def test_copies_share_the_positions_as_in_cpp_and_deep_copies_do_not():
    fence = q.BuildPtFence(square(), Z, 1, -1)
    shallow, deep = copy.copy(fence), copy.deepcopy(fence)
    assert shallow == fence == deep
    fence *= q.TranslateTransf(q.Vector(1, 0, 0))
    assert shallow.points[0, 0] == 1 and deep.points[0, 0] == 0
    assert shallow == fence and deep != fence


def test_refusals_and_the_plane_test():
    with pytest.raises(q.KernelError, match="^BuildPtFence: num < 4$"):
        q.BuildPtFence(square()[:3], Z, 1, -1)
    with pytest.raises(q.KernelError, match="^BuildPtFence: pts aren't closed$"):
        q.BuildPtFence(square()[:4], Z, 1, -1)
    fence = q.BuildPtFence(square(), Z, 1, -1)
    points, normals = fence.FindPlanes()
    assert points.shape == normals.shape == (6, 3)
    assert q.IsPtInPtFence(fence, points, normals, q.Position(0.5, 0.5, 0)) == 1
    assert q.IsPtInPtFence(fence, points, normals, q.Position(2, 0.5, 0)) == 0
    with pytest.raises(ValueError, match="numPoints \\+ 1 rows"):
        q.IsPtInPtFence(fence, points[:5], normals, q.Position(0, 0, 0))
    assert q.PtFenceRange(fence).IsEqual(q.BuildBox(0, 0, -1, 1, 1, 1))
