#!/usr/bin/python3
"""Serves the sample product repository over HTTP and FTP on 127.0.0.1.

    serve_repo.py [--out DIR] [--dir DIR] [--url-file FILE]

Without --dir the repository is first made from tests/fixtures/repo into --out
(default: build/sample-repo at the top of the source tree) by make_repo.py. Both
servers bind free ports; their URLs are printed, one per line ("http ..." and
"ftp ..."), and written to --url-file when given. The servers run until the
process receives SIGINT or SIGTERM. FTP is anonymous and read-only.
"""

import argparse
import functools
import http.server
import logging
import os
import signal
import subprocess
import sys
import threading

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer

HERE = os.path.dirname(os.path.abspath(__file__))
TOP = os.path.dirname(os.path.dirname(HERE))


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(TOP, "build", "sample-repo"))
    ap.add_argument("--dir", help="serve this directory as it is")
    ap.add_argument("--url-file")
    args = ap.parse_args()

    root = args.dir
    if not root:
        root = subprocess.run([sys.executable, os.path.join(HERE, "make_repo.py"), "--out",
                               args.out], check=True, stdout=subprocess.PIPE,
                              text=True).stdout.strip()
    root = os.path.abspath(root)

    httpd = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), functools.partial(QuietHandler, directory=root))

    # pyftpdlib logs every session unless logging is configured before it starts.
    logging.basicConfig(level=logging.WARNING)
    authorizer = DummyAuthorizer()
    authorizer.add_anonymous(root, perm="elr")
    handler = type("RepoFTPHandler", (FTPHandler,), {"authorizer": authorizer,
                                                     "banner": "sample repository"})
    ftpd = FTPServer(("127.0.0.1", 0), handler)

    urls = "http http://127.0.0.1:%d/\nftp ftp://127.0.0.1:%d/\n" % (
        httpd.server_address[1], ftpd.socket.getsockname()[1])
    if args.url_file:
        tmp = args.url_file + ".tmp"
        with open(tmp, "w") as f:
            f.write(urls)
        os.rename(tmp, args.url_file)
    sys.stdout.write(urls)
    sys.stdout.flush()

    stopped = threading.Event()
    signal.signal(signal.SIGTERM, lambda *_: stopped.set())
    signal.signal(signal.SIGINT, lambda *_: stopped.set())
    threading.Thread(target=ftpd.serve_forever, kwargs={"handle_exit": False},
                     daemon=True).start()
    threading.Thread(target=httpd.serve_forever, daemon=True).start()
    while not stopped.wait(0.2):
        pass


if __name__ == "__main__":
    main()
