"""Headless Chromium driven through its DevTools protocol, for the web build's
tests and benchmarks: Debian's chromium and python3-websocket, nothing else."""

import base64
import json
import os
import shutil
import signal
import subprocess
import tempfile
import time
import urllib.request

import websocket

CHROMIUM = os.environ.get("CUPTOSS_CHROMIUM", "/usr/bin/chromium")


def _running_in_group(group):
    """Whether a process of this group is more than a zombie (which only
    waits for the system to reap it)."""
    for entry in os.listdir("/proc"):
        try:
            with open("/proc/%s/stat" % entry) as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
        except (OSError, IndexError):
            continue
        if int(fields[2]) == group and fields[0] != "Z":
            return True
    return False


def _server_probe(entry):
    """The page's one look for a game server at its origin, which a plain
    file server answers with a 404: the page then plays offline."""
    return entry.get("source") == "network" and entry.get("url", "").endswith("/healthz")


class Browser:
    """One headless Chromium with one page. Its profile lives as long as the
    object, so a reload keeps the page's storage and service worker."""

    def __init__(self, width=540, height=960, scale=1, touch=True, profile=None, flags=()):
        # A profile of the caller's outlives the browser, as a phone's does.
        self._own_profile = profile is None
        self._profile = tempfile.mkdtemp(prefix="cuptoss-chromium-") if profile is None else str(profile)
        self._port_file = os.path.join(self._profile, "DevToolsActivePort")
        if os.path.exists(self._port_file):
            os.remove(self._port_file)  # the last browser's
        self._process = subprocess.Popen(
            [CHROMIUM, "--headless", "--no-sandbox", "--disable-gpu", "--use-angle=swiftshader",
             "--enable-unsafe-swiftshader", "--no-first-run", "--no-default-browser-check",
             "--disable-background-networking", "--disable-renderer-backgrounding",
             "--disable-background-timer-throttling", "--disable-backgrounding-occluded-windows",
             # A page put in the back-forward cache is no longer the one
             # the protocol drives: a reload just after a navigation would
             # then fail with "Not attached to an active page".
             "--disable-back-forward-cache",
             "--remote-debugging-port=0", "--user-data-dir=" + self._profile,
             "--window-size=%d,%d" % (width, height), *flags, "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        self._socket = websocket.create_connection(self._page_socket(), timeout=60, suppress_origin=True)
        self._next_id = 0
        self.console = []  # (level, text), in order
        self._navigated = False  # set once a navigation's new document is in
        self.console_times = []  # when each was said, milliseconds since 1970
        self.errors = []  # uncaught exceptions and error-level console or log entries
        self.call("Runtime.enable")
        self.call("Log.enable")
        self.call("Page.enable")
        self.call("Emulation.setDeviceMetricsOverride",
                  {"width": width, "height": height, "deviceScaleFactor": scale, "mobile": touch})
        if touch:
            self.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})

    @property
    def pid(self):
        """The browser's first process; the others are its children."""
        return self._process.pid

    def _page_socket(self):
        port_file = self._port_file
        deadline = time.monotonic() + 30
        while not os.path.exists(port_file) or os.path.getsize(port_file) == 0:
            if time.monotonic() > deadline or self._process.poll() is not None:
                raise RuntimeError("chromium did not start")
            time.sleep(0.05)
        with open(port_file) as lines:
            port = lines.read().split()[0]
        targets = json.load(urllib.request.urlopen("http://127.0.0.1:%s/json/list" % port))
        return next(t["webSocketDebuggerUrl"] for t in targets if t["type"] == "page")

    def close(self):
        try:
            self._socket.close()
        finally:
            self._stop_every_process()
            if self._own_profile:
                shutil.rmtree(self._profile, ignore_errors=True)

    def _stop_every_process(self):
        """Kills the browser with its renderers and helpers, and waits until
        none runs on: one still writing into the profile would keep its
        folder from being removed, or reused by the next browser."""
        os.killpg(self._process.pid, signal.SIGKILL)
        self._process.wait()
        deadline = time.monotonic() + 10
        while _running_in_group(self._process.pid) and time.monotonic() < deadline:
            time.sleep(0.02)

    def __enter__(self):
        return self

    def __exit__(self, *args):
        self.close()

    # The protocol.

    def call(self, method, params=None, timeout=60):
        self._next_id += 1
        request = self._next_id
        self._socket.send(json.dumps({"id": request, "method": method, "params": params or {}}))
        deadline = time.monotonic() + timeout
        while True:
            message = self._receive(deadline)
            if message is None:
                raise TimeoutError(method)
            if message.get("id") == request:
                if "error" in message:
                    raise RuntimeError("%s: %s" % (method, message["error"]))
                return message.get("result", {})

    def _receive(self, deadline):
        remaining = deadline - time.monotonic()
        if remaining <= 0:
            return None
        self._socket.settimeout(remaining)
        try:
            message = json.loads(self._socket.recv())
        except websocket.WebSocketTimeoutException:
            return None
        if "method" in message:
            self._note(message["method"], message.get("params", {}))
        return message

    def _note(self, method, params):
        if method == "Runtime.executionContextsCleared":
            self._forget_console()
            self._navigated = True
        elif method == "Runtime.consoleAPICalled":
            text = " ".join(str(a.get("value", a.get("description", ""))) for a in params["args"])
            self.console.append((params["type"], text))
            self.console_times.append(params["timestamp"])
            if params["type"] == "error":
                self.errors.append(text)
        elif method == "Runtime.exceptionThrown":
            details = params["exceptionDetails"]
            self.errors.append(details.get("exception", {}).get("description", details.get("text", "")))
        elif method == "Log.entryAdded" and params["entry"]["level"] == "error":
            if not _server_probe(params["entry"]):
                self.errors.append(params["entry"]["text"])

    def pump(self, seconds):
        """Reads what the page says for this long."""
        deadline = time.monotonic() + seconds
        while self._receive(deadline) is not None:
            pass

    def wait_for_console(self, predicate, timeout=60):
        """The first console line, from the start, that the predicate takes."""
        deadline = time.monotonic() + timeout
        seen = 0
        while True:
            for _, text in self.console[seen:]:
                if predicate(text):
                    return text
            seen = len(self.console)
            if self._receive(deadline) is None and time.monotonic() >= deadline:
                raise TimeoutError("no such console line; the last ones: %s" % self.console[-5:])

    def evaluate(self, expression, timeout=60):
        result = self.call("Runtime.evaluate", {"expression": expression, "awaitPromise": True,
                                                "returnByValue": True}, timeout)
        if "exceptionDetails" in result:
            raise RuntimeError(result["exceptionDetails"].get("text", "exception"))
        return result["result"].get("value")

    def open(self, url):
        # Headless Chromium now and then never answers a navigation that
        # starts while the last one is still settling; a second one goes.
        try:
            self._navigate("Page.navigate", {"url": url}, timeout=15)
        except TimeoutError:
            self.call("Page.stopLoading")
            self._navigate("Page.navigate", {"url": url})

    def reload(self):
        self._navigate("Page.reload", {"ignoreCache": False})

    def wait_for_navigation(self, act, timeout=60):
        """Does what makes the page open another document by itself (a tap
        on what calls location.assign), and returns once that document is
        in, its console afresh."""
        self._navigated = False
        act()
        deadline = time.monotonic() + timeout
        while not self._navigated:
            if self._receive(deadline) is None:
                raise TimeoutError("no navigation")

    def _navigate(self, method, params, timeout=60):
        """Returns once the new document has replaced the last one. The console
        starts afresh then: a line the last document said while the navigation
        was on its way is not the new one's."""
        self._navigated = False
        self.call(method, params, timeout)
        deadline = time.monotonic() + timeout
        while not self._navigated:
            if self._receive(deadline) is None:
                raise TimeoutError(method)

    def _forget_console(self):
        self.console.clear()
        self.console_times.clear()

    def since_navigation_ms(self, text):
        """When the page said this console line, by its own clock."""
        said = self.console_times[[line for _, line in self.console].index(text)]
        return said - self.evaluate("performance.timeOrigin")

    def screenshot(self):
        """The page as PNG bytes."""
        return base64.b64decode(self.call("Page.captureScreenshot", {"format": "png"})["data"])

    # Touch input, as a finger gives it: CSS pixels from the page's top left.

    def touch(self, kind, points):
        self.call("Input.dispatchTouchEvent", {
            "type": kind, "touchPoints": [{"x": x, "y": y, "id": i} for i, (x, y) in points]})

    def tap(self, x, y):
        self.touch("touchStart", [(0, (x, y))])
        self.pump(0.05)
        self.touch("touchEnd", [])

    def drag(self, start, end, steps=8, seconds=0.3):
        self.touch("touchStart", [(0, start)])
        for step in range(1, steps + 1):
            self.pump(seconds / steps)
            t = step / steps
            self.touch("touchMove", [(0, (start[0] + (end[0] - start[0]) * t, start[1] + (end[1] - start[1]) * t))])
        self.pump(0.05)
        self.touch("touchEnd", [])


def compare_pictures(browser, png_a, png_b):
    """How far apart two PNGs of one size are, measured in the page: the mean
    channel difference (0 to 255) and the share of pixels off by more than 48
    in some channel."""
    script = """(async (a, b) => {
      const load = async (data) => createImageBitmap(await (await fetch('data:image/png;base64,' + data)).blob());
      const [first, second] = [await load(a), await load(b)];
      if (first.width !== second.width || first.height !== second.height)
        return {size: [first.width, first.height, second.width, second.height]};
      const pixels = (bitmap) => {
        const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
        const context = canvas.getContext('2d');
        context.drawImage(bitmap, 0, 0);
        return context.getImageData(0, 0, bitmap.width, bitmap.height).data;
      };
      const [p, q] = [pixels(first), pixels(second)];
      let sum = 0, off = 0;
      for (let i = 0; i < p.length; i += 4) {
        let worst = 0;
        for (let c = 0; c < 3; ++c) {
          const d = Math.abs(p[i + c] - q[i + c]);
          sum += d;
          worst = Math.max(worst, d);
        }
        if (worst > 48) ++off;
      }
      return {mean: sum / (p.length / 4 * 3), offShare: off / (p.length / 4)};
    })(%s, %s)""" % (json.dumps(base64.b64encode(png_a).decode()), json.dumps(base64.b64encode(png_b).decode()))
    return browser.evaluate(script)
