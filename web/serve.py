"""Serves a folder on the loopback address, with the types a browser wants
for the web build's files. `python3 web/serve.py FOLDER [PORT]` serves until
interrupted; the tests start a WebServer of their own."""

import functools
import http.server
import sys
import threading


class _Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".webmanifest": "application/manifest+json",
        ".data": "application/octet-stream",
    }

    # Revalidated at every fetch, so a new build is seen at the next start.
    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, *args):
        pass


class WebServer:
    def __init__(self, folder, port=0):
        handler = functools.partial(_Handler, directory=folder)
        self._server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
        self.url = "http://127.0.0.1:%d/" % self._server.server_address[1]
        self._thread = threading.Thread(target=self._server.serve_forever, daemon=True)
        self._thread.start()

    def stop(self):
        self._server.shutdown()
        self._server.server_close()


if __name__ == "__main__":
    server = WebServer(sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 8000)
    print("cuptoss is served at %s (Ctrl-C stops it)" % server.url, flush=True)
    try:
        threading.Event().wait()
    except KeyboardInterrupt:
        server.stop()
