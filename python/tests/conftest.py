"""What every test of the module shares: the tolerances and validation settings put back after each test, and a
fixed-seed random source."""

import numpy as np
import pytest

import quenril


@pytest.fixture(autouse=True)
def restore_settings():
    """The settings are process-wide: each test leaves them as it found them."""
    saved = (quenril.GetRelativeTolerance(), quenril.GetDistanceTolerance(), quenril.GetFitTolerance())
    level, validate = quenril.GetValidLevel(), quenril.GetValidate()
    yield
    relative, distance, fit = saved
    # Widen the range first, so that every step keeps relative <= distance <= fit.
    quenril.SetRelativeTolerance(min(relative, quenril.GetRelativeTolerance()))
    quenril.SetFitTolerance(max(fit, quenril.GetFitTolerance()))
    quenril.SetDistanceTolerance(distance)
    quenril.SetRelativeTolerance(relative)
    quenril.SetFitTolerance(fit)
    quenril.SetValidLevel(0)
    quenril.SetValidate(validate)
    quenril.SetValidLevel(level)


@pytest.fixture
def rng():
    return np.random.default_rng(20260527)


def random_boxes(rng, n, spread=10.0):
    """n boxes of the kind a scene holds, with a null box, an infinite box and a NaN box among them."""
    low = rng.uniform(-spread, spread, (n, 3))
    boxes = np.stack([low, low + rng.uniform(0, 2, (n, 3))], axis=1)
    if n >= 3:
        boxes[0] = [[1e30] * 3, [-1e30] * 3]
        boxes[1] = [[-1e30] * 3, [1e30] * 3]
        boxes[2, 0, 1] = np.nan
    return boxes
