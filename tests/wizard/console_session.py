"""Console sessions of the built installer through a pseudo-terminal.

Run by console_wizard_test.cpp inside the sandbox of a sample host:
    console_session.py SCENARIO BINARY SOURCE [ARGS...]
Each scenario drives the wizard as a user would at a terminal (pexpect), and
fails with an AssertionError or a pexpect time-out; the transcript is written
to standard output so that a failure shows what the terminal showed.
"""
import glob
import os
import socket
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
    # The input ends at a message that waits for Enter.
    s.seen = ""
    s.child.sendeof()
    assert s.end() == 1
    assert LOST in s.seen
    for log in glob.glob("/tmp/yarrowby3*.log"):
        with open(log, encoding="utf-8", errors="replace") as f:
            assert "Sekrit" not in f.read(), log
    assert "Sekrit" not in types
    print("\nSCENARIO PASSED")


def proxy_and_cancel(binary, source, args):
    """A proxy that never answers: Ctrl+C during the catalogue download stops
    it at once, without trying versions.inf3 too; a refusing proxy fails both
    names, each on its own line, with the catalogue's address in the report;
    no proxy at all then reads the catalogue directly. Marking a product
    chooses its first listed release, and Ctrl+C at a message that waits for
    Enter is the interruption, not the end of the input."""
    silent = socket.socket()  # accepts connections (the kernel does) and never answers
    silent.bind(("127.0.0.1", 0))
    silent.listen(8)
    closed = socket.socket()  # bound, not listening: connections are refused
    closed.bind(("127.0.0.1", 0))
    s = Session(binary, ["--no-clear", "--source", source] + args)
    s.expect(HELLO)
    s.expect("Select an action [N]: ")
    s.answer("", "Select an action and press ENTER [N]: ")
    s.answer("", "Select the required action [N]: ")
    s.answer("s", "(empty string means no proxy): ")
    s.answer("127.0.0.1", "Enter proxy port number [3128]: ")
    s.answer(str(silent.getsockname()[1]), "Select the required action [N]: ")
    s.answer("", "File downloading products.inf3: ")
    # Ctrl+C once the proxy holds the whole request, so that it comes while
    # the installer waits for the answer (the bound only ends a hang).
    silent.settimeout(120)
    held, _ = silent.accept()
    held.settimeout(120)
    request = b""
    while b"\r\n\r\n" not in request:
        chunk = held.recv(4096)
        assert chunk, "the installer closed its request: " + repr(request)
        request += chunk
    s.seen = ""
    s.child.sendintr()
    s.expect(PRESS_ENTER)
    # The download was given up, not left to end at its own low-speed limit
    # (two minutes, longer than the session waits for a screen): the
    # installer has closed the request.
    assert held.recv(1) == b"", "the download went on after Ctrl+C"
    assert "\r\n\r\nInterrupted by user\r\n" in s.seen, s.seen
    assert "versions.inf3" not in s.seen, s.seen
    held.close()
    # Back on the source page; a proxy that refuses: both names fail.
    s.answer("", "Select an action and press ENTER [N]: ")
    s.answer("", "Select the required action [N]: ")
    s.answer("s", "(empty string means no proxy): ")
    s.answer("127.0.0.1", "Enter proxy port number [3128]: ")
    s.answer(str(closed.getsockname()[1]), "Select the required action [N]: ")
    s.answer("", PRESS_ENTER)
    assert "File downloading products.inf3: \r\nFile downloading versions.inf3: \r\n" in s.seen, \
        s.seen
    assert ("Failed to read product information from the file " + source
            + "products.inf3: Can't process products.inf3: ") in s.seen, s.seen
    # No proxy: the downloads go direct again.
    s.answer("", "Select an action and press ENTER [N]: ")
    s.answer("", "Select the required action [N]: ")
    s.answer("s", "(empty string means no proxy): ")
    s.answer("", "Select the required action [N]: ")
    assert " Do not use proxy." in s.seen
    s.answer("", "Select an action [N]: ")
    assert RELEASES in s.seen and "1. [ ] Tavik\r\n" in s.seen, s.seen
    # Tavik 9.0 has only a deprecated build: not listed, and not chosen either.
    s.answer("1", "Select an action [N]: ")
    assert "1. [*] Tavik\r\n  2. (*) Tavik 9.5\r\n  3. ( ) Tavik 10\r\n" in s.seen, s.seen
    s.answer("", "Select an action [N]: ")
    assert INSTTYPES in s.seen, s.seen
    s.answer("x", PRESS_ENTER)
    s.seen = ""
    s.child.sendintr()
    assert s.end() == 1
    assert "Interrupted by user" in s.seen and LOST not in s.seen, s.seen
    with open("/tmp/yarrowby3.log", encoding="utf-8", errors="replace") as f:
        log = f.read()
    assert "Product page: selected releases: 'tavik-9.5.4'\n" in log, log
    print("\nSCENARIO PASSED")


def to_releases(s):
    """From the start through the default pages to the releases page."""
    s.expect(HELLO)
    s.expect("Select an action [N]: ")
    s.answer("", "Select an action and press ENTER [N]: ")
    s.answer("", "Select the required action [N]: ")
    s.answer("", "Select an action [N]: ")


def to_installation_types(s, releases=("1", "3")):
    """From the start to the installation-types page with the given numbers
    typed on the releases page."""
    to_releases(s)
    for number in releases:
        s.answer(number, "Select an action [N]: ")
    s.answer("", "Select an action [N]: ")
    assert INSTTYPES in s.seen, s.seen


def install(binary, source, args):
    """A complete installation of Tavik 10: the typical type with a look at
    its components, the disk space, the settings with wrong answers corrected,
    the packages, and the installation through apt-get."""
    s = Session(binary, ["--no-clear", "--source", source] + args)
    to_installation_types(s)
    s.answer("l", "desired action [N]: ")
    assert "Main components list for Tavik" in s.seen
    s.answer("", "Select an action [N]: ")
    assert "Determining the amount of free disk space" in s.seen
    assert "Available disk space: " in s.seen
    s.answer("", "Select an action [N]: ")
    assert "Components Parameters Specification" in s.seen
    s.answer("", "[admin@localhost]: ")
    assert "1) Component: core" in s.seen
    s.answer("", "Administrator's password: ")
    s.answer("short", "Retype password: ")
    s.answer("short", "The password must have at least 8 characters.")
    s.expect("Administrator's password: ")
    s.answer("Sekrit-Pass-9", "Retype password: ")
    s.answer("Sekrit-Pass-9", "Port of the control panel [8880]: ")
    # Not a number: asked again (the port's bounds are kept but not applied).
    s.answer("port", "Port of the control panel [8880]: ")
    s.answer("8443", "Select an action [N]: ")
    assert "Component 'core': all required parameters were defined." in s.seen
    s.answer("", "Select an action [N]: ")
    assert "Preparing Your System for Product Installation" in s.seen
    s.seen = ""
    s.child.sendline("")
    assert s.end() == 0
    assert "The packages were installed successfully." in s.seen, s.seen
    for log in glob.glob("/tmp/yarrowby3*.log"):
        with open(log, encoding="utf-8", errors="replace") as f:
            assert "Sekrit" not in f.read(), log
    print("\nSCENARIO PASSED")


def base_system_to_packages(s):
    """From the installation types, the base system alone, on to the page that
    prepares the system for the installation."""
    s.answer("l", "desired action [N]: ")
    s.answer("d", "desired action [N]: ")
    s.answer("", "Select an action [N]: ")
    s.answer("", "Select an action [N]: ")
    s.answer("", "Select an action [N]: ")
    assert "Preparing Your System for Product Installation" in s.seen, s.seen


def install_fails(binary, source, args):
    """The base system alone, whose package refuses to be configured: the run
    ends with the error and without the success text."""
    s = Session(binary, ["--no-clear", "--source", source] + args)
    to_installation_types(s)
    base_system_to_packages(s)
    s.seen = ""
    s.child.sendline("")
    assert s.end() == 1
    assert "ERROR: " in s.seen, s.seen
    assert "successfully" not in s.seen
    print("\nSCENARIO PASSED")


def installed_already(binary, source, args):
    """After the installation: the installed release comes selected, the
    installed product has no installation types, and its components page shows
    the installed components; nothing chosen, the page does not go on."""
    s = Session(binary, ["--no-clear", "--source", source] + args)
    to_releases(s)
    assert "1. [*] Tavik" in s.seen and "(*) Tavik 10 (currently installed)" in s.seen, s.seen
    s.answer("", "desired action [N]: ")
    assert INSTTYPES not in s.seen
    assert " 0 of 8 components selected" in s.seen and " 1. [=] Tavik base system" in s.seen
    s.answer("", PRESS_ENTER)
    assert "To continue, you must select at least one component." in s.seen
    s.answer("", "desired action [N]: ")
    s.seen = ""
    s.child.sendline("q")
    assert s.end() == 0
    print("\nSCENARIO PASSED")


def back_from_packages(binary, source, args):
    """The packages page: the list through the pager, then back to the
    components page that was asked for."""
    s = Session(binary, ["--no-clear", "--source", source] + args)
    to_installation_types(s)
    s.answer("l", "desired action [N]: ")
    # Everything off but what the required base needs.
    s.answer("d", "desired action [N]: ")
    assert " 2 of 8 components selected" in s.seen, s.seen
    s.answer("", "Select an action [N]: ")
    assert "Available disk space: " in s.seen
    s.answer("", "Select an action [N]: ")
    # The settings belong to the control panel, which is off: none is asked.
    assert "Components Parameters Specification" in s.seen
    s.answer("", "Select an action [N]: ")
    assert "Preparing Your System for Product Installation" in s.seen
    s.answer("s", "return to installer")
    s.seen = ""
    s.child.send("q")  # the pager takes a key, not a line
    s.expect("Select an action [N]: ")
    assert "Preparing Your System for Product Installation" in s.seen
    s.answer("x", PRESS_ENTER)
    s.answer("", "Select an action [N]: ")
    s.answer("l", "desired action [N]: ")
    assert "Main components list for Tavik" in s.seen
    s.seen = ""
    s.child.sendline("q")
    assert s.end() == 0
    print("\nSCENARIO PASSED")


def low_disk(binary, source, args):
    """Downloads into a file system that fills up once the catalogue is read:
    the disk-space page lets the user only go back or quit."""
    s = Session(binary, ["--no-clear", "--source", source] + args)
    to_installation_types(s)
    filler = os.open("/tmp/full/filler", os.O_WRONLY | os.O_CREAT, 0o600)
    try:
        while True:
            os.write(filler, b"\0" * 4096)
    except OSError:
        pass
    os.close(filler)
    s.answer("", "Select an action [N]: ")
    assert "Available disk space: 0.00 Mb." in s.seen, s.seen
    s.answer("", "Select an action [N]: ")
    assert "Determining the amount of free disk space" in s.seen
    assert PRESS_ENTER not in s.seen
    # Back: the components page was not asked for, so the installation types.
    s.answer("p", "Select an action [N]: ")
    assert INSTTYPES in s.seen
    s.seen = ""
    s.child.sendline("q")
    assert s.end() == 0
    print("\nSCENARIO PASSED")


def local_source(binary, source, args):
    """A local products source: no download directory on the source page and
    no proxy page, forward or back; then Ctrl+C."""
    s = Session(binary, ["--no-clear", "--source", source] + args)
    s.expect(HELLO)
    s.expect("Select an action [N]: ")
    s.answer("", "Select an action and press ENTER [N]: ")
    assert " Install products from Local media" in s.seen
    assert " Install required system packages from Local media" in s.seen
    assert "Store downloaded files in" not in s.seen
    s.answer("", "Select an action [N]: ")
    assert RELEASES in s.seen and PROXY not in s.seen
    s.answer("p", "Select an action and press ENTER [N]: ")
    assert SOURCE in s.seen and PROXY not in s.seen
    # Ctrl+C at an action answer cancels the run.
    s.seen = ""
    s.child.sendintr()
    assert s.end() == 1
    assert "Interrupted by user" in s.seen, s.seen
    print("\nSCENARIO PASSED")


def resumed(binary, source, args):
    """The restart after a self-upgrade: with releases chosen it begins at the
    installation types, without them at the releases; the screen is cleared."""
    s = Session(binary, ["--source", source, "--set-user-interaction-mode", "textUI",
                         "--select-product-id", "tavik", "--select-release-id", "tavik-10.0.0"]
                + args)
    s.expect("Select an action [N]: ")
    assert INSTTYPES in s.seen and HELLO not in s.seen and RELEASES not in s.seen
    assert "\x1b[H" in s.seen
    s.child.sendline("q")
    assert s.end() == 0
    s = Session(binary, ["--no-clear", "--source", source, "--set-user-interaction-mode",
                         "textUI"] + args)
    s.expect("Select an action [N]: ")
    assert RELEASES in s.seen and HELLO not in s.seen
    s.child.sendline("q")
    assert s.end() == 0
    print("\nSCENARIO PASSED")


def hostname_refused(binary, source, args):
    """A host name that does not resolve: anything but Yes ends the wizard
    without an error; Ctrl+D at the welcome ends it with one."""
    s = Session(binary, ["--no-clear", "--source", source] + args)
    s.expect(HELLO)
    s.expect("Select an action [N]: ")
    s.answer("", "Type either Yes or No: ")
    s.answer("yes", "Type either Yes or No: ")
    assert LISTED_ONLY in s.seen
    s.seen = ""
    s.child.sendline("")
    assert s.end() == 0
    assert SOURCE not in s.seen
    with open("/tmp/yarrowby3.log", encoding="utf-8", errors="replace") as f:
        log = f.read()
    # The log line of the failed check is a line of its own.
    assert ("\nHostname check failed: Can't get IP address for " + socket.gethostname() + "\n"
            in log), log
    s = Session(binary, ["--no-clear", "--source", source] + args)
    s.expect("Select an action [N]: ")
    s.seen = ""
    s.child.sendeof()
    assert s.end() == 1
    assert LOST in s.seen
    print("\nSCENARIO PASSED")


def releases_checks(binary, source, args):
    """Incompatible products are refused; a release that works better with
    another version is a question; two products share the installation-types
    page."""
    s = Session(binary, ["--no-clear", "--source", source] + args)
    to_releases(s)
    # Webloom (its first release chosen) and OZRIN do not go together.
    s.answer("2", "Select an action [N]: ")
    assert "  3. (*) Webloom 4.1" in s.seen, s.seen
    s.answer("5", "Select an action [N]: ")
    s.answer("", PRESS_ENTER)
    assert "OZRIN" in s.seen and "Webloom" in s.seen
    s.answer("", "Select an action [N]: ")
    assert RELEASES in s.seen
    # OZRIN off; Tavik 9.5 with Webloom 4.2, which is not its best match.
    s.answer("5", "Select an action [N]: ")
    s.answer("1", "Select an action [N]: ")
    s.answer("2", "Select an action [N]: ")
    s.answer("6", "Select an action [N]: ")
    assert "  2. (*) Tavik 9.5" in s.seen and "  6. (*) Webloom 4.2" in s.seen, s.seen
    s.answer("", "Type Y for yes, or N for No: ")
    assert "Tavik 9.5 works better with Webloom 4.1.0, but Webloom 4.2 was selected" in s.seen
    assert "Do you want to continue?" in s.seen
    s.answer("n", "Select an action [N]: ")
    assert RELEASES in s.seen
    s.answer("", "Type Y for yes, or N for No: ")
    s.answer("y", "Select an action [N]: ")
    assert " 1. (*) Tavik (typical installation)" in s.seen, s.seen
    assert " 2. ( ) Webloom (" in s.seen
    assert "Select the installation type for Tavik:" in s.seen
    s.answer("2", "Select an action [N]: ")
    assert " 2. (*) Webloom (" in s.seen and "Select the installation type for Webloom:" in s.seen
    s.seen = ""
    s.child.sendline("q")
    assert s.end() == 0
    print("\nSCENARIO PASSED")


def components_page(binary, source, args):
    """The components page: sub-groups opened and closed, the dependency
    questions when a component goes off or on, a radio group's members,
    numbers that name nothing."""
    s = Session(binary, ["--no-clear", "--source", source] + args)
    to_installation_types(s)
    s.answer("l", "desired action [N]: ")
    assert " 4. [.] <+> Control panel // 2 of 2 components selected" in s.seen, s.seen
    # Its only child here is legacy: the count says what opening it lists.
    assert " 5. [ ] <+> Other components // 0 of 0 components selected" in s.seen, s.seen
    s.answer("4", "desired action [L]: ")
    assert "Primary components list / panel" in s.seen
    assert " 1. [*] Tavik control panel" in s.seen
    # The control panel off: web and mail need it.
    s.answer("1", "Type Y for yes, or N for No: ")
    assert "deselect the following dependent components\r\n\r\nweb, mail-full\r\n" in s.seen
    s.answer("n", "desired action [L]: ")
    assert " 1. [*] Tavik control panel" in s.seen
    s.answer("1", "Type Y for yes, or N for No: ")
    s.answer("y", "desired action [L]: ")
    assert " 1. [ ] Tavik control panel" in s.seen
    assert " 2. [ ] <+> Hosting services // 0 of 3 components selected" in s.seen, s.seen
    s.answer("2", "desired action [L]: ")
    assert " 1. [ ] Web hosting" in s.seen and " 3. ( ) Mail server" in s.seen
    # Web on: it needs the control panel.
    s.answer("1", "Type Y for yes, or N for No: ")
    assert "also need to select the following components\r\n\r\ncore\r\n" in s.seen
    s.answer("y", "desired action [L]: ")
    assert " 1. [*] Web hosting" in s.seen
    s.answer("4", "desired action [L]: ")
    assert " 3. ( ) Mail server" in s.seen and " 4. (*) mail-lite" in s.seen
    s.answer("99", PRESS_ENTER)
    assert NO_ITEM in s.seen
    s.answer("", "desired action [L]: ")
    s.answer("p", PRESS_ENTER)
    assert LISTED_ONLY in s.seen
    s.answer("", "desired action [L]: ")
    s.answer("l", "desired action [L]: ")
    assert " 1. [*] Tavik control panel" in s.seen
    s.answer("", "desired action [N]: ")
    assert "Main components list for Tavik" in s.seen
    s.answer("5", "desired action [L]: ")
    assert "Primary components list / other\r\n" in s.seen, s.seen
    assert " 1. " not in s.seen, s.seen
    s.answer("", "desired action [N]: ")
    s.seen = ""
    s.child.sendline("q")
    assert s.end() == 0
    print("\nSCENARIO PASSED")


def refused_settings_and_ctrl_c(binary, source, args):
    """The settings page says why a value is refused before it asks again (an
    e-mail address, a port); then Ctrl+C at a prompt: whatever the wizard
    writes next (the restore of the system's files, the report) starts on a
    line of its own, not behind the prompt and the "^C" the terminal echoed."""
    s = Session(binary, ["--no-clear", "--source", source] + args)
    to_installation_types(s)
    s.answer("l", "desired action [N]: ")
    s.answer("", "Select an action [N]: ")
    s.answer("", "Select an action [N]: ")
    assert "Components Parameters Specification" in s.seen
    s.answer("", "[admin@localhost]: ")
    s.answer("not an address", "[admin@localhost]: ")
    assert ("not an address\r\nPlease specify an e-mail address in the user@example.com format"
            "\r\nAdministrator's e-mail [admin@localhost]: ") in s.seen, repr(s.seen)
    s.answer("admin@example.com", "Administrator's password: ")
    s.answer("Sekrit-Pass-9", "Retype password: ")
    s.answer("Sekrit-Pass-9", "Port of the control panel [8880]: ")
    s.answer("port", "Port of the control panel [8880]: ")
    assert "port\r\nInvalid number format.\r\nPort of the control panel [8880]: " in s.seen, \
        repr(s.seen)
    s.seen = ""
    s.child.sendintr()
    assert s.end() == 1
    after = s.seen.replace("^C", "", 1)
    assert after.startswith("\r\n"), repr(s.seen[:160])
    assert "Interrupted by user" in s.seen, s.seen
    print("\nSCENARIO PASSED")


def product_given_up(binary, source, args):
    """A product whose components were asked for, given up on the releases
    page: the components page is not offered for it, and the other product's
    typical installation goes on to the disk space."""
    s = Session(binary, ["--no-clear", "--source", source] + args)
    to_releases(s)
    # Tavik 10 and Webloom 4.2, and the components of both asked for.
    for number in ("1", "3", "4", "6"):
        s.answer(number, "Select an action [N]: ")
    assert "  3. (*) Tavik 10" in s.seen and "  6. (*) Webloom 4.2" in s.seen, s.seen
    s.answer("", "Select an action [N]: ")
    assert "Select the installation type for Tavik:" in s.seen, s.seen
    s.answer("l", "desired action [N]: ")
    s.answer("p", "Select an action [N]: ")
    s.answer("p", "Select an action [N]: ")
    assert RELEASES in s.seen
    # Webloom given up.
    s.answer("4", "Select an action [N]: ")
    assert "4. [ ] Webloom" in s.seen, s.seen
    s.answer("", "Select an action [N]: ")
    assert INSTTYPES in s.seen, s.seen
    s.answer("", "Select an action [N]: ")
    assert "Available disk space: " in s.seen, s.seen
    s.seen = ""
    s.child.sendline("q")
    assert s.end() == 0
    print("\nSCENARIO PASSED")


def new_build_after_failure(binary, source, args):
    """The installation fails after the server published a new build of the
    product: the wizard offers to install it; yes leads back to the source
    page, the catalogue and the build are read again, and the installation of
    the new build succeeds."""
    served = "/tmp/served-repo"  # the directory behind `source`
    description = served + "/tavik/debian/10.0.0-debian-12-x86_64.inf3"
    pool = served + "/tavik/debian/pool/10.0.0"
    s = Session(binary, ["--no-clear", "--source", source] + args)
    to_installation_types(s)
    base_system_to_packages(s)
    # The packages of the build go away, and a new build description comes.
    os.rename(pool, pool + ".old")
    with open(description, "a", encoding="utf-8") as f:
        f.write("<!-- build 2 -->\n")
    s.answer("", "Type Y for yes, or N for No: ")
    assert "A new product build is available at the server." in s.seen, s.seen
    assert "Would you like to install it?" in s.seen
    assert "successfully" not in s.seen
    os.rename(pool + ".old", pool)
    s.answer("y", "Select an action and press ENTER [N]: ")
    assert SOURCE in s.seen
    s.answer("", "Select the required action [N]: ")
    # The catalogue read anew: its releases page offers the choice again.
    s.answer("", "Select an action [N]: ")
    assert RELEASES in s.seen and "1. [ ] Tavik" in s.seen, s.seen
    s.answer("1", "Select an action [N]: ")
    s.answer("3", "Select an action [N]: ")
    s.answer("", "Select an action [N]: ")
    assert "File downloading tavik/debian/10.0.0-debian-12-x86_64.inf3" in s.seen, s.seen
    assert INSTTYPES in s.seen
    base_system_to_packages(s)
    s.seen = ""
    s.child.sendline("")
    assert s.end() == 0
    assert "The packages were installed successfully." in s.seen, s.seen
    print("\nSCENARIO PASSED")


SCENARIOS = {name: f for name, f in list(globals().items())
             if callable(f) and f.__module__ == "__main__" and name != "Session"}

if __name__ == "__main__":
    SCENARIOS[sys.argv[1]](sys.argv[2], sys.argv[3], sys.argv[4:])
