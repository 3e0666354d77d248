"""The mouse in every kind of window (through XTEST to the Linux and the
Windows program, as the browser's mouse events to the page): buttons
pressed, released, held together and wheeled switch the scene's motion; the
camera goes on while the scene stands."""

from e2ebase import ProgramTest

MOVING, STILL, SAME = "moving", "comes to rest", "stays as it was"


class MouseTests(ProgramTest):
    """Mouse checks that hold for every program."""

    # What each step does to the scene's motion, from a still scene and a
    # stopped camera. Buttons are X's: 1 left, 2 middle, 3 right, 4 and 5 the
    # wheel, 6 and 7 the horizontal wheel.
    MOUSE_STEPS = [
        ("left press", [("press", 1)], MOVING),
        ("right press while left is held", [("press", 3)], STILL),
        ("left release while right is held", [("release", 1)], SAME),
        ("right release", [("release", 3)], SAME),
        ("wheel while still", [("click", 4), ("click", 5), ("click", 6), ("click", 7)], SAME),
        ("right press while still", [("press", 3)], SAME),
        ("left press while right is held", [("press", 1)], MOVING),
        ("right release while left is held", [("release", 3)], MOVING),
        ("left release", [("release", 1)], MOVING),
        ("wheel while moving", [("click", 4), ("click", 5), ("click", 6), ("click", 7)], MOVING),
        ("middle press", [("press", 2)], STILL),
        ("middle release", [("release", 2)], SAME),
        ("left click", [("click", 1)], MOVING),
        ("another left click", [("click", 1)], MOVING),
        ("middle click", [("click", 2)], STILL),
        ("right click while still", [("click", 3)], SAME),
        ("middle click while still", [("click", 2)], SAME),
        ("left click again", [("click", 1)], MOVING),
        ("right click", [("click", 3)], STILL),
    ]

    def test_mouse_buttons_switch_the_scene_motion(self):
        window = self.open()
        picture = self.settle(window)
        actions = {"press": window.press, "release": window.release, "click": window.click}
        for what, steps, expected in self.MOUSE_STEPS:
            with self.subTest(what):
                for action, button in steps:
                    actions[action](button)
                if expected == MOVING:
                    self.assert_moving(window, why=" after the " + what)
                elif expected == STILL:
                    picture = self.wait_until_still(window)
                else:
                    self.pause(window)
                    self.assert_stays(window, picture, why=" after the " + what)
        self.close_and_expect_success(window)

    def test_camera_moves_while_the_scene_stands(self):
        window = self.open()
        settled = self.settle(window)
        window.keys("j")
        self.assert_moving(window, why=" with the camera running")
        window.keys("k")
        moved = self.wait_until_still(window)
        self.assertFalse(self.same(moved, settled), "the camera's turn shows" + self.keep("turned", moved))
        self.close_and_expect_success(window)
