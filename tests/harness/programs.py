"""What a user sees of each program (window, keys, scene colours) as plain
records, and the colour tests that recognise its bodies on screen. The window
and key facts come from the facts file the build writes from the programs'
profiles; what the scene looks like is written here."""

import math
from dataclasses import dataclass, field

TITLE_IS_PATH = None  # a program whose title is the path it was started by
VIEW_HALF_ANGLE = 45  # degrees: each program sees 90 degrees across its window
UNLIT_TOLERANCE = 2   # levels an unlit colour may be off on screen (rounding)
WHITE_MINIMUM = 20    # level a lit white body shows at least
# flatorbits' sun fills pi * 36.7^2 = 4230 pixels seen from straight above;
# seen from e degrees above its plane it fills 4230 * sin(e).
OBLIQUE_SUN = (1500, 3500)  # pixels of the sun seen from about 20 to 55 degrees
DISC_IN_SIGHT = 8     # pixels of each of ringspin's discs in a clear view
STAR_TOLERANCE = 60   # pixels a star of size exactly 1 covers when it takes the sun's red
RINGSPIN_VIEW_KEYS = 8  # "j" presses that bring ringspin's discs into a clear view sooner


def near(pixel, colour, tolerance=UNLIT_TOLERANCE):
    """A pixel within `tolerance` levels of an unlit colour given in 0..1."""
    return all(abs(p - c * 255) <= tolerance + 0.5 for p, c in zip(pixel, colour))


def is_grey(pixel):
    """White, grey or black: equal channels (flatorbits' twinkling stars)."""
    r, g, b = pixel
    return abs(r - g) <= 1 and abs(g - b) <= 1


# orrery lights every body with one directional light: a body of colour c
# shows k*c + s on screen, with k (ambient plus diffuse) from 0.2 to 0.7 and
# a grey specular part s of at most an eighth. The tests below look at the
# channels above the smallest one, where s cancels out.
LIT_MINIMUM = 15  # levels above the smallest channel a lit body shows at least


def lit_sun(p):
    """orrery's sun, orange (1, 0.5, 0): green above blue by half of red's lead."""
    r, g, b = p
    return r - b >= LIT_MINIMUM and 0.42 <= (g - b) / (r - b) <= 0.58 and b <= 0.45 * r


def lit_earth(p):
    """Blue (0, 0, 1): red and green equal, well below blue."""
    r, g, b = p
    return b - max(r, g) >= LIT_MINIMUM and abs(r - g) <= 2


def lit_mars(p):
    """Red (1, 0, 0): green and blue equal, well below red."""
    r, g, b = p
    return r - max(g, b) >= LIT_MINIMUM and abs(g - b) <= 2


def lit_tilted(p):
    """The perpendicular planet, tan (0.7, 0.6, 0.4)."""
    r, g, b = p
    return r - b >= LIT_MINIMUM and 0.58 <= (g - b) / (r - b) <= 0.76 and b >= 0.5 * r


def lit_belt(p):
    """A belt body, (0.5, 0.1, 0.25): blue above green by 3/8 of red's lead."""
    r, g, b = p
    return r - g >= LIT_MINIMUM and g <= b and 0.25 <= (b - g) / (r - g) <= 0.5


def lit_white(p):
    """A moon or a star: grey, not black."""
    return is_grey(p) and p[0] >= WHITE_MINIMUM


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


ORRERY_BODIES = {
    "sun": lit_sun, "Earth": lit_earth, "Mars": lit_mars, "tilted planet": lit_tilted,
    "belt": lit_belt, "moons and stars": lit_white}

FLATORBITS_BODIES = {
    "sun": unlit((1, 0, 0)), "planet 1": unlit((1, 0.7, 0)), "planet 2": unlit((0.2, 0.7, 0.9)),
    "planet 3": unlit((0, 0.9, 0)), "planet 4": unlit((0.9, 0.3, 0.5)), "stars": unlit((1, 1, 1))}

RINGSPIN_DISCS = {
    "yellow disc": unlit((1, 1, 0)), "red disc": unlit((1, 0, 0)), "green disc": unlit((0, 1, 0)),
    "blue disc": unlit((0, 0, 1)), "magenta disc": unlit((1, 0, 1)), "cyan disc": unlit((0, 1, 1))}
RINGSPIN_BODIES = dict(RINGSPIN_DISCS, **{
    "orange band": unlit((1, 0.5, 0)), "grey band": unlit((0.5, 0.5, 0.5)),
    "white band": unlit((1, 1, 1))})


def oblique_sun(frame):
    """flatorbits' sun seen at between about 20 and 55 degrees above its
    plane: neither edge-on (as at the start) nor from straight above (as in
    the frame drawn before the first tick)."""
    low, high = OBLIQUE_SUN
    return low <= frame.count(FLATORBITS_BODIES["sun"]) <= high


def discs_in_sight(frame):
    """ringspin's six discs all show (they vanish when seen edge-on)."""
    counts = frame.colour_counts()
    return all(sum(n for c, n in counts.items() if test(c)) >= DISC_IN_SIGHT
               for test in RINGSPIN_DISCS.values())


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


# What each program's scene looks like and how to steer it into sight.
SCENES = {
    # The sun has radius 20. From 300 away every orbit (the largest is 180)
    # lies inside the view, and a faster camera brings the perpendicular
    # planet out from behind the sun sooner; at 30 the eye is inside every
    # orbit, so no body can pass before the sun.
    "orrery": dict(centre_body=lit_sun, bodies=ORRERY_BODIES, centre_radius=20, centre_is_sphere=True,
                   sun_at_centre=True, shaded=True, bodies_pass_before_centre=True,
                   bodies_keys=("m",) * 40 + ("j", "j"), centre_keys=("i",) * 14),
    # The flat sun has radius 11.
    "flatorbits": dict(centre_body=FLATORBITS_BODIES["sun"], bodies=FLATORBITS_BODIES,
                       twinkles=True, clear_view=oblique_sun, centre_radius=11, centre_is_sphere=False,
                       sun_at_centre=True),
    "ringspin": dict(centre_body=RINGSPIN_DISCS["yellow disc"], bodies=RINGSPIN_BODIES,
                     view_speed_keys=RINGSPIN_VIEW_KEYS, clear_view=discs_in_sight, axis_disc=True,
                     bodies_keys=("j",) * RINGSPIN_VIEW_KEYS),
}


def records(facts):
    """The record of every program in the facts."""
    unknown = [name for name in facts.programs if name not in SCENES]
    if unknown:
        raise KeyError("no scene record in tests/harness/programs.py SCENES for %s" % ", ".join(unknown))
    return {name: from_facts(facts, name, **SCENES[name]) for name in facts.programs}
