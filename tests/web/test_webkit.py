"""The browser build in WebKitGTK, the engine family of phones' Safari."""

import os
import shutil
import unittest

from engine_cases import EngineCases
from test_web import HEIGHT, WEB, WIDTH
from webkit import DRIVER, WebKit, served_folder


@unittest.skipUnless(os.path.exists(DRIVER) and shutil.which("Xvfb"),
                     "no %s or Xvfb (apt-get install webkit2gtk-driver xvfb)" % DRIVER)
@unittest.skipUnless((WEB / "index.html").exists(), "no web build in %s (scripts/build-web)" % WEB)
class WebKitTest(EngineCases, unittest.TestCase):
    drag_event = "pointerdown"
    @classmethod
    def setUpClass(cls):
        cls.folder = served_folder(WEB)
        try:
            super().setUpClass()
        except BaseException:
            shutil.rmtree(cls.folder)
            raise

    @classmethod
    def tearDownClass(cls):
        super().tearDownClass()
        shutil.rmtree(cls.folder)

    @classmethod
    def open_browser(cls):
        return WebKit(WIDTH, HEIGHT)
