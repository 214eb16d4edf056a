"""A match by link between two pages, each in a browser of its own with its
own profile (two phones), on a real cuptoss-server on loopback: one page
challenges, the other opens the link, and each throws its turns by touch."""

import json
import re
import time
import unittest
import urllib.parse
import urllib.request

from browser import Browser
from test_online import start_server
from engine_cases import CUPS, SEAT, TRACE_LINE
from test_web import HEIGHT, WIDTH

LINK = re.compile(r"^link (http://\S+/\?join=([0-9a-f]+)\.[0-9a-f]+)$")
ACCOUNT = "JSON.parse(FS.readFile('/data/online/account.json', {encoding: 'utf8'}))"


def console_line(browser, pattern):
    """The page's first console line this pattern matches, if any yet."""
    return next((text for _, text in browser.console if pattern.match(text)), None)


def pump_until(pages, condition, timeout=120):
    """Reads what every page says until the condition holds: a page whose
    console is not read may fall behind, or stall."""
    deadline = time.monotonic() + timeout
    while not condition():
        if time.monotonic() > deadline:
            raise TimeoutError("still not so after %d s; the last lines: %s"
                               % (timeout, [page.console[-3:] for page in pages]))
        for page in pages:
            page.pump(0.05)


def said_at(browser, pattern):
    """When the page said each line the pattern matches, by the machine's
    clock (milliseconds), keyed by the pattern's first group."""
    return {pattern.match(text).group(1): when for (_, text), when in zip(browser.console, browser.console_times)
            if pattern.match(text)}


def trace(page):
    return [text for level, text in page.console if level == "log" and TRACE_LINE.match(text)]


WIDE = (WIDTH * 0.02, HEIGHT * 0.45)  # wide of every cup


class TouchPlayer:
    """One side of the match, played on its page by touch: a tap on its own
    turn's card, then a throw at each aim of that turn: at the cups in turn,
    or wide of them all."""

    def __init__(self, page, side, aims):
        self.page = page
        self.side = side
        self.aims = aims
        self.last = (None, 0)  # the step last played, and when
        self.throws = 0

    def play(self):
        lines = trace(self.page)
        turns = [index for index, text in enumerate(lines) if " match turn " in text]
        if not turns or not lines[turns[-1]].endswith(" match turn " + self.side):
            return
        since = lines[turns[-1]:]
        aims = sum(text.endswith(" match aim swipe") for text in since)
        thrown = sum(text.endswith(" match throw " + self.side) for text in since)
        if any(" match end " in text or " match knockout " in text for text in since) or 0 < aims == thrown:
            return  # over, or a ball in flight
        # A touch the game did not take yet is given again.
        step = (turns[-1], aims)
        if self.last[0] == step and time.monotonic() - self.last[1] < 3:
            return
        self.last = (step, time.monotonic())
        if aims == 0:
            self.page.tap(WIDTH / 2, HEIGHT / 2)  # the card
            return
        self.page.pump(0.3)
        self.page.drag(SEAT, CUPS[self.throws % len(CUPS)] if self.aims else WIDE)
        self.throws += 1


class FriendPagesTest(unittest.TestCase):
    def setUp(self):
        self.url = start_server(self)

    def view(self, match, token):
        request = urllib.request.Request("%sapi/v1/friend-matches/%s" % (self.url, match),
                                         headers={"Authorization": "Bearer " + token})
        with urllib.request.urlopen(request, timeout=30) as answer:
            return json.load(answer)

    def test_a_value_that_is_not_a_match_is_left_out_with_a_warning_and_the_menu_opens(self):
        cases = [("join", "9f.5c.1"), ("join", "9F.5c"), ("join", "9f"), ("join", "9f.5c&play=Easy:1"),
                 ("match", "9f.5c"), ("match", "../players"), ("match", "")]
        with Browser(WIDTH, HEIGHT) as browser:
            for name, value in cases:
                with self.subTest(name=name, value=value):
                    browser.open(self.url + "?trace=1&%s=%s" % (name, urllib.parse.quote(value)))
                    browser.wait_for_console(lambda text: " scene Menu" in text)
                    self.assertIn(("warning", "cuptoss: ?%s= is not a match's %s, left out"
                                   % (name, "link" if name == "join" else "id")), browser.console)
                    self.assertEqual(browser.errors, [])

    def test_two_pages_take_turns_by_touch_each_seeing_the_others_as_thrown(self):
        with Browser(WIDTH, HEIGHT) as ann, Browser(WIDTH, HEIGHT) as bob:
            pages = [ann, bob]
            ann.open(self.url + "?trace=1&name=Ann&challenge=Easy:1")
            pump_until(pages, lambda: console_line(ann, LINK))
            link, match = LINK.match(console_line(ann, LINK)).groups()
            bob.open(self.url + "?trace=1&name=Bob&join=" + link.split("?join=")[1])
            hands = [TouchPlayer(ann, "One", aims=False), TouchPlayer(bob, "Two", aims=True)]
            # Two turns of each side's.
            other_turn = re.compile(r"^turn (4) by the other side: ")
            pump_until(pages, lambda: [hand.play() for hand in hands] and console_line(ann, other_turn), 600)
            self.assertTrue(all(hand.throws > 0 for hand in hands))
            # Both pages played the same match, frame for frame, as far as
            # the slower has come: past the card of the fourth turn.
            lines = [[text for text in trace(page) if " match " in text] for page in pages]
            shown = min(lines, key=len)
            self.assertGreaterEqual(sum(" match turn " in text for text in shown), 4)
            self.assertEqual(lines[0][:len(shown)], lines[1][:len(shown)])
            view = self.view(match, ann.evaluate(ACCOUNT + ".token"))
            self.assertEqual([player["name"] for player in view["players"]], ["Ann", "Bob"])
            self.assertGreaterEqual(view["turns"], 4)
            # Each turn thrown while the other page was open reached it
            # within 2 s of its thrower sending it.
            for thrower, watcher in [(ann, bob), (bob, ann)]:
                sent = said_at(thrower, re.compile(r"^turn (\d+) thrown: "))
                seen = said_at(watcher, re.compile(r"^turn (\d+) by the other side: "))
                watched = {turn: when for turn, when in sent.items() if when > watcher.console_times[0] and int(turn) <= 4}
                self.assertTrue(watched)
                for turn, when in watched.items():
                    self.assertLess(seen[turn] - when, 2000, "turn %s" % turn)
            self.assertEqual(ann.errors + bob.errors, [])

if __name__ == "__main__":
    unittest.main()
