"""The harness's own pieces that need no X server: reading captures, finding
lit pixels, comparing frames, and telling orrery's lit bodies apart."""

import unittest

import programs as pg
from xharness import Frame, HarnessError


def frame_of(width, height, lit):
    """A black frame with the given {(x, y): (r, g, b)} pixels."""
    data = bytearray(width * height * 3)
    for (x, y), colour in lit.items():
        i = 3 * (y * width + x)
        data[i:i + 3] = bytes(colour)
    return Frame(width, height, bytes(data))


class FrameTest(unittest.TestCase):

    def test_ppm_with_a_comment_is_read_row_by_row(self):
        blob = b"P6\n# made by hand\n2 2\n255\n" + bytes([1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12])
        frame = Frame.from_ppm(blob)
        self.assertEqual((frame.width, frame.height), (2, 2))
        self.assertEqual(frame.pixel(1, 0), (4, 5, 6))
        self.assertEqual(frame.pixel(0, 1), (7, 8, 9))

    def test_sixteen_bit_or_short_ppm_is_refused(self):
        for blob in (b"P6 1 1 65535\n" + bytes(6), b"P6 2 2 255\n" + bytes(11), b"P3 1 1 255\n0 0 0"):
            with self.subTest(blob=blob[:12]):
                with self.assertRaises(HarnessError):
                    Frame.from_ppm(blob)

    def test_lit_pixels_stay_on_pixel_boundaries(self):
        # Zero bytes inside lit pixels must not shift the search by a byte.
        lit = {(1, 0): (0, 0, 5), (2, 0): (5, 0, 0), (0, 1): (0, 7, 0), (3, 2): (9, 9, 9)}
        frame = frame_of(4, 3, lit)
        found = {(i % 4, i // 4): colour for i, colour in frame.lit_pixels()}
        self.assertEqual(found, lit)
        self.assertEqual(frame.colour_counts()[(0, 0, 0)], 12 - 4)
        self.assertEqual(frame.count(lambda p: p[2] > 0), 2)

    def test_differing_pixels_counts_pixels_not_bytes(self):
        a = frame_of(3, 2, {(0, 0): (1, 1, 1)})
        b = frame_of(3, 2, {(0, 0): (2, 2, 2), (2, 1): (0, 0, 1)})
        self.assertEqual(a.differing_pixels(b), 2)
        self.assertEqual(a.differing_pixels(a), 0)
        self.assertEqual(a.differing_pixels(frame_of(2, 3, {})), 6)

    def test_masked_keeps_only_the_chosen_colours(self):
        frame = frame_of(2, 2, {(0, 0): (255, 255, 255), (1, 1): (255, 0, 0)})
        masked = frame.masked(lambda p: not pg.is_grey(p))
        self.assertEqual(masked.pixel(0, 0), (0, 0, 0))
        self.assertEqual(masked.pixel(1, 1), (255, 0, 0))

    def test_run_length_stops_at_the_first_miss_or_the_edge(self):
        frame = frame_of(5, 1, {(1, 0): (1, 0, 0), (2, 0): (1, 0, 0), (4, 0): (1, 0, 0)})
        red = lambda p: p[0] > 0
        self.assertEqual(frame.run_length(1, 0, 1, 0, red), 2)
        self.assertEqual(frame.run_length(4, 0, 1, 0, red), 1)
        self.assertEqual(frame.run_length(0, 0, 1, 0, red), 0)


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
                taken = [name for name, test in pg.ORRERY_BODIES.items() if test(pixel)]
                self.assertEqual(taken, [body])

    def test_colours_of_no_body_are_outside_the_palette(self):
        for pixel in ((0, 200, 0), (200, 0, 200), (10, 10, 10), (100, 100, 0)):
            with self.subTest(pixel=pixel):
                self.assertFalse(pg.ORRERY.in_palette(pixel))


if __name__ == "__main__":
    unittest.main()
