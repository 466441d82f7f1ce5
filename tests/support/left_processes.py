#!/usr/bin/python3
"""Run by ctest after every other test: fails, naming them, when processes of
programs built in the build tree given as the argument (the installer, a
status server or web server forked from it or from a test executable, the
test web server) are still running.

A process that is on its way out gets a few seconds to go.
"""
import os
import sys
import time

GRACE_SECONDS = 5
DELETED = " (deleted)"


def built_here(pid, tree):
    """The program of `pid` when it lies under `tree`, else None."""
    try:
        program = os.readlink(f"/proc/{pid}/exe")
    except OSError:  # gone, or a kernel thread
        return None
    if program.endswith(DELETED):  # rebuilt while it ran
        program = program[: -len(DELETED)]
    return program if program.startswith(tree + "/") else None


def command_line(pid):
    try:
        with open(f"/proc/{pid}/cmdline", "rb") as f:
            words = f.read().rstrip(b"\0").split(b"\0")
    except OSError:
        return ""
    return " ".join(w.decode(errors="replace") for w in words)


def left(tree):
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        program = built_here(entry, tree)
        if program:
            found.append((int(entry), program, command_line(entry)))
    return sorted(found)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: left_processes.py BUILD_TREE")
    tree = os.path.realpath(sys.argv[1])
    end = time.monotonic() + GRACE_SECONDS
    found = left(tree)
    while found and time.monotonic() < end:
        time.sleep(0.2)
        found = left(tree)
    if not found:
        print(f"no process of {tree} is left")
        return 0
    print(f"{len(found)} process(es) of {tree} still run after the tests:")
    for pid, program, line in found:
        print(f"  {pid} {os.path.relpath(program, tree)}: {line}")
    return 1


if __name__ == "__main__":
    sys.exit(main())
