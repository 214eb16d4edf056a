"""The browser build in headless Firefox ESR, the second engine phones'
browsers may be."""

import os
import unittest

from engine_cases import EngineCases
from firefox import FIREFOX, Firefox
from test_web import HEIGHT, WEB, WIDTH


@unittest.skipUnless(os.path.exists(FIREFOX), "no %s (apt-get install firefox-esr)" % FIREFOX)
@unittest.skipUnless((WEB / "index.html").exists(), "no web build in %s (scripts/build-web)" % WEB)
class FirefoxTest(EngineCases, unittest.TestCase):
    @classmethod
    def open_browser(cls):
        return Firefox(WIDTH, HEIGHT)
