"""examples/python/pick.py runs, writes its picture, and the picture is not blank: it shows the boxes of both
selections in their colours beside the grey of the others."""

import os
import pathlib
import subprocess
import sys

import matplotlib.image
import numpy as np

EXAMPLE = pathlib.Path(__file__).resolve().parents[2] / "examples" / "python" / "pick.py"


def pixels_of(image, colour):
    rgb = np.array([int(colour[i:i + 2], 16) / 255 for i in (1, 3, 5)])
    return int(np.sum(np.all(np.abs(image[:, :, :3] - rgb) < 0.02, axis=2)))


def test_the_example_writes_a_picture_of_both_selections(tmp_path):
    output = tmp_path / "pick.png"
    done = subprocess.run([sys.executable, str(EXAMPLE), "--boxes", "3000", "--output", str(output)],
                          capture_output=True, text=True, env=os.environ.copy(), timeout=120)
    assert done.returncode == 0, done.stderr
    assert done.stdout.count("one test per box gives them: True") == 2
    assert done.stdout.count("the box tree gives the same boxes as HitBoxes: True") == 2
    assert "the ray picks box " in done.stdout and "the ray picks box none" not in done.stdout
    image = matplotlib.image.imread(output)
    assert image.shape[:2] == (800, 800)
    assert image[:, :, :3].std() > 0.05  # not one flat colour
    for colour in ("#d62728", "#2ca02c", "#c7c7c7"):  # the ray's, the fence's and the other boxes'
        assert pixels_of(image, colour) > 100, colour
