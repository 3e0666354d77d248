"""Checks scripts/web's refusals and scripts/lib/serve, the server behind
scripts/web --serve: the address is announced once the port listens, the site
is served there, and a port in use gets one plain sentence."""
import os
import socket
import subprocess
import sys
import tempfile
import unittest
import urllib.request

SOURCE_DIR = os.environ["SOURCE_DIR"]
SERVE = os.path.join(SOURCE_DIR, "scripts", "lib", "serve")
WEB = os.path.join(SOURCE_DIR, "scripts", "web")
WAIT_SECONDS = 20  # longest wait for the server's first line or its end
PORT_TRIES = 3     # free ports tried, should another process take one first


def held_port():
    """A socket listening on a free port of 127.0.0.1, and the port."""
    held = socket.socket()
    held.bind(("127.0.0.1", 0))
    held.listen(1)
    return held, held.getsockname()[1]


class ServeTest(unittest.TestCase):
    def setUp(self):
        self.site = tempfile.TemporaryDirectory()
        with open(os.path.join(self.site.name, "index.html"), "w") as page:
            page.write("<title>site</title>")

    def tearDown(self):
        self.site.cleanup()

    def start_server(self):
        """The server on a port that was free a moment ago, and the port; a
        port another process took in between is tried again."""
        for _ in range(PORT_TRIES):
            held, port = held_port()
            held.close()  # free again: the server takes it
            server = subprocess.Popen([sys.executable, SERVE, self.site.name, str(port)],
                                      stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
            line = server.stdout.readline()
            if line:
                return server, port, line
            server.communicate(timeout=WAIT_SECONDS)
        self.fail("no free port taken in %d tries" % PORT_TRIES)

    def test_announces_the_address_it_serves(self):
        server, port, line = self.start_server()
        try:
            self.assertEqual(line, "serving the site at http://127.0.0.1:%d/ (Ctrl-C stops)\n" % port)
            with urllib.request.urlopen("http://127.0.0.1:%d/index.html" % port, timeout=WAIT_SECONDS) as reply:
                self.assertEqual(reply.read(), b"<title>site</title>")
        finally:
            server.terminate()
            server.communicate(timeout=WAIT_SECONDS)

    def test_port_in_use_is_one_sentence(self):
        held, port = held_port()
        with held:
            done = subprocess.run([sys.executable, SERVE, self.site.name, str(port)],
                                  capture_output=True, text=True, timeout=WAIT_SECONDS)
        self.assertEqual(done.returncode, 1)
        self.assertEqual(done.stdout, "")
        self.assertEqual(done.stderr, "port %d is in use: give another, scripts/web --serve PORT\n" % port)


class WebArgumentsTest(unittest.TestCase):
    """scripts/web refuses what it cannot serve before it builds anything."""

    def test_refused_with_the_usage_line(self):
        for arguments in (["--serve", "0"], ["--serve", "65536"], ["--serve", "99999"], ["--serve", "-1"],
                          ["--serve", "80a"], ["--serve", "8000", "extra"], ["extra"], ["--serve", ""]):
            with self.subTest(arguments=arguments):
                done = subprocess.run([WEB] + arguments, capture_output=True, text=True, timeout=WAIT_SECONDS,
                                      env=dict(os.environ, BUILD_DIR=os.path.join(self.id(), "unused")))
                self.assertEqual(done.returncode, 2)
                self.assertEqual(done.stdout, "")
                self.assertIn("usage: scripts/web [--serve [PORT]]", done.stderr)


if __name__ == "__main__":
    unittest.main()
