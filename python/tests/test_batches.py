"""numpy batches: HitBoxes over an (n, 2, 3) array gives exactly the answers of the single test in a loop, for every
volume with a box test, special boxes included; shapes and dtypes are converted or refused with a clear error; the
GIL is released, so threads may run batches side by side."""

import threading

import numpy as np
import pytest

import quenril as q
from conftest import random_boxes


def volumes():
    line = q.BuildBoreLine(q.Position(0, 0, 0), q.BuildUnitVector(1, 0.3, 0.2), 1e30, -1e30, 0.5)
    volume = q.ConvertGBoxToGClipVolume(q.BuildBox(-3, -3, -3, 4, 2, 5)) * q.RotateTransf(0.4, q.UnitVector(0, 0, 1))
    hexagon = [[3 * np.cos(a), 3 * np.sin(a), 0] for a in np.linspace(0, 2 * np.pi, 7)]
    hexagon[-1] = hexagon[0]
    fence = q.BuildPtFence(np.array(hexagon), q.UnitVector(0, 0, 1), 4, -4)
    return {"line": line, "volume": volume, "fence": fence}


@pytest.mark.parametrize("name", ["line", "volume", "fence"])
def test_hit_boxes_answers_as_the_single_test(name, rng):
    selection = volumes()[name]
    boxes = random_boxes(rng, 2000)
    hits = q.HitBoxes(selection, boxes)
    assert hits.dtype == np.bool_ and hits.shape == (2000,)
    single = [selection.hits(q.Box(q.Position(*low), q.Position(*high))) == 1 for low, high in boxes]
    assert hits.tolist() == single
    assert 0 < hits.sum() < len(boxes)  # the sample has hits and misses


def test_arrays_of_other_layouts_are_converted():
    selection = volumes()["line"]
    boxes = random_boxes(np.random.default_rng(1), 50)
    expected = q.HitBoxes(selection, boxes)
    fortran = np.asfortranarray(boxes)
    strided = np.repeat(boxes, 2, axis=0)[::2]
    for other in (fortran, strided, boxes.tolist(), boxes.astype(np.float32).astype(np.float64)):
        assert q.HitBoxes(selection, other).tolist() == expected.tolist()
    assert q.HitBoxes(selection, np.array([[[0, 0, 0], [1, 1, 1]]], dtype=np.int64)).tolist() == [True]
    assert q.HitBoxes(selection, np.zeros((0, 2, 3))).shape == (0,)
    read_only = boxes.copy()
    read_only.flags.writeable = False  # only read: taken as it is
    assert q.HitBoxes(selection, read_only).tolist() == expected.tolist()
    assert q.BuildBox(read_only[:, 0]) == q.BuildBox(boxes[:, 0])


@pytest.mark.parametrize("boxes, error, text", [
    (np.zeros((4, 3)), ValueError, r"boxes must be an array of shape \(n, 2, 3\), not \(4, 3\)"),
    (np.zeros((4, 3, 2)), ValueError, r"not \(4, 3, 2\)"),
    (np.zeros(6), ValueError, r"not \(6,\)"),
    (np.array([[["a"] * 3] * 2]), TypeError, "must be an array of numbers"),
    (np.zeros((1, 2, 3), dtype=complex), TypeError, "complex"),
])
def test_wrong_shapes_and_dtypes_are_refused(boxes, error, text):
    with pytest.raises(error, match=text):
        q.HitBoxes(volumes()["volume"], boxes)


def test_positions_take_the_same_rules():
    with pytest.raises(ValueError, match=r"points must be an array of shape \(n, 3\)"):
        q.BuildBox(np.zeros((3, 2)))
    with pytest.raises(ValueError, match=r"points must be an array of shape \(n, 2\)"):
        q.BuildBox2d(np.zeros((3, 3)))


def test_batches_run_on_threads_side_by_side(rng):
    selection = volumes()["fence"]
    boxes = random_boxes(rng, 200_000)
    expected = q.HitBoxes(selection, boxes)
    results = [None] * 4

    def run(i):
        results[i] = q.HitBoxes(selection, boxes)

    threads = [threading.Thread(target=run, args=(i,)) for i in range(4)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    assert all(np.array_equal(result, expected) for result in results)
