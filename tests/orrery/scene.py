"""What orrery's scene looks like on screen, for the end-to-end, web and
Windows tests: the colour tests that recognise its bodies and how to steer
them into sight (the harness reads SCENE, tests/harness/programs.py).

orrery lights every body with one directional light: a body of colour c shows
k*c + s on screen, with k (ambient plus diffuse) from 0.2 to 0.7 and a grey
specular part s of at most an eighth. The tests below look at the channels
above the smallest one, where s cancels out."""

from harness.programs import WHITE_MINIMUM, is_grey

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


BODIES = {
    "sun": lit_sun, "Earth": lit_earth, "Mars": lit_mars, "tilted planet": lit_tilted,
    "belt": lit_belt, "moons and stars": lit_white}

# The sun has radius 20. From 300 away every orbit (the largest is 180) lies
# inside the view, and a faster camera brings the perpendicular planet out
# from behind the sun sooner; at 30 the eye is inside every orbit, so no body
# can pass before the sun.
SCENE = dict(centre_body=lit_sun, bodies=BODIES, centre_radius=20, centre_is_sphere=True,
             sun_at_centre=True, shaded=True, bodies_pass_before_centre=True,
             bodies_keys=("m",) * 40 + ("j", "j"), centre_keys=("i",) * 14)
