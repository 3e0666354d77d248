"""What flatorbits' scene looks like on screen, for the end-to-end, web and
Windows tests: the colour tests that recognise its discs and the test of a
clear view (the harness reads SCENE, tests/harness/programs.py)."""

from harness.programs import unlit

# The flat sun fills pi * 36.7^2 = 4230 pixels seen from straight above;
# seen from e degrees above its plane it fills 4230 * sin(e).
OBLIQUE_SUN = (1500, 3500)  # pixels of the sun seen from about 20 to 55 degrees

BODIES = {
    "sun": unlit((1, 0, 0)), "planet 1": unlit((1, 0.7, 0)), "planet 2": unlit((0.2, 0.7, 0.9)),
    "planet 3": unlit((0, 0.9, 0)), "planet 4": unlit((0.9, 0.3, 0.5)), "stars": unlit((1, 1, 1))}


def oblique_sun(frame):
    """The sun seen at between about 20 and 55 degrees above its plane:
    neither edge-on (as at the start) nor from straight above (as in the
    frame drawn before the first tick)."""
    low, high = OBLIQUE_SUN
    return low <= frame.count(BODIES["sun"]) <= high


# The flat sun has radius 11.
SCENE = dict(centre_body=BODIES["sun"], bodies=BODIES, twinkles=True, clear_view=oblique_sun,
             centre_radius=11, centre_is_sphere=False, sun_at_centre=True)
