"""What stands in front of a game server on loopback in the page's tests: a
front that holds the replays' checks until told, as a busy server would, and
Debian's haproxy holding TLS for it, as a deployment's proxy does."""

import http.client
import http.server
import os
import pathlib
import socket
import subprocess
import threading
import time
import urllib.parse

# Hop-by-hop headers, and the length that the front sets itself.
_NOT_PASSED = {"connection", "keep-alive", "transfer-encoding", "content-length", "host"}


class _QuietServer(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        pass  # a page that went away while its request was held


class HoldingFront:
    """Passes every request on to the server, but holds the first replay
    until `release` is set (or a minute passes)."""

    def __init__(self, server_url):
        self.held = threading.Event()  # the first replay came and waits
        self.release = threading.Event()
        self.replays = []  # the matches of the replays that came, in order
        target = urllib.parse.urlsplit(server_url)
        front = self

        class Handler(http.server.BaseHTTPRequestHandler):
            protocol_version = "HTTP/1.1"

            def do_GET(self):
                body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
                if self.command == "POST" and self.path.endswith("/replay"):
                    front.replays.append(self.path.split("/")[-2])
                    if not front.held.is_set():
                        front.held.set()
                        front.release.wait(60)
                server = http.client.HTTPConnection(target.hostname, target.port, timeout=60)
                try:
                    server.request(self.command, self.path, body,
                                   {k: v for k, v in self.headers.items() if k.lower() not in _NOT_PASSED})
                    answer = server.getresponse()
                    data = answer.read()
                finally:
                    server.close()
                self.send_response(answer.status)
                for name, value in answer.getheaders():
                    if name.lower() not in _NOT_PASSED:
                        self.send_header(name, value)
                self.send_header("Content-Length", str(len(data)))
                self.end_headers()
                self.wfile.write(data)

            do_POST = do_PATCH = do_GET

            def log_message(self, *args):
                pass

        self._http = _QuietServer(("127.0.0.1", 0), Handler)
        self.url = "http://127.0.0.1:%d/" % self._http.server_address[1]
        threading.Thread(target=self._http.serve_forever, daemon=True).start()

    def close(self):
        self.release.set()
        self._http.shutdown()
        self._http.server_close()


def _free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class TlsFront:
    """haproxy on loopback with a self-signed certificate for 127.0.0.1,
    made in `folder`, passing every request on to the server."""

    def __init__(self, server_url, folder):
        target = urllib.parse.urlsplit(server_url)
        key, certificate = os.path.join(folder, "key.pem"), os.path.join(folder, "certificate.pem")
        subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1",
                        "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
                        "-keyout", key, "-out", certificate], check=True, capture_output=True)
        both = os.path.join(folder, "site.pem")
        pathlib.Path(both).write_text(pathlib.Path(certificate).read_text() + pathlib.Path(key).read_text())
        port = _free_port()
        config = os.path.join(folder, "haproxy.cfg")
        with open(config, "w") as out:
            out.write("defaults\n  mode http\n  timeout connect 5s\n  timeout client 60s\n  timeout server 60s\n"
                      "frontend tls\n  bind 127.0.0.1:%d ssl crt %s\n  default_backend game\n"
                      "backend game\n  server game %s:%d\n" % (port, both, target.hostname, target.port))
        self._process = subprocess.Popen(["/usr/sbin/haproxy", "-db", "-q", "-f", config],
                                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 30
        while True:
            try:
                socket.create_connection(("127.0.0.1", port), timeout=1).close()
                break
            except OSError:
                if self._process.poll() is not None or time.monotonic() > deadline:
                    raise RuntimeError("haproxy did not start: install it (scripts/install-deps)")
                time.sleep(0.05)
        self.url = "https://127.0.0.1:%d/" % port

    def close(self):
        self._process.terminate()
        self._process.wait(30)
