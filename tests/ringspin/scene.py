"""What ringspin's scene looks like on screen, for the end-to-end, web and
Windows tests: the colour tests that recognise its discs and bands and the
test of a clear view (the harness reads SCENE, tests/harness/programs.py)."""

from harness.programs import unlit

DISC_IN_SIGHT = 8  # pixels of each disc in a clear view
VIEW_KEYS = 8      # "j" presses that bring the discs into a clear view sooner

DISCS = {
    "yellow disc": unlit((1, 1, 0)), "red disc": unlit((1, 0, 0)), "green disc": unlit((0, 1, 0)),
    "blue disc": unlit((0, 0, 1)), "magenta disc": unlit((1, 0, 1)), "cyan disc": unlit((0, 1, 1))}
BODIES = dict(DISCS, **{
    "orange band": unlit((1, 0.5, 0)), "grey band": unlit((0.5, 0.5, 0.5)),
    "white band": unlit((1, 1, 1))})


def discs_in_sight(frame):
    """The six discs all show (they vanish when seen edge-on)."""
    counts = frame.colour_counts()
    return all(sum(n for c, n in counts.items() if test(c)) >= DISC_IN_SIGHT for test in DISCS.values())


SCENE = dict(centre_body=DISCS["yellow disc"], bodies=BODIES, view_speed_keys=VIEW_KEYS,
             clear_view=discs_in_sight, axis_disc=True, bodies_keys=("j",) * VIEW_KEYS)
