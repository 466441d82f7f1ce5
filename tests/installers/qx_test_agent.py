#!/usr/bin/env python3
"""The container product's agent as the tests need it.

Reads NUL-ended XML requests on standard input and writes NUL-ended answers on
standard output, after one greeting sent unasked. What it answers comes from a
JSON scenario file (first argument); every request it received is appended to
the record file (second argument, optional), each followed by a NUL byte.

Scenario keys:
  greeting   the greeting's text; null sends none (the agent then only waits)
  script     answers sent in order, one per request, whatever was asked
  version    the text of the version answer
  node       the node's templates: a list of {name, version, type, platform, distributive}
  vps        the container's templates, the same way, or {"error": [code, message]}
  info       package name -> version offered (an empty version: none)
  install    "ok", or {"error": [code, message]}; installed packages are echoed
  installed  package names reported as installed in the answer

The greeting and every answer of the script is a text, sent with its NUL, or
the way an agent that breaks the protocol sends: {"parts": texts sent as they
are (a NUL only where a text holds one), "pause": seconds after each part,
"then": "stall" (nothing more, ever), "trickle" (one byte every pause, without
end) or "endless" (bytes without a NUL, as fast as the pipe takes them)}. With
"await": a path, nothing is sent before that file exists (an agent still
busy until the test lets it finish).

  ahead      how many answers of the script are sent right after the greeting,
             before their requests come (each request still takes one answer)
  sent       a path made once the greeting and the answers ahead are sent
"""
import json
import os
import sys
import time
import xml.etree.ElementTree as ET

DEFAULT_GREETING = "<packet><data><system><ready/></system></data></packet>"


def packages(records):
    out = []
    for r in records:
        out.append("<package>" + "".join(
            "<%s>%s</%s>" % (k, r[k], k) for k in ("name", "version", "type", "platform", "distributive")
            if k in r) + "</package>")
    return "".join(out)


def error(section, pair):
    code, message = pair
    return "<packet><data><%s><error><code>%s</code><message>%s</message></error></%s></data></packet>" % (
        section, code, message, section)


def answer(scenario, request):
    root = ET.fromstring(request)
    data = root.find("data")
    system = data.find("system")
    if system is not None:
        return "<packet><data><system><version>%s</version></system></data></packet>" % scenario.get(
            "version", "4.0.0-test")
    pkgm = data.find("pkgm")
    if pkgm.find("list") is not None:
        container = pkgm.find("list").find("veid") is not None
        records = scenario.get("vps" if container else "node", [])
        if isinstance(records, dict):
            return error("pkgm", records["error"])
        return "<packet><data><pkgm>%s</pkgm></data></packet>" % packages(records)
    if pkgm.find("get_info") is not None:
        name = pkgm.find("get_info").find("package").findtext("name")
        version = scenario.get("info", {}).get(name, "")
        return "<packet><data><pkgm><package><name>%s</name><version>%s</version></package></pkgm></data></packet>" % (
            name, version)
    result = scenario.get("install", "ok")
    if isinstance(result, dict):
        return error("pkgm", result["error"])
    installed = [{"name": n, "version": "1", "type": "rpm"} for n in scenario.get("installed", [])]
    return "<packet><data><pkgm>%s</pkgm></data></packet>" % packages(installed)


def send(out, what):
    if isinstance(what, str):
        out.write(what.encode() + b"\0")
        out.flush()
        return
    gate = what.get("await")
    while gate and not os.path.exists(gate):
        time.sleep(0.05)
    pause = what.get("pause", 0)
    for part in what.get("parts", []):
        out.write(part.encode())
        out.flush()
        time.sleep(pause)
    then = what.get("then")
    if then == "stall":
        time.sleep(3600)
    elif then == "trickle":
        while True:
            out.write(b"x")
            out.flush()
            time.sleep(pause)
    elif then == "endless":
        chunk = b"x" * 65536
        while True:
            out.write(chunk)
            out.flush()


def main():
    with open(sys.argv[1]) as f:
        scenario = json.load(f)
    record = open(sys.argv[2], "ab") if len(sys.argv) > 2 else None
    out = sys.stdout.buffer
    inp = sys.stdin.buffer
    greeting = scenario.get("greeting", DEFAULT_GREETING)
    if greeting is not None:
        send(out, greeting)
    script = scenario.get("script")
    ahead = scenario.get("ahead", 0)
    for _ in range(ahead):
        send(out, script.pop(0))
    if "sent" in scenario:
        open(scenario["sent"], "w").close()
    pending = b""
    while True:
        chunk = inp.read1(65536)
        if not chunk:
            return
        pending += chunk
        while b"\0" in pending:
            request, pending = pending.split(b"\0", 1)
            if record:
                record.write(request + b"\0")
                record.flush()
            if ahead:
                ahead -= 1
            elif script is not None:
                send(out, script.pop(0) if script else "")
            else:
                send(out, answer(scenario, request.decode()))


if __name__ == "__main__":
    try:
        main()
    except BrokenPipeError:
        # The installer gave up on this agent and closed the channel.
        os._exit(0)
