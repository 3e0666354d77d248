"""The page draws what the native program draws: the canvas against the real
window on Xvfb, both held after the same ticks with the same keys given
first, in each of the camera's views."""

import time

from harness import held as hold
from webbase import WebTest

# Mesa's and the browser's rasterisers round shading and coverage a little
# differently: a channel within a tenth of its range counts as the same.
FUZZ_LEVELS = 26     # levels of 255
# Beyond the fuzz, pictures of the same tick differed on up to 5.1 % of the
# pixels either of them lights (ringspin's one-pixel lines and band ends;
# flatorbits 1.9 %, orrery 0.3 %): edges and shading. One tick off, they
# differed on 35 % to 145 %; a body out of place, missing or in another
# colour differs on its whole area.
MAX_DIFFERING_SHARE = 0.10   # of the pixels lit in either picture
EXPOSE_SETTLE = 0.5          # seconds for a held program to answer an expose


class MatchTest(WebTest):
    """Base of the comparisons of one program."""

    def test_pictures_match_the_native_program(self):
        for name, ticks, keys in hold.match_cases(self.facts, self.program.view_speed_keys):
            with self.subTest(name, ticks=ticks, keys=keys):
                native = self.native().held(self, ticks, keys)
                web = self.kind.held(self, ticks, keys)
                hold.assert_held_match(self, name, native, web, FUZZ_LEVELS, MAX_DIFFERING_SHARE, self.facts["window"])

    def test_a_held_window_keeps_its_frame_when_exposed(self):
        # A frame drawn for the window system after the hold (flatorbits'
        # stars are new each frame) must not replace the one compared.
        app, window, _ = self.native().start_held(self, 0)
        before = hold.settled_capture(self, window)
        window.expose()
        time.sleep(EXPOSE_SETTLE)
        after = hold.settled_capture(self, window)
        app.stop()
        self.assertTrue(after.identical(before), "the held window changed when it was exposed")
