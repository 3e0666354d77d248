"""What a user sees of each program (window, keys, scene colours) as plain
records. The window and key facts come from the facts file the build writes
from the programs' records; what the scene looks like, with the colour tests
that recognise its bodies on screen, is each program's tests/NAME/scene.py
(SCENE), made with the colour helpers here."""

import importlib.util
import math
import os
from dataclasses import dataclass, field

TITLE_IS_PATH = None  # a program whose title is the path it was started by
VIEW_HALF_ANGLE = 45  # degrees: each program sees 90 degrees across its window
UNLIT_TOLERANCE = 2   # levels an unlit colour may be off on screen (rounding)
WHITE_MINIMUM = 20    # level a lit white body shows at least
STAR_TOLERANCE = 60   # pixels a star of size exactly 1 covers when it takes the sun's red
TESTS_DIR = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))  # tests/, a folder a program
SCENE_FILE = "scene.py"  # in the program's folder of tests/


def near(pixel, colour, tolerance=UNLIT_TOLERANCE):
    """A pixel within `tolerance` levels of an unlit colour given in 0..1."""
    return all(abs(p - c * 255) <= tolerance + 0.5 for p, c in zip(pixel, colour))


def is_grey(pixel):
    """White, grey or black: equal channels (flatorbits' twinkling stars)."""
    r, g, b = pixel
    return abs(r - g) <= 1 and abs(g - b) <= 1


def unlit(colour):
    """The colour test of an unlit body."""
    return lambda p: near(p, colour)


@dataclass(frozen=True)
class Program:
    name: str
    title: str                 # TITLE_IS_PATH: the path it was started by
    position: tuple            # absolute upper-left corner, pixels
    size: tuple                # width, height in pixels
    nearer: str                # key that brings the eye nearer
    farther: str               # key that takes the eye farther
    start_distance: int        # world units
    distance_step: int         # world units per distance key
    upper_case_keys: bool      # upper-case letters act as lower case
    runs_backwards: bool       # "k" on a stopped camera runs it backwards
    start_step: float          # the camera's step at start, radians a tick
    speed_step: float          # what "j" adds to the step and "k" takes off
    motion_at_start: bool      # SceneMotion on at start
    centre_body: object        # colour test of the body the camera looks at
    bodies: dict = field(default_factory=dict)  # named colour tests
    twinkles: bool = False     # the picture changes on every frame (stars)
    view_speed_keys: int = 0   # "j" presses that bring a clear view sooner
    clear_view: object = None  # test of a frame that shows the scene clearly
    distance_stops_at_zero: bool = True  # the eye stops at the centre
    centre_radius: float = 0   # world units of the body the camera looks at (0: not measured)
    centre_is_sphere: bool = True  # a sphere, or a flat disc across the Y axis
    sun_at_centre: bool = False    # a body stands at the origin the camera looks at
    bodies_pass_before_centre: bool = False  # moving bodies hide the centre body for a while
    shaded: bool = False       # bodies shaded by a light
    axis_disc: bool = False    # a disc floats on the axis above the centre
    bodies_keys: tuple = ()    # keys that bring every named body into sight sooner
    centre_keys: tuple = ()    # keys after which nothing passes before the centre body

    def centre_span(self, distance):
        """Pixels across the window the centre body spans from `distance`:
        a sphere's outline, or a disc lying across the upright Y axis."""
        half = self.size[0] / 2 / math.tan(math.radians(VIEW_HALF_ANGLE))
        r = self.centre_radius
        return 2 * half * r / (math.sqrt(distance ** 2 - r ** 2) if self.centre_is_sphere else distance)

    def view(self, frame):
        """The part of a frame that stands still when the scene and camera do."""
        return frame.masked(lambda p: not is_grey(p)) if self.twinkles else frame

    def in_palette(self, pixel):
        """Black or the colour of one of the scene's bodies."""
        return pixel == (0, 0, 0) or any(test(pixel) for test in self.bodies.values())

    def still_tolerance(self):
        """Pixels two views of a still scene may differ by: a star of size
        exactly 1 takes the current colour, which can be the sun's red."""
        return STAR_TOLERANCE if self.twinkles else 0

    def same_view(self, a, b):
        """Whether two views (frames passed through view()) show the scene
        alike, within the tolerance of a still scene."""
        return a.differing_pixels(b) <= self.still_tolerance()


def from_facts(facts, name, **scene):
    """A program's record: its window and keys from the facts, what its
    scene looks like from the arguments."""
    f = facts.program(name)
    window = f["window"]
    return Program(
        name=name, title=f["title"], position=(window["x"], window["y"]),
        size=(window["width"], window["height"]),
        nearer=f["keys"]["nearer"], farther=f["keys"]["farther"],
        start_distance=f["start_distance"], distance_step=f["distance_step"],
        distance_stops_at_zero=f["distance_stops_at_zero"],
        upper_case_keys=f["upper_case_keys"], runs_backwards=not f["speed_stops_at_zero"],
        motion_at_start=f["motion_at_start"], start_step=f["start_step"], speed_step=f["speed_step"],
        **scene)


def scene_path(name):
    """The file that says what a program's scene looks like."""
    return os.path.join(TESTS_DIR, name, SCENE_FILE)


def scene(name):
    """What a program's scene looks like and how to steer it into sight: the
    SCENE of its tests/NAME/scene.py."""
    path = scene_path(name)
    if not os.path.isfile(path):
        raise KeyError("%s has no scene record: no %s" % (name, os.path.relpath(path, os.path.dirname(TESTS_DIR))))
    spec = importlib.util.spec_from_file_location("%s_scene" % name, path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module.SCENE


def records(facts):
    """The record of every program in the facts."""
    return {name: from_facts(facts, name, **scene(name)) for name in facts.programs}
