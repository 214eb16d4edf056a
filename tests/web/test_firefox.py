"""The browser build in headless Firefox ESR, the second engine phones'
browsers may be: its first frame, and a seeded run's trace equal to the
native one."""

import os
import re
import unittest

from firefox import FIREFOX, Firefox
from test_web import HEIGHT, WEB, WIDTH, WebServer, native_trace

TRACE_LINE = re.compile(r"^\d+ [\d.]+ ")


@unittest.skipUnless(os.path.exists(FIREFOX), "no %s (apt-get install firefox-esr)" % FIREFOX)
class FirefoxTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if not (WEB / "index.html").exists():
            raise unittest.SkipTest("no web build in %s (scripts/build-web)" % WEB)
        cls.server = WebServer(str(WEB))

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()

    def test_the_page_draws_its_first_frame_and_reaches_the_menu_without_errors(self):
        with Firefox(WIDTH, HEIGHT) as browser:
            browser.open(self.server.url + "?trace=1")
            browser.wait_for_console(lambda text: text.endswith("log first frame presented"))
            browser.wait_for_console(lambda text: " scene Menu" in text)
            browser.pump(0.5)
            self.assertEqual(browser.evaluate("[canvas.clientWidth, canvas.clientHeight]"), [WIDTH, HEIGHT])
            self.assertEqual(browser.errors, [])

    def test_the_same_seed_gives_the_native_trace_line_for_line(self):
        arguments = ["--play", "Medium:3", "--control", "swipe", "--autoplay", "0.6", "--seed", "7",
                     "--frames", "40000", "--size", "%dx%d" % (WIDTH, HEIGHT)]
        native = native_trace(arguments)
        with Firefox(WIDTH, HEIGHT) as browser:
            browser.open(self.server.url + "?trace=1&headless&play=Medium:3&control=swipe&autoplay=0.6&seed=7"
                         "&frames=40000&size=%dx%d" % (WIDTH, HEIGHT))
            browser.wait_for_console(lambda text: text == native[-1], timeout=120)
            browser.pump(0.2)
            self.assertEqual([line for line in (text for _, text in browser.console) if TRACE_LINE.match(line)],
                             native)
