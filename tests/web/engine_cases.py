"""What the browser build must do in every engine a phone's browser may be,
beyond Chromium's: each engine's test class names its browser and the
folder it serves. One browser serves all of a class's tests, as one tab
would, each test on a page of its own."""

import re

from test_web import HEIGHT, WEB, WIDTH, WebServer, cached_files, first_frame, native_trace

TRACE_LINE = re.compile(r"^\d+ [\d.]+ ")
STORED = "FS.readFile('/data/preferences', {encoding: 'utf8'})"
# From above the seat to standing cups of the opponent's six at Easy:1, the
# front one first (CSS pixels from the page's top left).
SEAT = (WIDTH / 2, HEIGHT * 0.7)
CUPS = [(WIDTH / 2, HEIGHT * 0.34), (295, 295), (245, 295)]


class EngineCases:
    folder = WEB
    drag_event = "touchstart"  # what the engine's driver gives the page for a finger's drag

    @classmethod
    def open_browser(cls):
        raise NotImplementedError

    @classmethod
    def setUpClass(cls):
        cls.server = WebServer(str(cls.folder))
        try:
            cls.browser = cls.open_browser()
        except BaseException:
            cls.server.stop()
            raise

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.server.stop()

    def setUp(self):
        self.browser.errors.clear()

    def test_the_page_draws_its_first_frame_and_reaches_the_menu_without_errors(self):
        self.browser.open(self.server.url + "?trace=1")
        first_frame(self.browser)
        self.browser.wait_for_console(lambda text: " scene Menu" in text)
        self.browser.pump(0.5)
        self.assertEqual(self.browser.evaluate("[canvas.clientWidth, canvas.clientHeight]"), [WIDTH, HEIGHT])
        self.assertEqual(self.browser.errors, [])

    def test_the_same_seed_gives_the_native_trace_line_for_line(self):
        arguments = ["--play", "Medium:3", "--control", "swipe", "--autoplay", "0.6", "--seed", "7",
                     "--frames", "40000", "--size", "%dx%d" % (WIDTH, HEIGHT)]
        native = native_trace(arguments)
        self.browser.open(self.server.url + "?trace=1&headless&play=Medium:3&control=swipe&autoplay=0.6&seed=7"
                          "&frames=40000&size=%dx%d" % (WIDTH, HEIGHT))
        self.browser.wait_for_console(lambda text: text == native[-1], timeout=120)
        self.browser.pump(0.2)
        self.assertEqual([text for _, text in self.browser.console if TRACE_LINE.match(text)], native)

    def test_a_match_is_won_by_dragging_the_ball(self):
        self.browser.open(self.server.url + "?trace=1&play=Easy:1&seed=9")
        self.browser.wait_for_console(lambda text: " scene Play" in text)
        self.browser.evaluate("(window.drags = 0, document.addEventListener('%s', () => ++drags, true), 0)"
                              % self.drag_event)
        for turn in range(12):
            if self._said(" match end "):
                break
            # The next turn of the player's, or the end.
            self.browser.wait_for_console(lambda text: self._turns() > turn or " match end " in text, timeout=60)
            if self._said(" match end "):
                break
            self.browser.pump(0.3)
            self.browser.drag(SEAT, CUPS[turn % len(CUPS)])
            self.browser.wait_for_console(lambda text: self._throws() > turn, timeout=10)
        self.assertTrue(self._said(" match end Victory"), self.browser.console[-5:])
        self.assertGreater(self.browser.evaluate("drags"), 0)
        self.assertEqual(self.browser.errors, [])

    def test_it_starts_offline_after_a_first_visit(self):
        server = WebServer(str(self.folder))
        self.browser.open(server.url + "?trace=1")
        first_frame(self.browser)
        kept, files = cached_files(self.browser)
        self.assertGreaterEqual(kept, files)
        server.stop()
        self.browser.reload()
        first_frame(self.browser)
        self.browser.wait_for_console(lambda text: " scene Menu" in text)
        self.assertEqual(self.browser.errors, [])

    def test_preferences_are_kept_across_a_reload(self):
        self.browser.open(self.server.url + "?control=bars&trace=1")
        first_frame(self.browser)
        self.browser.pump(1)  # stored after the save
        # No flag now: the aim bars come from the stored preference.
        self.browser.open(self.server.url + "?trace=1&play=Easy:1")
        first_frame(self.browser)  # a reload sooner cuts its downloads short, which Firefox reports as errors
        self.browser.reload()
        self.browser.wait_for_console(lambda text: text.endswith("match aim bars"))
        self.assertIn("int 2 ControlMode\n", self.browser.evaluate(STORED))
        self.assertEqual(self.browser.errors, [])

    def _said(self, part):
        return any(part in text for _, text in self.browser.console)

    def _turns(self):
        return sum(text.endswith("match aim swipe") for _, text in self.browser.console)

    def _throws(self):
        return sum(text.endswith("match throw Player") for _, text in self.browser.console)
