"""Headless Firefox ESR driven through WebDriver BiDi, for the web build's
tests in a second engine: Debian's firefox-esr and python3-websocket. Its
remote agent refuses a connection that carries an Origin header."""

import json
import os
import shutil
import socket
import subprocess
import tempfile
import time

import websocket

FIREFOX = os.environ.get("CUPTOSS_FIREFOX", "/usr/bin/firefox-esr")


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class Firefox:
    """One headless Firefox with one page, its profile as long as the object."""

    def __init__(self, width=540, height=960):
        self._profile = tempfile.mkdtemp(prefix="cuptoss-firefox-")
        port = free_port()
        self._process = subprocess.Popen(
            [FIREFOX, "--headless", "--no-remote", "--profile", self._profile, "--remote-debugging-port", str(port)],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self._socket = self._connect(port)
        self._next_id = 0
        self.console = []  # (level, text), in order
        self.errors = []  # uncaught exceptions and error-level console lines
        self.call("session.new", {"capabilities": {}})
        self.call("session.subscribe", {"events": ["log.entryAdded"]})
        self._context = self.call("browsingContext.getTree", {})["contexts"][0]["context"]
        self.call("browsingContext.setViewport", {"context": self._context,
                                                  "viewport": {"width": width, "height": height}})

    def _connect(self, port):
        deadline = time.monotonic() + 30
        while True:
            try:
                return websocket.create_connection("ws://127.0.0.1:%d/session" % port, timeout=60,
                                                   suppress_origin=True)
            except OSError:
                if time.monotonic() > deadline or self._process.poll() is not None:
                    raise RuntimeError("firefox did not start")
                time.sleep(0.2)

    def close(self):
        self._socket.close()
        self._process.terminate()
        try:
            self._process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self._process.kill()
            self._process.wait()
        shutil.rmtree(self._profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *args):
        self.close()

    def call(self, method, params, timeout=60):
        self._next_id += 1
        self._socket.send(json.dumps({"id": self._next_id, "method": method, "params": params}))
        deadline = time.monotonic() + timeout
        while True:
            message = self._receive(deadline)
            if message is None:
                raise TimeoutError(method)
            if message.get("id") == self._next_id:
                if message.get("type") == "error":
                    raise RuntimeError("%s: %s" % (method, message.get("message")))
                return message["result"]

    def _receive(self, deadline):
        self._socket.settimeout(max(0.01, deadline - time.monotonic()))
        try:
            message = json.loads(self._socket.recv())
        except websocket.WebSocketTimeoutException:
            return None
        if message.get("method") == "log.entryAdded":
            entry = message["params"]
            text = entry.get("text") or ""
            self.console.append((entry.get("level"), text))
            if entry.get("level") == "error" or entry.get("type") == "javascript":
                self.errors.append(text)
        return message

    def pump(self, seconds):
        deadline = time.monotonic() + seconds
        while self._receive(deadline) is not None:
            pass

    def wait_for_console(self, predicate, timeout=60):
        deadline = time.monotonic() + timeout
        seen = 0
        while True:
            for _, text in self.console[seen:]:
                if predicate(text):
                    return text
            seen = len(self.console)
            if self._receive(deadline) is None and time.monotonic() > deadline:
                raise TimeoutError("no such console line; the last ones: %s" % self.console[-5:])

    def evaluate(self, expression):
        """The expression's value, as JSON gives it back."""
        result = self.call("script.evaluate", {"expression": "Promise.resolve(%s).then(JSON.stringify)" % expression,
                                               "target": {"context": self._context}, "awaitPromise": True})
        if result.get("type") == "exception":
            raise RuntimeError(result["exceptionDetails"].get("text", "exception"))
        return json.loads(result["result"]["value"])

    def open(self, url):
        self.console.clear()
        self.call("browsingContext.navigate", {"context": self._context, "url": url, "wait": "complete"})

    def reload(self):
        self.console.clear()
        self.call("browsingContext.reload", {"context": self._context, "wait": "complete"})

    def drag(self, start, end, steps=8, seconds=0.3):
        """One finger from start to end: CSS pixels from the page's top left."""
        def at(x, y, duration=0):
            return {"type": "pointerMove", "x": round(x), "y": round(y), "duration": duration}
        moves = [at(start[0] + (end[0] - start[0]) * step / steps, start[1] + (end[1] - start[1]) * step / steps,
                    int(1000 * seconds / steps)) for step in range(1, steps + 1)]
        self.call("input.performActions", {"context": self._context, "actions": [{
            "type": "pointer", "id": "finger", "parameters": {"pointerType": "touch"},
            "actions": [at(*start), {"type": "pointerDown", "button": 0}] + moves +
                       [{"type": "pause", "duration": 50}, {"type": "pointerUp", "button": 0}]}]})
        self.call("input.releaseActions", {"context": self._context})
