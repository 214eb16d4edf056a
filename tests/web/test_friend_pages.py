"""A match by link between two pages, each in a browser of its own with its
own profile (two phones), on a real cuptoss-server on loopback: one page
challenges, the other opens the link, and they play the match to its end."""

import json
import re
import time
import unittest
import urllib.parse
import urllib.request

from browser import Browser
from test_online import start_server
from test_web import HEIGHT, WIDTH

LINK = re.compile(r"^link (http://\S+/\?join=([0-9a-f]+)\.[0-9a-f]+)$")
END = re.compile(r"^end (One|Two|Draw) \((played|resigned|forfeit)\), this side (One|Two)$")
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

    def test_two_pages_play_a_match_by_link_to_the_winner_the_server_names(self):
        with Browser(WIDTH, HEIGHT) as ann, Browser(WIDTH, HEIGHT) as bob:
            pages = [ann, bob]
            ann.open(self.url + "?trace=1&name=Ann&autoplay=0.9&challenge=Easy:1")
            pump_until(pages, lambda: console_line(ann, LINK))
            link, match = LINK.match(console_line(ann, LINK)).groups()
            bob.open(self.url + "?trace=1&name=Bob&autoplay=0.9&join=" + link.split("?join=")[1])
            pump_until(pages, lambda: all(console_line(page, END) for page in pages), 300)
            ends = [END.match(console_line(page, END)).groups() for page in pages]
            self.assertEqual([side for _, _, side in ends], ["One", "Two"])
            self.assertEqual(ends[0][:2], ends[1][:2])
            view = self.view(match, ann.evaluate(ACCOUNT + ".token"))
            self.assertEqual((view["winner"], view["ending"]), ends[0][:2])
            self.assertEqual([player["name"] for player in view["players"]], ["Ann", "Bob"])
            # Each turn thrown while the other page was open reached it
            # within 2 s of being sent.
            for thrower, watcher in [(ann, bob), (bob, ann)]:
                sent = said_at(thrower, re.compile(r"^turn (\d+) thrown: "))
                seen = said_at(watcher, re.compile(r"^turn (\d+) by the other side: "))
                watched = {turn: when for turn, when in sent.items() if when > watcher.console_times[0]}
                self.assertTrue(watched)
                for turn, when in watched.items():
                    self.assertLess(seen[turn] - when, 2000, "turn %s" % turn)
            self.assertEqual(ann.errors + bob.errors, [])


if __name__ == "__main__":
    unittest.main()
