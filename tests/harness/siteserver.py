"""Serves the built web site to the browser from 127.0.0.1 on a port the
system chooses, for as long as a test needs it, and keeps no log."""

import functools
import http.server
import threading

REQUEST_TIMEOUT = 30.0  # seconds a connection may stay silent before it is dropped
STOP_TIMEOUT = 10.0     # seconds for the serving thread to end once asked to


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    """Files of the site folder, with WebAssembly's type, logged nowhere."""

    timeout = REQUEST_TIMEOUT
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map,
                          **{".wasm": "application/wasm", ".js": "text/javascript"})

    def log_message(self, *args):
        pass


class SiteServer:
    """An HTTP server of one folder on an ephemeral port of 127.0.0.1."""

    def __init__(self, folder):
        handler = functools.partial(QuietHandler, directory=folder)
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.httpd.daemon_threads = True
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def url(self, path):
        return "http://127.0.0.1:%d/%s" % (self.httpd.server_port, path)

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()
        self.thread.join(STOP_TIMEOUT)
