"""WebKitGTK, the engine family of phones' Safari, driven through classic
WebDriver over HTTP: Debian's webkit2gtk-driver (WebKitWebDriver and its
MiniBrowser) under Xvfb. Classic WebDriver reports no console, and the
automation's web view ignores MiniBrowser's console-to-stdout setting, so
the served page is the game's with one script put first in its head that
keeps every console line and uncaught error for the test to read."""

import json
import os
import pathlib
import subprocess
import tempfile
import time
import urllib.error
import urllib.request

from firefox import free_port

DRIVER = os.environ.get("CUPTOSS_WEBKIT_DRIVER", "/usr/bin/WebKitWebDriver")
MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"

KEEP_CONSOLE = """<script>
  (function () {
    var kept = window.keptConsole = [];
    ['log', 'info', 'warn', 'error'].forEach(function (level) {
      var say = console[level].bind(console);
      console[level] = function () {
        kept.push([level, Array.prototype.join.call(arguments, ' ')]);
        say.apply(null, arguments);
      };
    });
    addEventListener('error', function (event) { kept.push(['exception', String(event.message)]); });
    addEventListener('unhandledrejection', function (event) { kept.push(['exception', String(event.reason)]); });
  })();
</script>
"""


def served_folder(web):
    """A folder of links to the web build's files, its page with the console
    kept; removed by the caller."""
    folder = pathlib.Path(tempfile.mkdtemp(prefix="cuptoss-webkit-"))
    for file in web.iterdir():
        if file.name != "index.html":
            (folder / file.name).symlink_to(file.resolve())
    page = (web / "index.html").read_text()
    (folder / "index.html").write_text(page.replace("<head>\n", "<head>\n" + KEEP_CONSOLE, 1))
    return folder


class WebKit:
    """One MiniBrowser under its own Xvfb, with one page of this many CSS
    pixels, driven by one WebKitWebDriver on loopback."""

    def __init__(self, width=540, height=960):
        read, write = os.pipe()
        self._display = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1600x1200x24",
                                          "-nolisten", "tcp"], pass_fds=[write], stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as display:
            number = display.readline().strip()
        port = free_port()
        self._driver = subprocess.Popen([DRIVER, "--port=%d" % port], env=dict(os.environ, DISPLAY=":" + number),
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self._url = "http://127.0.0.1:%d" % port
        self._session = ""
        self.console = []  # (level, text), in order
        self.errors = []  # uncaught exceptions and error-level console lines
        try:
            self._session = self._start_session()
            self._fit_viewport(width, height)
        except BaseException:
            self.close()
            raise

    def _start_session(self):
        options = {"binary": MINIBROWSER, "args": ["--automation"]}
        deadline = time.monotonic() + 30
        while True:
            try:
                answer = self._request("POST", "/session",
                                       {"capabilities": {"alwaysMatch": {"webkitgtk:browserOptions": options}}})
                return answer["sessionId"]
            except urllib.error.URLError:
                if time.monotonic() > deadline or self._driver.poll() is not None:
                    raise RuntimeError("WebKitWebDriver did not start")
                time.sleep(0.1)

    def _fit_viewport(self, width, height):
        # The window's rectangle holds MiniBrowser's toolbar too.
        for _ in range(3):
            inner = self.execute("return [innerWidth, innerHeight]")
            if inner == [width, height]:
                return
            rect = self.call("GET", "/window/rect")
            self.call("POST", "/window/rect", {"width": rect["width"] + width - inner[0],
                                               "height": rect["height"] + height - inner[1]})

    def close(self):
        try:
            if self._session:
                self.call("DELETE", "")
        finally:
            for process in (self._driver, self._display):
                process.terminate()
                try:
                    process.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()

    def __enter__(self):
        return self

    def __exit__(self, *args):
        self.close()

    def _request(self, method, path, body=None, timeout=120):
        request = urllib.request.Request(self._url + path, method=method,
                                         data=None if body is None else json.dumps(body).encode(),
                                         headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(request, timeout=timeout) as answer:
                return json.load(answer)["value"]
        except urllib.error.HTTPError as failure:
            value = json.load(failure)["value"]
            raise RuntimeError("%s %s: %s: %s" % (method, path, value.get("error"), value.get("message")))

    def call(self, method, path, body=None):
        return self._request(method, "/session/%s%s" % (self._session, path), body)

    def execute(self, script, *args):
        return self.call("POST", "/execute/sync", {"script": script, "args": list(args)})

    def evaluate(self, expression):
        """The expression's value; a promise is waited for."""
        answer = self.call("POST", "/execute/async", {
            "script": "const done = arguments[0]; Promise.resolve(%s).then((value) => done({value}),"
                      " (error) => done({failed: String(error)}))" % expression, "args": []})
        if "failed" in answer:
            raise RuntimeError(answer["failed"])
        return answer.get("value")

    # The console, as the page kept it.

    def _collect(self):
        lines = self.execute("return window.keptConsole ? window.keptConsole.splice(0) : []")
        for level, text in lines:
            self.console.append((level, text))
            if level in ("error", "exception"):
                self.errors.append(text)
        return len(lines)

    def pump(self, seconds):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            self._collect()
            time.sleep(min(0.05, max(0, deadline - time.monotonic())))
        self._collect()

    def wait_for_console(self, predicate, timeout=60):
        deadline = time.monotonic() + timeout
        seen = 0
        while True:
            for _, text in self.console[seen:]:
                if predicate(text):
                    return text
            seen = len(self.console)
            if time.monotonic() > deadline:
                raise TimeoutError("no such console line; the last ones: %s" % self.console[-5:])
            if not self._collect():
                time.sleep(0.05)

    def open(self, url):
        self.console.clear()
        self.call("POST", "/url", {"url": url})

    def reload(self):
        self.console.clear()
        self.call("POST", "/refresh", {})

    # Pointer input: CSS pixels from the page's top left. WebKitGTK's driver
    # turns a touch pointer into the mouse, so the drag is the mouse's, as
    # pointer and mouse events.

    def drag(self, start, end, steps=8, seconds=0.3):
        moves = [{"type": "pointerMove", "duration": int(1000 * seconds / steps), "origin": "viewport",
                  "x": round(start[0] + (end[0] - start[0]) * step / steps),
                  "y": round(start[1] + (end[1] - start[1]) * step / steps)} for step in range(1, steps + 1)]
        self.call("POST", "/actions", {"actions": [{
            "type": "pointer", "id": "finger", "parameters": {"pointerType": "mouse"},
            "actions": [{"type": "pointerMove", "duration": 0, "origin": "viewport", "x": round(start[0]),
                         "y": round(start[1])}, {"type": "pointerDown", "button": 0}] + moves +
                       [{"type": "pause", "duration": 50}, {"type": "pointerUp", "button": 0}]}]})
        self.call("DELETE", "/actions")
