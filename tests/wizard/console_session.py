"""Console sessions of the built installer through a pseudo-terminal.

Run by console_wizard_test.cpp inside the sandbox of a sample host:
    console_session.py SCENARIO BINARY SOURCE [ARGS...]
Each scenario drives the wizard as a user would at a terminal (pexpect), and
fails with an AssertionError or a pexpect time-out; the transcript is written
to standard output so that a failure shows what the terminal showed.
"""
import glob
import os
import sys

import pexpect

HELLO = "Welcome to the Vellomark Installation and Upgrade Wizard!"
SOURCE = "Select product software source"
PROXY = "HTTP Proxy Setup"
RELEASES = "Select the desired products and their versions"
INSTTYPES = "Installation types for the product:"
LISTED_ONLY = "Please enter one of the listed characters."
PRESS_ENTER = "(press Enter to continue)"
INVALID = "Please type a number or letter: "
NO_ITEM = "There is no item with this number in the list."
LOST = "You have just finished your session by pressing Ctrl + D."


class Session:
    def __init__(self, binary, args, env=None):
        environment = {k: v for k, v in os.environ.items()
                       if k in ("ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS", "PATH", "HOME")}
        environment.update({"LANG": "C", "TERM": "xterm"})
        environment.update(env or {})
        self.child = pexpect.spawn(binary, args, env=environment, encoding="utf-8",
                                   timeout=40, dimensions=(50, 200))
        self.child.logfile_read = sys.stdout
        # Everything the terminal showed since the last mark.
        self.seen = ""

    def expect(self, text):
        self.child.expect_exact(text)
        self.seen += self.child.before + self.child.after
        return self.child.before

    def answer(self, line, then):
        """Types `line` and Enter, and waits for `then`; returns what came between."""
        self.seen = ""
        self.child.sendline(line)
        return self.expect(then)

    def end(self):
        self.child.expect(pexpect.EOF)
        self.seen += self.child.before
        self.child.close()
        return self.child.exitstatus


def forward_and_back(binary, source, args):
    """Every page from the welcome to the installation types, a wrong answer
    on each kind of prompt, back from each page, and Ctrl+D at the end."""
    s = Session(binary, ["--no-clear", "--source", source] + args)
    s.expect(HELLO)
    s.expect("Select an action [N]: ")
    s.answer("x", PRESS_ENTER)
    assert LISTED_ONLY in s.seen
    s.answer("", HELLO)
    s.expect("Select an action [N]: ")
    # Source page: the network source and its download directory.
    s.answer("", "Select an action and press ENTER [N]: ")
    assert SOURCE in s.seen
    assert " Install products from Other network site\n" in s.seen.replace("\r", "")
    s.answer("s", "(3) Another server: ")
    s.answer("7", "Please enter one of the listed characters.")
    s.answer("1", "Specify an absolute path to the .inf3 file")
    s.answer("/no/such/file.inf3", "There is no such file or directory")
    s.answer("", "Select an action and press ENTER [N]: ")
    # The empty answer took the download directory, unchecked, as a local source.
    assert " Install products from Local media" in s.seen
    assert "Store downloaded files in" not in s.seen
    s.answer("s", "(3) Another server: ")
    s.answer("3", "resides: ")
    s.answer(source, "Select an action and press ENTER [N]: ")
    assert " Install products from Other network site" in s.seen
    s.answer("t", "will be stored")
    s.answer("/tmp/wizard-downloads", "Select an action and press ENTER [N]: ")
    assert "Store downloaded files in: /tmp/wizard-downloads" in s.seen
    s.answer("p", HELLO)
    s.expect("Select an action [N]: ")
    s.answer("n", "Select an action and press ENTER [N]: ")
    # Proxy page: a host name without a dot is refused, an empty one is no proxy.
    s.answer("", "Select the required action [N]: ")
    assert PROXY in s.seen and " Do not use proxy." in s.seen
    s.answer("s", "(empty string means no proxy): ")
    s.answer("localhost", "Please specify either a domain name")
    s.expect("(empty string means no proxy): ")
    s.answer("proxy.example.com", "Enter proxy port number [3128]: ")
    s.answer("80a", INVALID)
    s.expect("Enter proxy port number [3128]: ")
    s.answer("8080", "Select the required action [N]: ")
    assert " Use proxy at host:port proxy.example.com:8080" in s.seen
    s.answer("a", "authentication is not required): ")
    s.answer("bob", "Enter password: ")
    s.answer("Sekrit-1", "Retype password: ")
    s.answer("Sekrit-2", "The specified passwords do not match")
    s.expect("Enter password: ")
    s.answer("Sekrit-1", "Retype password: ")
    s.answer("Sekrit-1", "Select the required action [N]: ")
    assert " Authenticate at proxy as user bob" in s.seen
    # No proxy after all: the sample repository is on this host.
    s.answer("s", "(empty string means no proxy): ")
    s.answer("", "Select the required action [N]: ")
    assert " Do not use proxy." in s.seen
    s.answer("p", "Select an action and press ENTER [N]: ")
    assert SOURCE in s.seen
    s.answer("n", "Select the required action [N]: ")
    s.answer("n", RELEASES)
    s.expect("Select an action [N]: ")
    # Releases page: nothing chosen yet, a number that names nothing, a word.
    s.answer("", PRESS_ENTER)
    assert "You did not select any version." in s.seen
    s.answer("", "Select an action [N]: ")
    s.answer("99", PRESS_ENTER)
    assert NO_ITEM in s.seen
    s.answer("", "Select an action [N]: ")
    s.answer("next", INVALID)
    s.answer("1", "Select an action [N]: ")
    assert "1. [*] Tavik" in s.seen and "  3. ( ) Tavik 10" in s.seen
    s.answer("3", "Select an action [N]: ")
    assert "  3. (*) Tavik 10" in s.seen
    # Back before the releases were taken: they are read again on return.
    s.answer("p", "Select the required action [N]: ")
    s.answer("n", "Select an action [N]: ")
    assert RELEASES in s.seen and "1. [ ] Tavik" in s.seen
    s.answer("1", "Select an action [N]: ")
    s.answer("3", "Select an action [N]: ")
    s.answer("n", "Select an action [N]: ")
    assert INSTTYPES in s.seen
    types = s.seen
    # Back to the releases (the loading passes backwards) and forward again:
    # nothing changed, so the builds are not loaded nor APT configured again.
    s.answer("p", "Select an action [N]: ")
    assert RELEASES in s.seen
    s.answer("n", "Select an action [N]: ")
    assert INSTTYPES in s.seen
    assert "File downloading tavik/debian" not in s.seen
    assert "Synchronizing the Debian APT" not in s.seen
    s.answer("x", PRESS_ENTER)
    assert LISTED_ONLY in s.seen
    s.answer("", "Select an action [N]: ")
    s.seen = ""
    s.child.sendeof()
    assert s.end() == 1
    assert LOST in s.seen
    for log in glob.glob("/tmp/yarrowby3*.log"):
        with open(log, encoding="utf-8", errors="replace") as f:
            assert "Sekrit" not in f.read(), log
    assert "Sekrit" not in types
    print("\nSCENARIO PASSED")


SCENARIOS = {name: f for name, f in list(globals().items())
             if callable(f) and f.__module__ == "__main__" and name != "Session"}

if __name__ == "__main__":
    SCENARIOS[sys.argv[1]](sys.argv[2], sys.argv[3], sys.argv[4:])
