"""The text form through the kernel's own writers and readers on a memory stream: the writers' labelled text, the
readers' bare numbers, and the readers' statuses as errors."""

import numpy as np
import pytest

import quenril as q


def test_writers_give_the_kernels_text():
    box = q.BuildBox(0, 0, 0, 1, 2, 3)
    assert box.to_text() == ("GBox:\n low:  0.000000000000000e+00 0.000000000000000e+00 0.000000000000000e+00\n"
                             " high: 1.000000000000000e+00 2.000000000000000e+00 3.000000000000000e+00\n")
    fence = q.BuildPtFence(np.zeros((4, 3)), q.UnitVector(0, 0, 1), 0, 0)
    headers = [(q.G4x4(), "0.000000000000000e+00"), (q.BoreLine(), "GBoreLine:"), (q.BoreCone(), "GBoreCone:"),
               (q.Box2d(), "GBox2d:"), (q.Matrix(), "GMatrix (in rows):"), (q.Matrix2d(), "GMatrix2d (in rows):"),
               (q.Transf(), "GTransf:"), (q.Transf2d(), "GTransf2d:"), (fence, "GPtFence:"),
               (q.PtFrustum(fence), "GPtFrustum:"), (q.RtPrism(points=np.zeros((4, 3))), "GRtPrism:")]
    for value, header in headers:
        assert value.to_text().splitlines()[0] == header, type(value).__name__


def test_readers_take_bare_numbers():
    assert q.Box.from_text("0 0 0\n1 2 3") == q.BuildBox(0, 0, 0, 1, 2, 3)
    line = q.BoreLine.from_text("1 2 3  0 0 1  5 -5 0.25")
    assert line == q.BoreLine(q.Position(1, 2, 3), q.UnitVector(0, 0, 1), 5, -5, 0.25)
    fence = q.PtFence.from_text("3  0 0 0  1 0 0  0 0 0  0 0 1  2 -2")
    assert fence.numPoints == 3 and fence.points.tolist() == [[0, 0, 0], [1, 0, 0], [0, 0, 0]]
    assert fence.front == 2 and fence.back == -2
    g = q.Build4x4([0.5, -0.25, 0, 0.125, 0.25, 0.5, 0, 0, 0, 0, 2, 0, 1.5, -7, 3, 1])  # exact in sixteen digits
    assert q.G4x4.from_text(g.to_text()) == g  # the only reader that reads its writer's text


def test_readers_statuses_raise():
    with pytest.raises(q.KernelError) as too_many:
        q.PtFence.from_text("101")
    assert too_many.value.status == 1
    assert str(too_many.value) == "GRead_from_File: the PtFence has more than 100 positions"
    with pytest.raises(q.KernelError, match="the text of a Matrix does not convert") as broken:
        q.Matrix.from_text("1 2 3 x")
    assert broken.value.status == 2
    with pytest.raises(q.KernelError):
        q.Box.from_text("")


def test_a_fence_without_positions_writes_nothing():
    with pytest.raises(q.KernelError, match="PtFence has no array of positions") as failure:
        q.PtFence(4).to_text()
    assert failure.value.status == 2
