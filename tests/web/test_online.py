"""The page on a real cuptoss-server, which serves it and its API from one
origin on the loopback address."""

import json
import pathlib
import re
import subprocess
import tempfile
import unittest
import urllib.request

from browser import Browser
from test_web import HEIGHT, NATIVE, WEB, WIDTH, WINDOW_LINE, frame_of, native_trace, shown_at, trace_lines

SERVER = pathlib.Path(NATIVE).parent / "cuptoss-server"
ACCEPTED = re.compile(r"log online: match ([0-9a-f]+) accepted: score (\d+), rank (\d+)$")


def said(browser, words):
    """How many of the page's console lines hold these words."""
    return sum(words in text for _, text in browser.console)


class OnlinePageTest(unittest.TestCase):
    def setUp(self):
        if not (WEB / "index.html").exists() or not SERVER.exists():
            self.skipTest("no web build in %s or no %s" % (WEB, SERVER))
        data = tempfile.TemporaryDirectory()
        self.addCleanup(data.cleanup)
        self.server = subprocess.Popen(
            [str(SERVER), "--listen", "127.0.0.1:0", "--data-dir", data.name, "--web", str(WEB)],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.addCleanup(self.server.stdout.close)
        self.addCleanup(self.server.wait, 30)
        self.addCleanup(self.server.terminate)
        self.url = re.search(r"http://127\.0\.0\.1:\d+/", self.server.stdout.readline()).group(0)

    def api(self, path):
        with urllib.request.urlopen(self.url + path.lstrip("/"), timeout=30) as answer:
            return json.load(answer)

    def test_a_ranked_match_played_by_touch_reaches_the_board_with_the_servers_verdict(self):
        with Browser(WIDTH, HEIGHT) as browser:
            browser.open(self.url + "?trace=1&play=Hard:5")
            ticket = browser.wait_for_console(lambda text: " log online: ranked match " in text)
            match = ticket.rsplit(" ", 1)[1]
            # Each throw of the player's goes wide, so the match ends soon, lost.
            aimed = 0
            while not said(browser, " match end "):
                browser.wait_for_console(
                    lambda text: " match end " in text or said(browser, "match aim swipe") > aimed, 120)
                if said(browser, " match end "):
                    break
                aimed = said(browser, "match aim swipe")
                browser.pump(0.3)
                browser.drag((WIDTH / 2, HEIGHT * 0.7), (WIDTH * 0.02, HEIGHT * 0.45))
            verdict = ACCEPTED.search(browser.wait_for_console(lambda text: ACCEPTED.search(text), 120))
            self.assertEqual(verdict.group(1), match)
            self.assertEqual(browser.errors, [])
        rows = [row for board in self.api("/api/v1/boards")
                for row in self.api("/api/v1/boards/%s?window=all" % board["id"])]
        self.assertIn((match, int(verdict.group(2)), int(verdict.group(3))),
                      [(row["replay"], row["score"], row["rank"]) for row in rows])

    def test_a_board_row_plays_its_match_back_in_the_page_as_the_native_replay_then_the_menu(self):
        # A ranked match of the native game on this server, its throws wide.
        with tempfile.TemporaryDirectory() as data:
            drags = pathlib.Path(data) / "drags"
            drags.write_text("".join("%d down 540 576\n%d move 300 800\n%d up 20 1100\n" % (f, f + 5, f + 10)
                                     for f in range(100, 20000, 150)))
            subprocess.run([str(NATIVE), "--headless", "--server", self.url, "--data-dir", data, "--play", "Hard:5",
                            "--frames", "31000", "--input", str(drags)],
                           check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)
        match = self.api("/api/v1/boards/cuptoss_leader_board")[0]["replay"]
        with tempfile.NamedTemporaryFile("w", suffix=".replay") as replay:
            with urllib.request.urlopen(self.url + "api/v1/replays/" + match, timeout=30) as answer:
                replay.write(answer.read().decode())
            replay.flush()
            # The replay's first seconds, which the page too plays for --frames.
            native = [line for line in native_trace(["--replay", replay.name, "--frames", "600"])
                      if frame_of(line) < 500]
        with Browser(WIDTH, HEIGHT) as browser:
            browser.open(self.url + "?trace=1&frames=600")
            browser.tap(*shown_at(browser, "btnLeaderBoard"))
            row = shown_at(browser, "Row")
            browser.wait_for_navigation(lambda: browser.tap(*row))
            self.assertIn("watch=" + match, browser.evaluate("location.search"))
            browser.wait_for_console(lambda text: re.match(r"^\d+ ", text) and frame_of(text) >= 500)
            watched = [line for line in trace_lines(browser) if frame_of(line) < 500 and not WINDOW_LINE.match(line)]
            self.assertTrue(any(" match throw Player" in line for line in watched), watched[-5:])
            self.assertEqual(watched, native)
            browser.wait_for_navigation(lambda: None)
            browser.wait_for_console(lambda text: " scene Menu" in text)
            self.assertNotIn("watch=", browser.evaluate("location.search"))
            self.assertEqual(browser.errors, [])


if __name__ == "__main__":
    unittest.main()
