"""The kernel's messages: a failure status raises KernelError with the kernel's message and every message of the
call; a message without a failure is a KernelWarning through the warnings module, issued after the call returned
with its fallback; the warnings filter decides what becomes of it."""

import warnings

import numpy as np
import pytest

import quenril as q

NULL_UNIT = "GUnitVector: tried to create a NULL unit vector"


def test_a_failure_raises_kernel_error_with_the_kernels_message():
    with pytest.raises(q.KernelError) as failure:
        q.SetDistanceTolerance(1.0)
    assert str(failure.value) == "SetDistanceTolerance: distance tolerance not smaller than resfit."
    assert failure.value.status == 2
    assert failure.value.messages == ("SetDistanceTolerance: distance tolerance not smaller than resfit.",)
    assert q.GetDistanceTolerance() == 1e-06
    assert issubclass(q.KernelError, Exception) and issubclass(q.KernelWarning, RuntimeWarning)


def test_the_error_carries_every_message_of_the_call_and_the_last_as_its_text():
    square = np.array([[0, 0, 0], [0, 0, 0], [1, 1, 0], [0, 1, 0], [0, 0, 0]], float)
    with pytest.raises(q.KernelError) as failure:
        q.BuildRtPrism(square, q.UnitVector(0, 0, 1), 1, 0)  # positions 0 and 1 coincide
    assert failure.value.messages[-1] == str(failure.value)
    assert str(failure.value) == "BuildRtPrism: pts[0] and pts[1] are the same\n"


def test_a_message_without_failure_warns_after_the_fallback():
    with pytest.warns(q.KernelWarning) as caught:
        u = q.BuildUnitVector(0, 0, 0)
    assert u == q.UnitVector(0, 0, 0)
    assert [str(w.message) for w in caught] == [NULL_UNIT]
    assert caught[0].filename == __file__  # pointing at the caller's line


def test_each_message_of_a_call_warns_once_in_order():
    with pytest.warns(q.KernelWarning) as caught:
        q.Rotation2d(0.0, 0.0)  # two null messages of the normalisation
    assert [str(w.message) for w in caught] == ["GUnitVector2d: tried to create a NULL unit vector"] * 2


def test_a_call_that_reports_nothing_warns_nothing():
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        assert q.BuildUnitVector(0, 3, 4) == q.UnitVector(0, 0.6000000000000001, 0.8)


def test_the_warnings_filter_can_turn_a_message_into_an_error():
    with warnings.catch_warnings():
        warnings.simplefilter("error", q.KernelWarning)
        with pytest.raises(q.KernelWarning, match=NULL_UNIT):
            q.BuildUnitVector(0, 0, 0)
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", q.KernelWarning)
        q.BuildUnitVector(0, 0, 0)
    with pytest.warns(q.KernelWarning) as caught:  # nothing of the ignored call is left over
        q.Gassert_debug("a message of the caller's")
    assert [str(w.message) for w in caught] == ["a message of the caller's"]


def test_messages_of_a_batch_call_without_the_gil():
    lost = q.PtFence(5, None, q.UnitVector(0, 0, 1), 1, -1)  # positions lost: every test reports it
    boxes = np.zeros((4, 2, 3))
    with pytest.warns(q.KernelWarning) as caught:
        hits = q.HitBoxes(lost, boxes)
    assert not hits.any()
    assert [str(w.message) for w in caught] == ["GPtFence: NULL pointer"]  # once for the batch


def test_a_reader_fails_by_status_alone():
    with pytest.raises(q.KernelError) as failure:
        q.Box.from_text("1 2 3 four")
    assert failure.value.status == 2 and failure.value.messages == ()
    assert str(failure.value) == "GRead_from_File: the text of a Box does not convert"


def test_an_operators_message_warns_and_can_raise():
    with pytest.warns(q.KernelWarning, match="^GVector: trying to divide by 0.0$"):
        assert q.Vector(1, -1, 0) / 0.0 == q.Vector(1e30, -1e30, -1e30)
    with warnings.catch_warnings():
        warnings.simplefilter("error", q.KernelWarning)
        v = q.Vector(1, 2, 3)
        with pytest.raises(q.KernelWarning, match="divide by 0.0"):
            v /= 0.0
