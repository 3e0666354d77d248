"""Load: a minute of seeded random keys and clicks (the run's configuration
gives the length and the seed, which replays a stream); the program keeps
redrawing, its memory settles, and it closes with status 0."""

import random
import time

from e2ebase import ProgramTest

WARM_UP = 25.0            # seconds before resident memory is taken as the baseline
BASELINE_SPAN = 5.0       # seconds before the end of warm-up whose peak is the baseline
FINAL_SPAN = 10.0         # seconds at the end whose lowest value is compared with it
RSS_GROWTH_LIMIT = 24576  # KiB resident memory may grow by after warm-up
RSS_EVERY = 1.0           # seconds between two readings of resident memory
CHECK_EVERY = 5.0         # seconds between two looks at the window redrawing
TOUR_PAUSE = 1.0          # seconds the warm-up tour stays at each end of the range
BURST_GAP = 0.05          # seconds between two bursts of input
MAX_KEYS_A_BURST = 8      # keys typed in one burst
MOUSE_CHANCE = 0.35       # chance that a burst ends with a mouse action
DISTANCE_RANGE = (0.5, 3.0)  # the eye kept between these multiples of its start distance
MAX_SPEED_KEYS = 8        # the camera's step kept within this many speed steps of 0

# llvmpipe's rasteriser threads keep several frames in flight, and the memory
# they bin them in climbs for more than a minute with what the scene happens
# to show. Rasterising on the program's own thread, the heap settles within
# seconds, so a leak of the program's own shows above the noise.
SOAK_ENVIRONMENT = {"LP_NUM_THREADS": "0"}

# Keys a user may hit: the camera keys in both cases, and some that do nothing.
KEYS = list("ijkmxyz") + list("IJKMXYZ") + ["a", "q", "space", "Escape", "Return", "1", "Tab"]
# X buttons: 1 left, 2 middle, 3 right, 4 to 7 the wheels.
BUTTONS = [1, 1, 1, 2, 3, 3, 4, 5, 6, 7]


class CameraModel:
    """Where the keys sent so far have put the camera's distance and step:
    the stream uses it to keep the eye within sight of the scene."""

    def __init__(self, program):
        self.program = program
        self.distance = program.start_distance
        self.step = program.start_step

    def after(self, key):
        """(distance, step) once the key is taken."""
        p = self.program
        letter = key.lower() if p.upper_case_keys else key
        distance, step = self.distance, self.step
        if letter == p.nearer:
            distance -= p.distance_step
        elif letter == p.farther:
            distance += p.distance_step
        elif letter == "j":
            step += p.speed_step
        elif letter == "k":
            # Where "k" stops at 0, a step of about one speed step or less becomes 0.
            if p.runs_backwards or step > p.speed_step * (1 - 1e-9):
                step -= p.speed_step
            else:
                step = 0.0
        return distance, step

    def allows(self, key):
        distance, step = self.after(key)
        low, high = DISTANCE_RANGE
        start = self.program.start_distance
        return (low * start <= distance <= high * start
                and abs(step) <= MAX_SPEED_KEYS * self.program.speed_step)

    def take(self, key):
        self.distance, self.step = self.after(key)

    def stopped(self):
        return abs(self.step) < self.program.speed_step / 4


class SoakTests(ProgramTest):
    """The soak of every program."""

    def burst(self, rng, model, held):
        """One burst of random input: some keys, sometimes a mouse action.
        Returns how many events were sent."""
        keys = []
        for _ in range(rng.randint(1, MAX_KEYS_A_BURST)):
            key = rng.choice(KEYS)
            if model.allows(key):
                model.take(key)
                keys.append(key)
        self.window.keys(*keys)
        sent = len(keys)
        if rng.random() < MOUSE_CHANCE:
            button = rng.choice(BUTTONS)
            if button in held:
                self.window.release(button)
                held.discard(button)
            elif button <= 3 and rng.random() < 0.5:
                self.window.press(button)
                held.add(button)
            else:
                self.window.click(button)
            sent += 1
        return sent

    def tour(self, model):
        """Show the scene from both ends of the distance range in every axis
        mode before the baseline is taken: Mesa's rasteriser grows its pools
        to what the largest picture needs, and keeps them."""
        p = self.program
        low, high = (int(f * p.start_distance) for f in DISTANCE_RANGE)
        nearer = (p.start_distance - low) // p.distance_step
        farther = (high - low) // p.distance_step
        for mode in "xzy":
            self.window.keys(mode, *[p.nearer] * nearer)
            time.sleep(TOUR_PAUSE)
            self.window.keys(*[p.farther] * farther)
            time.sleep(TOUR_PAUSE)
            self.window.keys(*[p.nearer] * (farther - nearer))
        model.distance = p.start_distance

    def assert_redraws(self, model):
        """The window still draws new frames: with the camera running (a "j"
        if the stream has stopped it), the picture changes."""
        if model.stopped():
            model.take("j")
            self.window.keys("j")
        first = self.window.capture()
        self.wait_for_frame(self.window, lambda f: not f.identical(first),
                            "a new frame (the program stopped redrawing?)")

    def test_random_keys_and_clicks_for_a_minute(self):
        seconds, seed = self.config.soak_seconds, self.config.soak_seed
        print("\n%s soak: %.0f s, seed %d" % (self.PROGRAM, seconds, seed))
        rng = random.Random(seed)
        self.window = self.open(extra_env=SOAK_ENVIRONMENT)
        app = self.window.app
        model, held = CameraModel(self.program), set()
        start = time.monotonic()
        self.tour(model)
        rss, events = [], 0  # (seconds since start, KiB) readings
        next_check = start + CHECK_EVERY
        while time.monotonic() - start < seconds:
            events += self.burst(rng, model, held)
            time.sleep(BURST_GAP)
            now = time.monotonic() - start
            if not rss or now - rss[-1][0] >= RSS_EVERY:
                self.assertTrue(app.running(), "the program ended during the soak: %s" % app.stderr_text())
                rss.append((now, app.resident_kib()))
            if now >= next_check - start:
                self.assert_redraws(model)
                print("  %5.1f s: %d events, VmRSS %d KiB, distance %d" % (
                    now, events, rss[-1][1], model.distance))
                next_check = time.monotonic() + CHECK_EVERY
        for button in held:
            self.window.release(button)
        self.assert_memory_settled(rss)
        self.assert_redraws(model)
        self.close_and_expect_success(self.window)

    def assert_memory_settled(self, rss):
        """The lowest reading of the last seconds is not far above the
        highest one just before warm-up ended: memory came and went, but the
        floor did not rise."""
        baseline = [kib for t, kib in rss if WARM_UP - BASELINE_SPAN <= t <= WARM_UP]
        final = [kib for t, kib in rss if t >= rss[-1][0] - FINAL_SPAN and t > WARM_UP]
        self.assertTrue(baseline and final, "the soak is too short for its warm-up: %s" % rss)
        growth = min(final) - max(baseline)
        print("  VmRSS %d KiB at the end of warm-up, at least %d KiB at the end: %+d KiB" % (
            max(baseline), min(final), growth))
        readings = " ".join("%.0fs:%dMiB" % (t, kib // 1024) for t, kib in rss)
        self.assertLessEqual(growth, RSS_GROWTH_LIMIT, "VmRSS readings: " + readings)
