"""The page's own controls do what the keyboard and the mouse do, and let
the reader stop the motion: each button of the picture's pad gives the
same picture as its key typed or its mouse button clicked on the canvas, and
a key typed on a button the picture of that key typed on the canvas; Pause and Play stop the program and go on with the very next tick,
and while paused a key draws a frame with no tick taken; a reader who asks for
reduced motion gets a still first frame, and the index's still pictures; a
tap on a button or the picture works it; a copied link gives the same
frame, and goes on as the page it was copied from; the status line says
what each input did and the program's view; the frame-rate readout comes
and goes. How the picture fits each screen: test_layout."""

import json
import os
import re

import pagetools as pt
from harness import frames
from webbase import WebTest, HELD_TIMEOUT, TICKS_TIMEOUT

CONTROL_TICKS = 30    # ticks a page runs after a control is pressed, before its picture is compared
LINK_TICKS = 10       # ticks the copied-link check plays its two pages on for
PAUSE_TICKS = 120     # ticks of the pause check's run
PAUSE_AFTER = 10      # ticks the pause check lets pass before it pauses
PHONE = (390, 844, 3)      # a phone's CSS width and height and its device pixel ratio
NARROWEST = (320, 640, 2)  # the narrowest screen the pages are made for
PAUSED_KEYS = 3       # presses of the nearer key on a paused page
CLIPBOARD = ["clipboardReadWrite", "clipboardSanitizedWrite"]  # the permissions Copy link and its check need
MOVING_PICTURES = (".webp",)  # the index's moving pictures, in the order it prefers them

STATUS = "document.getElementById('status').textContent"
READOUT_BUTTON = "document.getElementById('frame-rate-button')"
READOUT = "(r => r.hidden ? null : r.textContent)(document.getElementById('frame-rate'))"  # null while hidden
PAUSE_BUTTON = "document.getElementById('pause')"


def shown(number):
    """A distance or a speed as the status line writes it: at most four
    decimals, a minus sign below 0."""
    text = "%g" % round(abs(number), 4)
    return ("\u2212" if number < 0 and text != "0" else "") + text


class ControlsTest(WebTest):
    """Base of the checks of one program's page's controls."""

    def paused_picture(self, act=None, **query):
        """The picture after CONTROL_TICKS ticks of a page paused on its
        first frame, `act` done to it there, then played to its tick with
        no frame shown on the way."""
        pt.wait_paused_start(self, ticks=CONTROL_TICKS, frames="last", **query)
        if act is not None:
            act()
        return pt.play_to_hold(self)

    def assert_same_picture(self, got, wanted, what):
        """The two pictures agree to the bit; where not, both are kept (the
        wanted one as 'native')."""
        differing = frames.differing_indices(wanted, got, 0)
        if len(differing):
            self.fail("%s: %d pixels differ%s" % (
                what, len(differing), self.keep_comparison(what.replace(" ", "-"), wanted, got, differing)))

    def type_on_canvas(self, key):
        self.page.focus()
        self.page.press_key(key)

    def camera_keys(self):
        keys = self.facts["keys"]
        return [keys[role] for role in ("nearer", "farther", "faster", "slower")] + list(keys["axes"])

    def test_there_is_a_button_for_every_key_and_mouse_row(self):
        self.open_program(ticks=0)
        labels = [label for label, _, _ in pt.mouse_rows(self.facts)]
        self.assertEqual(sorted(self.page.evaluate(pt.PAD_LABELS)), sorted(self.camera_keys() + labels))

    def test_each_key_button_gives_the_picture_of_its_key(self):
        still = self.paused_picture()
        keys = self.facts["keys"]
        showing = [keys["nearer"], keys["farther"], keys["faster"], "x", "z"]  # each changes the view by then
        for key in self.camera_keys():
            with self.subTest(key=key):
                wanted = self.paused_picture(lambda: self.type_on_canvas(key))
                got = self.paused_picture(lambda: self.page.click(1, pt.control_button(key)))
                self.assert_same_picture(got, wanted, "key %s" % key)
                if key in showing:
                    self.assertNotEqual(got.differing_pixels(still), 0, "%r changed nothing" % key)
        self.assert_no_errors()

    def test_each_mouse_row_button_gives_the_picture_of_its_click(self):
        still = self.paused_picture()
        # The row that turns the motion the other way from its start shows by then.
        for label, button, glut_button in pt.mouse_rows(self.facts):
            with self.subTest(row=label):
                wanted = self.paused_picture(lambda: self.page.click(button))
                got = self.paused_picture(lambda: self.page.click(1, pt.control_button(label)))
                self.assert_same_picture(got, wanted, label)
                if (glut_button == 0) != self.facts["motion_at_start"]:
                    self.assertNotEqual(got.differing_pixels(still), 0, "the %s changed nothing" % label)
        self.assert_no_errors()

    def test_a_key_typed_on_a_button_gives_the_picture_of_the_key_on_the_canvas(self):
        keys = self.facts["keys"]
        key = keys["nearer"]

        def typed_on(expression):
            def act():
                self.page.evaluate("(%s).focus()" % expression)
                self.page.press_key(key)
            return act

        wanted = self.paused_picture(typed_on("document.getElementById('canvas')"))
        for name, expression in (("pad button", pt.control_button(keys["faster"])), ("Pause", PAUSE_BUTTON)):
            with self.subTest(focus=name):
                self.assert_same_picture(self.paused_picture(typed_on(expression)), wanted, "%r on the %s" % (key, name))
        self.assert_no_errors()

    def test_paused_a_key_shows_its_camera_and_takes_no_tick(self):
        """The frame drawn for the keys places the eye at the angle reached
        with the keys' distance, without the tick's step."""
        pt.wait_paused_start(self)
        before = self.program.view(self.page.capture())
        self.assertEqual(pt.quiet_progress(self), (0, 1), "(ticks, frames) before the keys")
        for _ in range(PAUSED_KEYS):
            self.page.click(1, pt.control_button(self.facts["keys"]["nearer"]))
        self.page.wait_for("window.viewerFrames > 1", TICKS_TIMEOUT, "a frame drawn for the keys")
        ticks, _ = pt.quiet_progress(self)
        self.page.evaluate("window.scrollTo(0, 0)")
        after = self.program.view(self.page.capture())
        self.assertEqual(ticks, 0, "ticks taken while paused")
        self.assertFalse(self.program.same_view(after, before), "the keys changed nothing on the paused picture")
        self.assertTrue(self.page.evaluate("window.viewerPaused"), "the page is no longer paused")
        self.assert_no_errors()

    def test_a_copied_link_gives_the_same_frame_and_goes_on_as_the_page(self):
        keys = self.facts["keys"]
        pressed = keys["nearer"] * 2 + keys["faster"] + "x"
        self.page.browser.call("Browser.grantPermissions", {"permissions": CLIPBOARD})
        pt.wait_paused_start(self, ticks=LINK_TICKS)
        history = self.page.evaluate("history.length")
        for key in pressed:
            self.page.click(1, pt.control_button(key))
        inputs = pt.wait_address_inputs(self.page, 1 + len(pressed))
        self.assertEqual("".join(chr(value) for _, kind, value in inputs if kind == pt.KEY), pressed,
                         "the address's keys")
        self.assertEqual(inputs[0], (0, pt.PAUSE, 0), "the reader's pause, before the keys")
        self.assertEqual(self.page.evaluate("history.length"), history, "the keys added to the history")
        self.page.click(1, "document.getElementById('copy-link')")
        self.page.wait_for("document.getElementById('copied').textContent !== ''", TICKS_TIMEOUT, "the link copied")
        self.assertEqual(self.page.evaluate("document.getElementById('copied').textContent"), "Link copied.")
        link = self.page.evaluate("navigator.clipboard.readText()")
        self.assertEqual(link, self.page.evaluate("location.href"), "the copied link")
        self.page.evaluate("window.scrollTo(0, 0)")
        paused = self.page.capture()
        other = self.page.browser.new_page()
        self.addCleanup(other.close)
        self.pin(other)
        other.open(link)
        other.wait_for("window.viewerReplaying === false", HELD_TIMEOUT, "the copied link replayed")
        self.assertEqual(other.evaluate("[viewerTicks, viewerFrames, viewerPaused]"),
                         self.page.evaluate("[viewerTicks, viewerFrames, viewerPaused]"), "(ticks, frames, paused)")
        self.assert_same_picture(other.capture(), paused, "the copied link's paused picture")
        # Played on, both go on alike: flatorbits' stars, new at every
        # frame, too, since the link's page drew the frames the keys did.
        # A page draws while it is the browser's front tab.
        self.page.call("Page.bringToFront")
        wanted = pt.play_to_hold(self)
        other.call("Page.bringToFront")
        other.click(1, PAUSE_BUTTON)
        other.wait_for("window.viewerHeld === true", HELD_TIMEOUT, "the copied link's page held")
        other.evaluate("window.scrollTo(0, 0)")
        self.assert_same_picture(other.capture(), wanted, "the copied link's picture once played")
        self.assert_no_errors()

    def test_the_status_line_says_what_each_input_did_and_the_program_s_view(self):
        f, keys = self.facts, self.facts["keys"]
        actions = {key: row["action"] for row in f["controls"] if row["kind"] == "keys" for key in row["keys"]}
        rows = pt.mouse_rows(f)
        nearer_presses = f["start_distance"] // f["distance_step"] + 1  # past 0, where some stop
        distance = 0 if f["distance_stops_at_zero"] else f["start_distance"] - nearer_presses * f["distance_step"]
        switch = 1 if f["motion_at_start"] else 0  # the mouse row that changes the scene's motion
        upper = "act as lower case, " + actions[keys["nearer"]] if f["upper_case_keys"] else "not one of"

        def press(label, times=1):
            return lambda: self.page.evaluate("(b => { for (let i = 0; i < %d; i++) b.click(); return true; })(%s)"
                                              % (times, pt.control_button(label)))

        def typed(key):
            return lambda: (self.page.focus(), self.page.press_key(key))

        cases = [
            ("at the start", None, ["Eye at distance %g," % f["start_distance"], "about the Y axis"]),
            ("nearer, past 0", press(keys["nearer"], nearer_presses),
             ["%s: %s." % (keys["nearer"], actions[keys["nearer"]]), "distance %s," % shown(distance)]),
            ("an axis", typed("x"), ["x: %s." % actions["x"], "about the X axis"]),
            ("faster", press(keys["faster"]),
             ["%s: %s." % (keys["faster"], actions[keys["faster"]]),
              "at %s radians a tick" % shown(f["start_step"] + f["speed_step"])]),
            ("the scene's motion", press(rows[switch][0]), ["%s." % rows[switch][0]]),
            ("an upper-case letter", typed(keys["nearer"].upper()), ["%s: %s" % (keys["nearer"].upper(), upper)]),
        ]
        self.open_program(ticks=0)
        pt.wait_running(self)
        self.assertEqual(self.page.evaluate("document.getElementById('status').getAttribute('aria-live')"), "polite")
        for name, act, said in cases:
            with self.subTest(name):
                if act is not None:
                    act()
                text = self.page.wait_for("(t => %s.every(w => t.includes(w)) && t)(%s)" % (
                    json.dumps(said), STATUS), TICKS_TIMEOUT, "the status line to say %s" % said)
                motion = text.rsplit("; ", 1)[1].rstrip(".")
                moving = f["motion_at_start"] != (name in ("the scene's motion", "an upper-case letter"))
                self.assertTrue(rows[0 if moving else 1][0].startswith(motion), "%r for the scene's motion" % motion)
        self.assert_no_errors()

    def test_the_frame_rate_readout_comes_and_goes_by_a_tap_a_key_or_a_click(self):
        pt.emulate_phone(self, *PHONE)
        self.open_program()
        pt.wait_running(self)
        self.assertIsNone(self.page.evaluate(READOUT), "the readout before it is asked for")
        self.assertEqual(self.page.evaluate(READOUT_BUTTON + ".getAttribute('aria-pressed')"), "false")
        pt.tap(self.page, READOUT_BUTTON)
        text = self.page.wait_for("(t => t && /^\\d+ ticks? a second, \\d+\\.\\d ms a frame/.test(t) && t)(%s)"
                                  % READOUT, TICKS_TIMEOUT, "the readout's figures")
        self.assertGreater(int(text.split()[0]), 0, "ticks a second of a running page: %s" % text)
        self.assertEqual(self.page.evaluate(READOUT_BUTTON + ".getAttribute('aria-pressed')"), "true")
        self.assertEqual(pt.axe_violations(self.page, self.config.axe), [], "axe-core's findings with the readout")
        self.page.evaluate(READOUT_BUTTON + ".focus()")
        self.page.press_key("Enter")
        self.page.wait_for("%s === null" % READOUT, TICKS_TIMEOUT, "the readout gone after Enter")
        self.assertEqual(self.page.evaluate(READOUT_BUTTON + ".getAttribute('aria-pressed')"), "false")
        self.page.click(1, READOUT_BUTTON)
        self.page.wait_for("%s !== null" % READOUT, TICKS_TIMEOUT, "the readout back after a click")
        self.assert_no_errors()

    def test_query_keys_above_one_byte_are_dropped(self):
        plain = self.held_page(CONTROL_TICKS)[0]
        with_i = self.held_page(CONTROL_TICKS, keys="i")[0]
        self.assertNotEqual(with_i.differing_pixels(plain), 0, "'i' changed nothing")
        # U+0169 ends in the byte of "i"; U+1F30D lies beyond the first plane.
        self.assert_same_picture(self.held_page(CONTROL_TICKS, keys="\u0169")[0], plain, "keys U+0169")
        self.assert_same_picture(self.held_page(CONTROL_TICKS, keys="\u0169i\U0001f30d")[0], with_i, "keys U+0169 i")

    def test_pause_and_play_go_on_with_the_next_tick(self):
        wanted, ticks, frames = self.held_page(PAUSE_TICKS)
        self.open_program(ticks=PAUSE_TICKS)
        self.page.wait_for("window.viewerTicks >= %d" % PAUSE_AFTER, TICKS_TIMEOUT)
        self.page.click(1, PAUSE_BUTTON)
        self.page.wait_for("window.viewerPaused === true", TICKS_TIMEOUT, "paused")
        paused = pt.quiet_progress(self)
        self.assertLess(paused[0], PAUSE_TICKS, "the page was held before the pause")
        self.assertEqual(pt.quiet_progress(self), paused, "(ticks, frames) while paused")
        self.assertEqual(self.page.evaluate(PAUSE_BUTTON + ".textContent"), "Play")
        got = pt.play_to_hold(self)
        self.assertEqual(self.progress(), (ticks, frames), "(ticks, frames) once held")
        self.assert_same_picture(got, wanted, "paused and played")
        self.assert_no_errors()

    def test_reduced_motion_starts_paused_on_the_first_frame(self):
        pt.wait_paused_start(self)
        self.assertEqual(pt.quiet_progress(self), (0, 1), "(ticks, frames) before Play")
        self.assertEqual(self.page.evaluate(PAUSE_BUTTON + ".textContent"), "Play")
        self.page.click(1, PAUSE_BUTTON)
        self.wait_ticks(1)
        self.assertEqual(self.page.evaluate(PAUSE_BUTTON + ".textContent"), "Pause")
        self.assert_no_errors()

    def test_a_tap_on_a_button_hands_the_program_its_key(self):
        pt.emulate_phone(self, *PHONE)
        self.open_program(ticks=0)
        pt.wait_running(self)
        faster = self.facts["keys"]["faster"]
        taken = pt.keys_taken(self.page)[0]
        pt.tap(self.page, pt.control_button(faster))
        self.page.wait_for("window.viewerKeysTaken === %d" % (taken + 1), TICKS_TIMEOUT, "the tapped key")
        self.assertEqual(pt.keys_taken(self.page), (taken + 1, ord(faster)))
        self.assert_no_errors()


    def test_a_tap_on_the_canvas_is_a_left_button_click(self):
        pt.emulate_phone(self, *PHONE)

        buttons = {glut: button for _, button, glut in pt.mouse_rows(self.facts)}

        def then(act):
            """With the scene stopped first where it starts moving."""
            def both():
                if self.facts["motion_at_start"]:
                    self.page.click(buttons[1])
                if act is not None:
                    act()
            return both

        still = self.paused_picture(then(None))
        wanted = self.paused_picture(then(lambda: self.page.click(buttons[0])))
        got = self.paused_picture(then(lambda: pt.tap(self.page, "document.getElementById('canvas')")))
        self.assert_same_picture(got, wanted, "a tap")
        self.assertNotEqual(got.differing_pixels(still), 0, "the tap changed nothing")
        self.assert_no_errors()

# Each picture's file name as shown, its loading and whether it has loaded.
INDEX_PICTURES = """[...document.images].map(i => ({shown: i.currentSrc.split("/").pop(),
  loading: i.loading, complete: i.complete && i.naturalWidth > 0}))"""


def picture_kind(file):
    """A picture's program and kind, less the width it was made at:
    'orrery-640.webp' is 'orrery.webp'."""
    return re.sub(r"-[0-9]+(?=\.)", "", file)


class IndexControls(WebTest):
    """The site's front page: moving pictures loaded lazily but for the
    first, still ones for reduced motion, and no sideways scrolling on a
    phone."""

    PROGRAM = "index"

    def pictures(self):
        self.open_page("index.html")
        self.page.wait_for("[...document.images].every(i => i.complete)", HELD_TIMEOUT, "the pictures loaded")
        return self.page.evaluate(INDEX_PICTURES)

    def moving_picture(self, name):
        made = [picture_kind(f) for f in os.listdir(os.path.join(self.config.site, "pictures"))]
        for kind in MOVING_PICTURES:
            if name + kind in made:
                return name + kind
        return name + ".png"

    def test_pictures_move_lazily_and_stand_still_for_reduced_motion(self):
        for reduced in (False, True):
            with self.subTest(reduced_motion=reduced):
                pt.prefer_reduced_motion(self, reduced)
                shown = self.pictures()
                names = sorted(picture_kind(p["shown"]) for p in shown)
                wanted = sorted(name + ".png" if reduced else self.moving_picture(name) for name in self.config.facts.programs)
                self.assertEqual(names, wanted, "the pictures shown")
                self.assertTrue(all(p["complete"] for p in shown), shown)
                self.assertEqual([p["loading"] for p in shown], ["auto"] + ["lazy"] * (len(shown) - 1),
                                 "the first picture is wanted at once, the others when near")

    def test_on_the_narrowest_screen_nothing_scrolls_sideways(self):
        pt.emulate_phone(self, *NARROWEST)
        self.pictures()
        sideways = self.page.evaluate(pt.SIDEWAYS)
        self.assertLessEqual(sideways["scrollWidth"], sideways["innerWidth"], "the index's width")
