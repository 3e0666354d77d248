"""The harness's own pieces: decoding captures, counting colours and
differing pixels, telling orrery's lit bodies apart, reading the facts,
choosing an area's test classes, the driven windows' waits in time and
frames, and finding, typing into, counting the frames of and closing
windows on a private Xvfb through Xlib."""

import json
import os
import tempfile
import time
import types
import unittest

from Xlib import XK, X, Xatom
from Xlib.display import Display

from harness import area
from harness import driven
from harness import facts as factfile
from harness import frames
from harness import programs as pg
from harness import xserver as xh
import test_keys

EVENT_TIMEOUT = 10.0  # seconds for an event sent to a test window to arrive
QUIET = 0.3           # seconds in which an undrawn window must count no frame


def frame_of(width, height, lit):
    """A black frame with the given {(x, y): (r, g, b)} pixels."""
    data = bytearray(width * height * 3)
    for (x, y), colour in lit.items():
        i = 3 * (y * width + x)
        data[i:i + 3] = bytes(colour)
    return frames.Frame(width, height, bytes(data))


def changed(pixels, changes):
    """Lit pixels with some of them changed or added."""
    return {**pixels, **changes}


class FrameTest(unittest.TestCase):

    def test_server_image_is_read_row_by_row_as_rgb(self):
        # Two rows of two BGRX pixels, as the X server sends a 24-bit window.
        data = bytes([3, 2, 1, 0, 6, 5, 4, 0, 9, 8, 7, 0, 12, 11, 10, 0])
        frame = frames.Frame.from_array(xh.image_to_rgb(2, 2, data))
        self.assertEqual((frame.width, frame.height), (2, 2))
        self.assertEqual(frame.pixel(1, 0), (4, 5, 6))
        self.assertEqual(frame.pixel(0, 1), (7, 8, 9))
        self.assertEqual(frame.data, bytes(range(1, 13)))

    def test_short_pixels_are_refused(self):
        with self.assertRaises(xh.HarnessError):
            xh.image_to_rgb(2, 2, bytes(15))
        with self.assertRaises(frames.FrameError):
            frames.Frame(2, 2, bytes(11))

    def test_png_keeps_the_pixels_and_drops_alpha(self):
        frame = frame_of(3, 2, {(0, 0): (1, 2, 3), (2, 1): (250, 0, 7)})
        with tempfile.TemporaryDirectory() as folder:
            path = frames.save_artifact(folder, "a frame/with: odd name", frame)
            self.assertEqual(os.path.dirname(path), folder)
            with open(path, "rb") as f:
                again = frames.Frame.from_png(f.read())
        self.assertTrue(again.identical(frame))
        self.assertEqual(frames.save_artifact("", "none", frame), "")

    def test_comparison_keeps_both_pictures_and_their_difference(self):
        native = frame_of(2, 1, {(0, 0): (200, 100, 40)})
        web = frame_of(2, 1, {(1, 0): (9, 9, 9)})
        with tempfile.TemporaryDirectory() as folder:
            prefix = frames.save_comparison(folder, "orrery x view", native, web, [1])
            kept = {}
            for kind in ("native", "web", "diff"):
                with open("%s-%s.png" % (prefix, kind), "rb") as f:
                    kept[kind] = frames.Frame.from_png(f.read())
        self.assertTrue(kept["native"].identical(native))
        self.assertTrue(kept["web"].identical(web))
        self.assertEqual(kept["diff"].pixel(1, 0), frames.DIFF_MARK)
        self.assertEqual(frames.save_comparison("", "none", native, web, []), "")

    def test_colour_counts_and_predicates_count_pixels(self):
        # Zero bytes inside lit pixels must not be taken for black pixels.
        lit = {(1, 0): (0, 0, 5), (2, 0): (5, 0, 0), (0, 1): (0, 7, 0), (3, 2): (9, 9, 9), (3, 1): (9, 9, 9)}
        frame = frame_of(4, 3, lit)
        self.assertEqual(frame.colour_counts(), {(0, 0, 5): 1, (5, 0, 0): 1, (0, 7, 0): 1, (9, 9, 9): 2, (0, 0, 0): 7})
        self.assertEqual(frame.count(lambda p: p[2] > 0), 3)
        self.assertEqual(frame.lit_count(), 5)
        self.assertEqual(frame.chosen_pixels(lambda p: p[0] > 0).tolist(), [[5, 0, 0], [9, 9, 9], [9, 9, 9]])

    def test_masked_keeps_only_the_chosen_colours(self):
        frame = frame_of(2, 2, {(0, 0): (255, 255, 255), (1, 1): (255, 0, 0)})
        masked = frame.masked(lambda p: not pg.is_grey(p))
        self.assertEqual(masked.pixel(0, 0), (0, 0, 0))
        self.assertEqual(masked.pixel(1, 1), (255, 0, 0))
        self.assertEqual(frame.masked(lambda p: True).data, frame.data)

    def test_run_length_stops_at_the_first_miss_or_the_edge(self):
        frame = frame_of(5, 1, {(1, 0): (1, 0, 0), (2, 0): (1, 0, 0), (4, 0): (1, 0, 0)})
        red = lambda p: p[0] > 0
        self.assertEqual(frame.run_length(1, 0, 1, 0, red), 2)
        self.assertEqual(frame.run_length(4, 0, 1, 0, red), 1)
        self.assertEqual(frame.run_length(0, 0, 1, 0, red), 0)


class DifferenceTest(unittest.TestCase):
    """The one count of differing pixels, on frames with known differences."""

    BASE = {(0, 0): (10, 10, 10), (1, 0): (100, 100, 100), (2, 1): (0, 0, 200)}

    CASES = [
        # (what, pixels of the other frame, fuzz, indices that differ)
        ("the same", BASE, 0, []),
        ("one channel of one level", changed(BASE, {(0, 0): (10, 10, 11)}), 0, [0]),
        ("a pixel turned black", {(0, 0): (10, 10, 10), (1, 0): (100, 100, 100)}, 0, [5]),
        ("a pixel lit", changed(BASE, {(2, 0): (0, 1, 0)}), 0, [2]),
        ("within the fuzz", {(0, 0): (15, 5, 10), (1, 0): (100, 105, 95), (2, 1): (0, 5, 195)}, 5, []),
        ("one channel beyond the fuzz", changed(BASE, {(1, 0): (100, 100, 106)}), 5, [1]),
        ("two pixels beyond, either way", changed(BASE, {(0, 0): (0, 10, 10), (2, 1): (0, 0, 255)}), 5, [0, 5]),
        ("every pixel", {(x, y): (255, 255, 255) for x in range(3) for y in range(2)}, 5, [0, 1, 2, 3, 4, 5]),
    ]

    def test_differences_are_counted_per_pixel_beyond_the_fuzz(self):
        base = frame_of(3, 2, self.BASE)
        for what, pixels, fuzz, expected in self.CASES:
            with self.subTest(what):
                other = frame_of(3, 2, pixels)
                self.assertEqual(frames.differing_indices(base, other, fuzz).tolist(), expected)
                self.assertEqual(frames.differing_indices(other, base, fuzz).tolist(), expected)
                if fuzz == 0:
                    self.assertEqual(base.differing_pixels(other), len(expected))

    def test_frames_of_another_size_differ_everywhere(self):
        a, tall, wide = frame_of(2, 1, {}), frame_of(1, 2, {}), frame_of(3, 1, {})
        self.assertEqual(a.differing_pixels(tall), 2)
        self.assertEqual(len(frames.differing_indices(a, wide, 0)), 3)
        self.assertFalse(a.identical(tall))

    def test_difference_picture_marks_the_differing_pixels_on_the_dimmed_base(self):
        base = frame_of(2, 1, {(0, 0): (200, 100, 40), (1, 0): (8, 8, 8)})
        picture = frames.difference_picture(base, [1])
        self.assertEqual(picture.pixel(0, 0), (50, 25, 10))
        self.assertEqual(picture.pixel(1, 0), frames.DIFF_MARK)
        self.assertEqual(frames.lit_in_either(base, frame_of(2, 1, {(1, 0): (1, 1, 1)})), 2)


class LitColourTest(unittest.TestCase):
    """orrery's body colours as light 1 and the ambient light leave them:
    k * colour + s, with k from 0.2 (ambient only) to 0.7 and s a grey
    specular part up to 0.125, worked out by hand in 0..255."""

    CASES = [
        # (pixel, the one body it must be taken for)
        ((51, 26, 0), "sun"),          # sun, ambient only
        ((179, 89, 0), "sun"),         # sun, light straight on, no highlight
        ((210, 121, 32), "sun"),       # sun, with the whole highlight
        ((0, 0, 51), "Earth"),         # Earth, ambient only
        ((20, 20, 199), "Earth"),      # Earth, lit, with some highlight
        ((51, 0, 0), "Mars"),          # Mars, ambient only
        ((190, 11, 11), "Mars"),       # Mars, lit
        ((36, 31, 20), "tilted planet"),   # 0.2 * (0.7, 0.6, 0.4)
        ((125, 107, 71), "tilted planet"),  # 0.7 * (0.7, 0.6, 0.4)
        ((26, 5, 13), "belt"),         # 0.2 * (0.5, 0.1, 0.25)
        ((89, 18, 45), "belt"),        # 0.7 * (0.5, 0.1, 0.25)
        ((51, 51, 51), "moons and stars"),
        ((210, 210, 210), "moons and stars"),
    ]

    def test_each_lit_colour_is_taken_for_its_own_body_only(self):
        for pixel, body in self.CASES:
            with self.subTest(pixel=pixel):
                taken = [name for name, test in self.config.records["orrery"].bodies.items() if test(pixel)]
                self.assertEqual(taken, [body])

    def test_colours_of_no_body_are_outside_the_palette(self):
        orrery = self.config.records["orrery"]
        for pixel in ((0, 200, 0), (200, 0, 200), (10, 10, 10), (100, 100, 0)):
            with self.subTest(pixel=pixel):
                self.assertFalse(orrery.in_palette(pixel))


class DistanceTableTest(unittest.TestCase):
    """The distance keys' table against figures worked out by hand: the
    sun of radius r seen from d spans W r / sqrt(d^2 - r^2) pixels of a
    window W wide, the flat sun W r / d."""

    SPANS = [
        # (program, distance, pixels)
        ("orrery", 100, 102.1), ("orrery", 150, 67.3), ("orrery", 75, 138.3),
        ("flatorbits", 120, 73.3), ("flatorbits", 60, 146.7), ("flatorbits", 180, 48.9),
    ]
    DISTANCES = {"orrery": [100, 50, 150, 75, 100], "flatorbits": [120, 60, 180, 90, 120]}

    def test_spans_of_the_centre_body(self):
        for name, distance, pixels in self.SPANS:
            with self.subTest(name, distance=distance):
                self.assertAlmostEqual(self.config.records[name].centre_span(distance), pixels, delta=0.05)

    def test_keys_take_the_eye_to_the_distances_and_stop_it_at_the_centre(self):
        for name, distances in self.DISTANCES.items():
            with self.subTest(name):
                table = test_keys.size_table(self.config.records[name], test_keys.DISTANCE_STEPS)
                self.assertEqual([distance for _, _, distance in table], distances)
        orrery = self.config.records["orrery"]
        last_keys = test_keys.size_table(orrery, test_keys.DISTANCE_STEPS)[-1][0]
        self.assertEqual(last_keys, ["i"] * 25 + ["m"] * 20)


class FactsTest(unittest.TestCase):
    """The one reader of the facts file, on a small file written here."""

    FACTS = {"package": "pkg", "version": "9.1", "programs": {
        "a": {"name": "a", "title": "Alpha", "window_title": ["Alpha"],
              "window": {"width": 300, "height": 100, "x": 0, "y": 0}},
        "b": {"name": "b", "title": None, "window_title": ["", ""],
              "window": {"width": 200, "height": 400, "x": 5, "y": 5}}}}

    def test_facts_file_is_read_in_its_order_and_titles_are_joined_by_argv0(self):
        with tempfile.NamedTemporaryFile("w", suffix=".json", delete=False) as f:
            json.dump(self.FACTS, f)
        self.addCleanup(os.unlink, f.name)
        facts = factfile.load(f.name)
        self.assertEqual((facts.package, facts.version, list(facts.programs)), ("pkg", "9.1", ["a", "b"]))
        self.assertEqual(factfile.window_title(facts.program("a"), "/bin/a"), "Alpha")
        self.assertEqual(factfile.window_title(facts.program("b"), "./b"), "./b")
        self.assertEqual(factfile.largest_window(facts), (300, 400))
        with self.assertRaises(KeyError):
            facts.program("c")

    def test_the_build_s_facts_make_a_record_of_every_program(self):
        facts = self.config.facts
        self.assertEqual(sorted(self.config.records), sorted(facts.programs))
        for name, record in self.config.records.items():
            with self.subTest(name):
                window = facts.program(name)["window"]
                self.assertEqual(record.size, (window["width"], window["height"]))
                self.assertEqual(record.nearer, facts.program(name)["keys"]["nearer"])


def module_of(*classes):
    """A module holding the given classes, as an area module would."""
    module = types.ModuleType("test_made_here")
    for cls in classes:
        cls.__module__ = module.__name__
        setattr(module, cls.__name__, cls)
    return module


class AreaTest(unittest.TestCase):
    """Which classes of an area module the runner makes and runs for a name."""

    def test_templates_are_made_for_the_programs_they_apply_to(self):
        class Every(area.Template, unittest.TestCase):
            pass

        class Titled(area.Template, unittest.TestCase):
            @classmethod
            def applies(cls, program):
                return program.title is not None

        class Helpers(area.Template, unittest.TestCase):
            pass

        class Derived(Helpers):
            pass

        class Written(Every):  # written out for one program by hand
            PROGRAM = "orrery"

        class Index(area.Template, unittest.TestCase):
            PROGRAM = "index"

        class Once(unittest.TestCase):
            pass

        module = module_of(Every, Titled, Helpers, Derived, Written, Index, Once)
        cases = [
            # (name, the classes made, each with the PROGRAM it is given)
            ("orrery", [("Titled_orrery", "orrery"), ("Derived_orrery", "orrery"),
                        ("Written_orrery", "orrery"), ("Once", None)]),
            ("ringspin", [("Derived_ringspin", "ringspin"), ("Once", None)]),
            ("index", [("Index_index", "index"), ("Once", None)]),
        ]
        for name, expected in cases:
            with self.subTest(name):
                chosen = area.chosen_classes(module, name, self.config)
                self.assertEqual([(c.__name__, getattr(c, "PROGRAM", None)) for c in chosen], expected)
                self.assertTrue(all(c.config is self.config for c in chosen))


class CountedWindow:
    """A window whose frames are counted by hand."""

    def __init__(self):
        self.shown = 0

    def frames(self):
        return self.shown


class ClockTest(unittest.TestCase):
    """A span passes once both its time and its frames have; a wait gives
    up at its span, or once the frames stall for long."""

    def test_a_span_needs_its_time_and_its_frames(self):
        window = CountedWindow()
        clock = driven.Clock(window)
        self.assertTrue(clock.passed(driven.Span(0, 0)))
        self.assertFalse(clock.passed(driven.Span(0, 2)), "no frame shown yet")
        window.shown = 2
        self.assertTrue(clock.passed(driven.Span(0, 2)))
        self.assertFalse(clock.passed(driven.Span(60, 2)), "not a minute yet")

    def test_a_timeout_waits_for_its_frames_but_not_for_ever(self):
        window = CountedWindow()
        clock = driven.Clock(window)
        clock.start -= 2.0  # two seconds ago
        self.assertFalse(clock.expired(driven.Span(1.0, 5)), "too few frames, not stalled long")
        window.shown = 5
        self.assertTrue(clock.expired(driven.Span(1.0, 5)))
        window.shown = 0
        clock.start -= driven.STALL_FACTOR * 1.0
        self.assertTrue(clock.expired(driven.Span(1.0, 5)), "stalled")


class XWindowTest(unittest.TestCase):
    """Windows made here on a private Xvfb, found by exact title, sent XTEST
    keys and buttons and the window manager's close message."""

    TITLES = ["Velmora", "velmora", "Velmora 2", "a.b*c", "./ringspin"]

    @classmethod
    def setUpClass(cls):
        cls.server = xh.XServer()
        cls.addClassCleanup(cls.server.stop)
        cls.client = Display(cls.server.display)  # the windows' owner: a connection of its own
        cls.addClassCleanup(cls.client.close)
        cls.windows = {title: cls.make_window(title, i) for i, title in enumerate(cls.TITLES)}
        hidden = cls.make_window("Velmora", len(cls.TITLES), mapped=False)
        cls.hidden = hidden.id

    @classmethod
    def make_window(cls, title, i, mapped=True):
        screen = cls.client.screen()
        window = screen.root.create_window(
            20 + 60 * i, 30, 50, 40, 0, screen.root_depth, background_pixel=screen.white_pixel,
            event_mask=X.KeyPressMask | X.ButtonPressMask | X.StructureNotifyMask)
        window.set_wm_name(title)
        window.change_property(cls.client.intern_atom("WM_PROTOCOLS"), Xatom.ATOM, 32,
                               [cls.client.intern_atom("WM_DELETE_WINDOW")])
        if mapped:
            window.map()
        cls.client.sync()
        return window

    def next_event(self, kind):
        """The next event of a kind our windows get, within EVENT_TIMEOUT."""
        deadline = time.monotonic() + EVENT_TIMEOUT
        while time.monotonic() < deadline:
            while self.client.pending_events():
                event = self.client.next_event()
                if event.type == kind:
                    return event
            time.sleep(xh.POLL_INTERVAL)
        self.fail("no event of type %d within %.0f s" % (kind, EVENT_TIMEOUT))

    def test_lookup_takes_exactly_the_title_of_a_mapped_window(self):
        for title, window in self.windows.items():
            with self.subTest(title):
                found = [w.id for w in self.server.windows_named(title)]
                self.assertEqual(found, [window.id])
                self.assertNotIn(self.hidden, found)
        self.assertEqual(self.server.windows_named("Velm"), [])
        self.assertEqual(self.server.windows_named("a.b"), [])

    def test_window_geometry_title_and_picture(self):
        window = xh.Window.find(self.server, None, "velmora")
        self.assertEqual(window.geometry(), (80, 30, 50, 40))
        self.assertEqual(window.wm_name(), ("STRING", "velmora"))
        frame = window.capture()
        self.assertEqual((frame.width, frame.height), (50, 40))
        self.assertEqual(frame.colour_counts(), {(255, 255, 255): 50 * 40, (0, 0, 0): 0})

    def test_keys_and_buttons_arrive_through_xtest(self):
        window = xh.Window.find(self.server, None, "a.b*c")
        self.client.sync()
        for name, shifted in (("j", False), ("J", True)):
            with self.subTest(name):
                window.keys(name)
                event = self.next_event(X.KeyPress)
                if shifted:  # Shift itself comes first
                    event = self.next_event(X.KeyPress)
                self.assertEqual(event.window.id, window.id)
                self.assertEqual(bool(event.state & X.ShiftMask), shifted)
                self.assertEqual(self.client.keycode_to_keysym(event.detail, 0), XK.string_to_keysym("j"))
        window.click(3)
        self.assertEqual(self.next_event(X.ButtonPress).detail, 3)

    def test_frames_count_the_drawing_between_looks(self):
        window = xh.Window.find(self.server, None, "Velmora")
        drawn = self.windows["Velmora"]
        gc = drawn.create_gc(foreground=self.client.screen().black_pixel)
        first = window.frames()
        time.sleep(QUIET)
        self.assertEqual(window.frames(), first, "frames of a window nobody drew in")
        for x in range(3):  # three drawings before the next look count as one
            drawn.fill_rectangle(gc, x, 0, 1, 1)
        self.client.sync()
        deadline = time.monotonic() + EVENT_TIMEOUT
        while window.frames() == first and time.monotonic() < deadline:
            time.sleep(xh.POLL_INTERVAL)
        self.assertEqual(window.frames(), first + 1)
        drawn.fill_rectangle(gc, 5, 5, 1, 1)
        self.client.sync()
        deadline = time.monotonic() + EVENT_TIMEOUT
        while window.frames() == first + 1 and time.monotonic() < deadline:
            time.sleep(xh.POLL_INTERVAL)
        self.assertEqual(window.frames(), first + 2, "a drawing after the look")

    def test_close_sends_wm_delete_window(self):
        window = xh.Window.find(self.server, None, "Velmora 2")
        window.close()
        event = self.next_event(X.ClientMessage)
        self.assertEqual(event.window.id, window.id)
        self.assertEqual(event.client_type, self.client.intern_atom("WM_PROTOCOLS"))
        self.assertEqual(event.data[1][0], self.client.intern_atom("WM_DELETE_WINDOW"))

    def test_waiting_for_a_window_that_never_comes_fails_in_time(self):
        with self.assertRaises(xh.HarnessError):
            xh.Window.find(self.server, None, "no such window", timeout=0.5)
