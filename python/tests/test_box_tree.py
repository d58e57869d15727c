"""The box tree from numpy: every query gives the boxes that HitBoxes (for a box, the intersection test) gives over
the same boxes, in increasing order, special boxes included; the pick is the box the line enters first, as trees
of one box each find it; a refit follows moved boxes; the tree keeps its boxes alive."""

import gc
import weakref

import numpy as np
import pytest

import quenril as q
from conftest import random_boxes
from test_batches import volumes


@pytest.fixture
def scene(rng):
    return random_boxes(rng, 5000)


@pytest.mark.parametrize("name", ["line", "volume", "fence"])
def test_queries_answer_as_hit_boxes(scene, name):
    tree = q.BuildBoxTree(scene)
    selection = volumes()[name]
    indices = q.QueryBoxTree(tree, selection)
    assert indices.dtype == np.int64
    assert indices.tolist() == np.flatnonzero(q.HitBoxes(selection, scene)).tolist()


def test_a_box_query_answers_as_the_intersection_test(scene):
    tree = q.BuildBoxTree(scene)
    probe = q.BuildBox(-3, -3, -3, 3, 3, 3)
    single = [i for i, (low, high) in enumerate(scene)
              if (probe & q.Box(q.Position(*low), q.Position(*high))).IsNull() == 0]
    assert q.QueryBoxTree(tree, probe).tolist() == single and len(single) > 0


def test_more_hits_than_the_first_pass_holds(rng):
    boxes = random_boxes(rng, 20000, spread=1.0)
    everything = q.ConvertGBoxToGClipVolume(q.BuildBox(-1e3, -1e3, -1e3, 1e3, 1e3, 1e3))
    assert q.QueryBoxTree(q.BuildBoxTree(boxes), everything).tolist() == \
        np.flatnonzero(q.HitBoxes(everything, boxes)).tolist()


def test_the_pick_is_the_box_entered_first(rng):
    boxes = random_boxes(rng, 300)
    line = volumes()["line"]
    picked = q.PickBoxTree(q.BuildBoxTree(boxes), line)
    entries = [q.PickBoxTree(q.BuildBoxTree(boxes[i:i + 1]), line) for i in range(len(boxes))]
    hits = [(entry[1], i) for i, entry in enumerate(entries) if entry is not None]
    assert picked is not None and picked == (min(hits)[1], min(hits)[0])
    far = q.BuildBoreLine(q.Position(0, 0, 1e6), q.UnitVector(1, 0, 0))
    assert q.PickBoxTree(q.BuildBoxTree(boxes[3:]), far) is None  # the infinite box, boxes[1], is hit by every line


def test_a_refit_follows_the_moved_boxes(scene):
    tree = q.BuildBoxTree(scene)
    moved = scene + np.array([3.0, -2.0, 0.5])
    q.RefitBoxTree(tree, moved)
    line = volumes()["line"]
    assert q.QueryBoxTree(tree, line).tolist() == np.flatnonzero(q.HitBoxes(line, moved)).tolist()
    assert tree.boxes is moved
    with pytest.raises(ValueError, match="the tree has 5000 boxes, not 10"):
        q.RefitBoxTree(tree, moved[:10])


def test_the_tree_keeps_its_boxes_and_memory_alive(scene):
    boxes = scene.copy()
    watch = weakref.ref(boxes)
    tree = q.BuildBoxTree(boxes)
    assert tree.boxes is boxes and tree.count == 5000 and tree.nodeCount > 0
    assert tree.memory.nbytes == q.BoxTreeBytes(5000)
    expected = q.QueryBoxTree(tree, volumes()["volume"])
    del boxes
    gc.collect()
    assert watch() is not None
    assert q.QueryBoxTree(tree, volumes()["volume"]).tolist() == expected.tolist()
    del tree
    gc.collect()
    assert watch() is None


def test_the_empty_tree_and_refusals():
    assert q.QueryBoxTree(q.BoxTree(), volumes()["line"]).tolist() == []
    assert q.QueryBoxTree(q.BuildBoxTree(np.zeros((0, 2, 3))), volumes()["line"]).tolist() == []
    with pytest.raises(ValueError, match=r"\(n, 2, 3\)"):
        q.BuildBoxTree(np.zeros((4, 3)))
    with pytest.warns(q.KernelWarning, match="GPtFence: NULL pointer"):
        assert q.QueryBoxTree(q.BuildBoxTree(np.zeros((3, 2, 3))), q.PtFence(5)).tolist() == []
