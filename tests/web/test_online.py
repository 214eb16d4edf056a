"""The page on a real cuptoss-server, which serves it and its API from one
origin on the loopback address, through a front that holds the replays'
checks as a busy server would, and over TLS through haproxy."""

import json
import pathlib
import re
import subprocess
import tempfile
import time
import unittest
import urllib.request

from browser import Browser
from fronts import HoldingFront, TlsFront
from test_web import HEIGHT, NATIVE, WEB, WIDTH, WINDOW_LINE, frame_of, native_trace, shown_at, trace_lines

SERVER = pathlib.Path(NATIVE).parent / "cuptoss-server"
ACCEPTED = re.compile(r"log online: match ([0-9a-f]+) accepted: score (\d+), rank (\d+)$")
# Resolves, in the page, once it has presented this many more frames.
FRAMES = """new Promise((done) => {
  let left = %d;
  const next = () => (--left ? requestAnimationFrame(next) : done(true));
  requestAnimationFrame(next);
})"""


def said(browser, words):
    """How many of the page's console lines hold these words."""
    return sum(words in text for _, text in browser.console)


def in_storage(browser, path):
    """Whether the page's IndexedDB holds this file of its data folder."""
    return browser.evaluate("""new Promise((done) => {
      const open = indexedDB.open('/data');
      open.onerror = () => done(false);
      open.onsuccess = () => {
        const read = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').get(%s);
        read.onerror = () => done(false);
        read.onsuccess = () => { open.result.close(); done(read.result !== undefined); };
      };
    })""" % json.dumps(path))


def wait_until(condition, timeout=30):
    deadline = time.monotonic() + timeout
    while not condition():
        if time.monotonic() > deadline:
            raise TimeoutError("still not so after %d s" % timeout)
        time.sleep(0.1)


def play_a_lost_match(browser):
    """Plays the page's ranked match by touch to its end; its ticket's match."""
    ticket = browser.wait_for_console(lambda text: " log online: ranked match " in text)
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
    return ticket.rsplit(" ", 1)[1]


def start_server(test):
    """A server on loopback serving the page, for the test's length: its address."""
    if not (WEB / "index.html").exists() or not SERVER.exists():
        test.skipTest("no web build in %s or no %s" % (WEB, SERVER))
    data = tempfile.TemporaryDirectory()
    test.addCleanup(data.cleanup)
    server = subprocess.Popen(
        [str(SERVER), "--listen", "127.0.0.1:0", "--data-dir", data.name, "--web", str(WEB)],
        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    test.addCleanup(server.stdout.close)
    test.addCleanup(server.wait, 30)
    test.addCleanup(server.terminate)
    return re.search(r"http://127\.0\.0\.1:\d+/", server.stdout.readline()).group(0)


class OnlinePageTest(unittest.TestCase):
    def setUp(self):
        self.url = start_server(self)

    def api(self, path):
        with urllib.request.urlopen(self.url + path.lstrip("/"), timeout=30) as answer:
            return json.load(answer)

    def board_rows(self):
        return [(row["replay"], row["score"], row["rank"]) for board in self.api("/api/v1/boards")
                for row in self.api("/api/v1/boards/%s?window=all" % board["id"])]

    def test_a_ranked_match_played_by_touch_reaches_the_board_and_frames_go_on_while_it_is_checked(self):
        front = HoldingFront(self.url)
        self.addCleanup(front.close)
        with Browser(WIDTH, HEIGHT) as browser:
            browser.open(front.url + "?trace=1&play=Hard:5")
            match = play_a_lost_match(browser)
            self.assertTrue(front.held.wait(60))
            # The page draws on while the server has not answered.
            self.assertTrue(browser.evaluate(FRAMES % 30, timeout=20))
            self.assertFalse(said(browser, "online: match "))
            front.release.set()
            verdict = ACCEPTED.search(browser.wait_for_console(lambda text: ACCEPTED.search(text), 120))
            self.assertEqual(verdict.group(1), match)
            self.assertEqual(browser.errors, [])
        self.assertIn((match, int(verdict.group(2)), int(verdict.group(3))), self.board_rows())

    def test_a_replay_unanswered_at_a_reload_is_sent_once_after_it_and_never_again(self):
        front = HoldingFront(self.url)
        self.addCleanup(front.close)
        with Browser(WIDTH, HEIGHT) as browser:
            browser.open(front.url + "?trace=1&play=Hard:5")
            match = play_a_lost_match(browser)
            self.assertTrue(front.held.wait(60))
            mark = "/data/online/outbox/%s.score" % match
            wait_until(lambda: in_storage(browser, mark))
            browser.open(front.url + "?trace=1")  # the menu, with the replay still unanswered
            verdict = ACCEPTED.search(browser.wait_for_console(lambda text: ACCEPTED.search(text), 120))
            self.assertEqual(verdict.group(1), match)
            wait_until(lambda: not in_storage(browser, mark))
            browser.reload()
            browser.wait_for_console(lambda text: " scene Menu" in text)
            browser.pump(2)
            self.assertEqual(front.replays, [match, match])
            self.assertEqual(browser.errors, [])
        self.assertIn((match, int(verdict.group(2)), int(verdict.group(3))), self.board_rows())

    def test_a_page_opened_over_https_plays_online_and_start_opens_it_on_a_ranked_match(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        front = TlsFront(self.url, folder.name)
        self.addCleanup(front.close)
        with Browser(WIDTH, HEIGHT, flags=["--ignore-certificate-errors"]) as browser:
            browser.open(front.url + "?trace=1")
            # The daily challenge's button, once the server has answered.
            browser.wait_for_console(lambda text: re.search(r" label \S+ Daily: (Easy|Medium|Hard) [1-5]$", text))
            browser.tap(*shown_at(browser, "btnCloseRule"))
            browser.tap(*shown_at(browser, "btnStart"))
            browser.wait_for_console(lambda text: " log online: ranked match " in text)
            self.assertRegex(browser.evaluate("location.search"), r"[?&]play=(Easy|Medium|Hard)%3A[1-5](&|$)")
            browser.wait_for_console(lambda text: text.endswith("match aim swipe"))
            self.assertEqual(browser.errors, [])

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
