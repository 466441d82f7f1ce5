#!/usr/bin/python3
"""Makes the sample product repository from tests/fixtures/repo.

The fixture tree holds the catalogue files and build descriptions as a server
publishes them, except that package files are not kept in git: they are built
here from the small recipes of recipes.ini (dpkg-deb, rpmbuild, shell-script
packages), with the header lists and APT indexes that go with them, and the
md5/buildtime/size attributes written as "@" in the build descriptions are filled
in from the built files.

    make_repo.py --out DIR [--src FIXTURE_DIR]

An "rpmmd DIR" section of recipes.ini writes yum metadata (createrepo_c) for
the RPM packages of DIR, for the builds that yum and zypper install from.
    make_repo.py --system-suite DIR SUITE VERSION COMPONENT...

The second form writes an APT suite whose Release file names the OS release
VERSION, as a stand-in for the system's own distribution.

DIR is made atomically and reused while the fixture tree and this script are
unchanged, so concurrent test processes may all call it.
"""

import argparse
import configparser
import fcntl
import gzip
import hashlib
import os
import re
import shutil
import subprocess
import sys
import tempfile

SOURCE_DATE_EPOCH = 1700000000
HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_SRC = os.path.join(os.path.dirname(HERE), "fixtures", "repo")
NOT_PUBLISHED = {"recipes.ini", "README.md"}


def fixture_digest(src):
    h = hashlib.sha256()
    for path in [os.path.abspath(__file__)] + sorted(
            os.path.join(d, f) for d, _, files in os.walk(src) for f in files):
        h.update(os.path.relpath(path, src).encode())
        with open(path, "rb") as f:
            h.update(f.read())
    return h.hexdigest()


def md5_of(path):
    with open(path, "rb") as f:
        return hashlib.md5(f.read()).hexdigest()


def sha256_of(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def run(cmd, **kw):
    res = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, **kw)
    if res.returncode != 0:
        sys.exit("make_repo: %s failed:\n%s%s" % (" ".join(cmd), res.stdout, res.stderr))
    return res.stdout


def parse_deps(text):
    """Debian relation list "a (>= 1), b" as [(name, relation, version)]."""
    deps = []
    for item in filter(None, (s.strip() for s in (text or "").split(","))):
        m = re.fullmatch(r"([^\s(]+)\s*(?:\(\s*(<<|<=|=|>=|>>)\s*([^)\s]+)\s*\))?", item)
        if not m:
            sys.exit("make_repo: bad relation '%s'" % item)
        deps.append((m.group(1), m.group(2), m.group(3)))
    return deps


def dep_text(dep, style):
    name, rel, ver = dep
    if not rel:
        return name
    if style == "cache":
        rel = {"<<": "<", ">>": ">"}.get(rel, rel)
        return "%s %s %s" % (name, rel, ver)
    return "%s (%s %s)" % (name, rel, ver)


class Pkg:
    def __init__(self, kind, relpath, opts):
        self.kind, self.relpath, self.opts = kind, relpath, opts
        base = os.path.basename(relpath)
        if kind == "deb":
            m = re.fullmatch(r"(.+)_(.+)-([^-]+)_(.+)\.deb", base)
        elif kind == "rpm":
            m = re.fullmatch(r"(.+)-([^-]+)-([^-]+)\.([^.]+)\.rpm", base)
        elif kind == "sh":
            m = re.fullmatch(r"(.+)_v(.+)_build([^_]+)_os_[^_]+_[^_]+_(.+)\.sh", base)
        else:
            sys.exit("make_repo: unknown package kind " + kind)
        if not m:
            sys.exit("make_repo: file name %s does not fit the %s pattern" % (base, kind))
        self.name, self.version, self.release, self.arch = m.groups()
        self.depends = parse_deps(opts.get("depends"))
        self.conflicts = parse_deps(opts.get("conflicts"))
        self.provides = parse_deps(opts.get("provides"))
        self.description = opts.get("description", self.name)
        self.file = opts.get("file", "/usr/share/%s/VERSION" % self.name)
        self.payload = "%s %s-%s\n" % (self.name, self.version, self.release)
        self.buildtime = SOURCE_DATE_EPOCH


def build_deb(pkg, out, scratch):
    tree = tempfile.mkdtemp(dir=scratch)
    os.makedirs(os.path.join(tree, "DEBIAN"))
    target = os.path.join(tree, pkg.file.lstrip("/"))
    os.makedirs(os.path.dirname(target), exist_ok=True)
    with open(target, "w") as f:
        f.write(pkg.payload)
    control = [
        "Package: " + pkg.name,
        "Version: %s-%s" % (pkg.version, pkg.release),
        "Architecture: " + pkg.arch,
        "Maintainer: Vellomark Packaging <packaging@vellomark.example>",
        "Installed-Size: 1",
        "Section: admin",
        "Priority: optional",
    ]
    for field, deps in (("Depends", pkg.depends), ("Conflicts", pkg.conflicts),
                        ("Provides", pkg.provides)):
        if deps:
            control.append("%s: %s" % (field, ", ".join(dep_text(d, "deb") for d in deps)))
    control.append("Description: " + pkg.description)
    with open(os.path.join(tree, "DEBIAN", "control"), "w") as f:
        f.write("\n".join(control) + "\n")
    if pkg.opts.get("postinst"):
        script = os.path.join(tree, "DEBIAN", "postinst")
        with open(script, "w") as f:
            f.write("#!/bin/sh\nset -e\n%s\n" % pkg.opts["postinst"])
        os.chmod(script, 0o755)
    run(["dpkg-deb", "--root-owner-group", "-Zgzip", "--build", tree, out])


def build_rpm(pkg, out, scratch):
    top = tempfile.mkdtemp(dir=scratch)
    spec = os.path.join(top, pkg.name + ".spec")
    lines = [
        "Name: " + pkg.name,
        "Version: " + pkg.version,
        "Release: " + pkg.release,
        "Summary: " + pkg.description,
        "License: Proprietary",
        "BuildArch: " + pkg.arch,
    ]
    for field, deps in (("Requires", pkg.depends), ("Conflicts", pkg.conflicts),
                        ("Provides", pkg.provides)):
        for d in deps:
            lines.append("%s: %s" % (field, dep_text(d, "cache")))
    lines += [
        "%description", pkg.description, "",
        "%install",
        "mkdir -p %%{buildroot}%s" % os.path.dirname(pkg.file),
        "printf '%s' > %%{buildroot}%s" % (pkg.payload.replace("\n", "\\n"), pkg.file),
        "", "%files", pkg.file, "",
    ]
    if pkg.opts.get("postinst"):
        lines += ["%post", pkg.opts["postinst"], ""]
    with open(spec, "w") as f:
        f.write("\n".join(lines))
    rpmdir = os.path.join(top, "RPMS")
    run(["rpmbuild", "-bb", "--quiet", "--target", pkg.arch,
         "--define", "_topdir " + top,
         "--define", "_rpmdir " + rpmdir,
         "--define", "_build_name_fmt %{NAME}-%{VERSION}-%{RELEASE}.%{ARCH}.rpm",
         "--define", "_buildhost sample-repo.vellomark.example",
         "--define", "debug_package %{nil}",
         "--define", "use_source_date_epoch_as_buildtime 1",
         "--define", "clamp_mtime_to_source_date_epoch 1",
         "--define", "_dbpath " + os.path.join(top, "db"),
         spec])
    shutil.move(os.path.join(rpmdir, os.path.basename(out)), out)
    pkg.buildtime = int(run(["rpm", "-qp", "--dbpath", os.path.join(top, "db"),
                             "--qf", "%{BUILDTIME}", out]))


def build_sh(pkg, out, _scratch):
    with open(out, "w") as f:
        f.write("#!/bin/sh\n"
                "# Vellomark shell-script package %s %s build %s\n"
                "set -e\n"
                "mkdir -p \"${DESTDIR}%s\"\n"
                "printf '%%s\\n' '%s' > \"${DESTDIR}%s\"\n"
                % (pkg.name, pkg.version, pkg.release, os.path.dirname(pkg.file),
                   pkg.payload.strip(), pkg.file))
        if pkg.opts.get("postinst"):
            f.write(pkg.opts["postinst"] + "\n")
        kib = int(pkg.opts.get("embedded_kb", "0"))
        if kib:
            # Self-extracting packages carry their files after the script.
            f.write("exit 0\n__ARCHIVE__\n")
            line = hashlib.sha256(pkg.name.encode()).hexdigest() + "\n"
            f.write(line * (kib * 1024 // len(line) + 1))
    os.chmod(out, 0o755)


BUILDERS = {"deb": build_deb, "rpm": build_rpm, "sh": build_sh}


def cache_record(pkg, path):
    """One package of a header list, in the package-cache text format."""
    lines = ["F:" + os.path.basename(path), "N:" + pkg.name, "V:" + pkg.version,
             "L:" + pkg.release, "A:" + pkg.arch, "B:%d" % pkg.buildtime,
             "s:%d" % os.path.getsize(path), "M:" + md5_of(path)]
    lines += ["R:" + dep_text(d, "cache") for d in pkg.depends]
    lines.append("P:%s = %s-%s" % (pkg.name, pkg.version, pkg.release))
    lines += ["P:" + dep_text(d, "cache") for d in pkg.provides]
    lines += ["C:" + dep_text(d, "cache") for d in pkg.conflicts]
    lines.append("X:")
    return "\n".join(lines) + "\n"


def write_gzip(path, text):
    with open(path, "wb") as raw, gzip.GzipFile(fileobj=raw, mode="wb", mtime=0,
                                                 filename="") as gz:
        gz.write(text.encode())


def write_apt(out, aptdir, suite, component, pools):
    root = os.path.join(out, aptdir)
    stanzas = []
    for pool in pools.split():
        # Run from the index's root so that Filename is relative to it.
        text = run(["dpkg-scanpackages", "--multiversion", pool, "/dev/null"], cwd=root)
        stanzas += [s.strip("\n") + "\n" for s in text.split("\n\n") if s.strip()]
    write_index(root, suite, component, "\n".join(stanzas))
    write_release(root, suite, [component])


def write_index(root, suite, component, text):
    bindir = os.path.join(root, "dists", suite, component, "binary-amd64")
    os.makedirs(bindir, exist_ok=True)
    with open(os.path.join(bindir, "Packages"), "w") as f:
        f.write(text)
    write_gzip(os.path.join(bindir, "Packages.gz"), text)


def write_release(root, suite, components, version=None, origin="Vellomark",
                  label="Vellomark sample repository"):
    release = ["Origin: " + origin, "Label: " + label, "Suite: " + suite, "Codename: " + suite]
    if version:
        release.append("Version: " + version)
    release += ["Date: Tue, 14 Nov 2023 22:13:20 UTC",
                "Architectures: amd64 all", "Components: " + " ".join(components)]
    suitedir = os.path.join(root, "dists", suite)
    for title, digest in (("MD5Sum", md5_of), ("SHA256", sha256_of)):
        release.append(title + ":")
        for component in components:
            for name in ("Packages", "Packages.gz"):
                p = os.path.join(suitedir, component, "binary-amd64", name)
                release.append(" %s %d %s" % (digest(p), os.path.getsize(p),
                                              os.path.relpath(p, suitedir)))
    with open(os.path.join(suitedir, "Release"), "w") as f:
        f.write("\n".join(release) + "\n")


def write_system_suite(root, suite, version, components):
    """A suite whose Release names an OS release: it stands in for the system's
    own distribution, whose release APT then reports. Each component lists one
    package (APT skips an empty index); its file is never fetched."""
    for component in components:
        name = "yb-%s-standin" % component
        write_index(root, suite, component, "\n".join([
            "Package: " + name, "Version: " + version, "Architecture: all",
            "Maintainer: Vellomark Packaging <packaging@vellomark.example>",
            "Filename: pool/%s/%s_%s_all.deb" % (component, name, version), "Size: 1",
            "MD5sum: " + "0" * 32, "Description: stand-in of the %s section" % component]) + "\n")
    write_release(root, suite, components, version, "Debian", "Debian")


def fill_placeholders(out, built):
    tag = re.compile(r"<package\b[^>]*>")
    for d, _, files in os.walk(out):
        for f in files:
            if not f.endswith(".inf3"):
                continue
            path = os.path.join(d, f)
            with open(path) as fh:
                text = fh.read()

            def fill(m):
                t = m.group(0)
                if '"@"' not in t:
                    return t
                fm = re.search(r'\bfile="([^"]*)"', t)
                if not fm or fm.group(1) not in built:
                    sys.exit("make_repo: %s: no built package for %s" % (path, t))
                info = built[fm.group(1)]
                for attr in ("md5", "buildtime", "size"):
                    t = t.replace('%s="@"' % attr, '%s="%s"' % (attr, info[attr]))
                return t

            new = tag.sub(fill, text)
            if new != text:
                with open(path, "w") as fh:
                    fh.write(new)


def make(src, out):
    scratch = tempfile.mkdtemp(prefix="make_repo.")
    try:
        shutil.copytree(src, out, ignore=lambda d, names: [
            n for n in names if d == src and n in NOT_PUBLISHED])
        recipes = configparser.ConfigParser(interpolation=None)
        recipes.read(os.path.join(src, "recipes.ini"))
        built, dirs = {}, {}
        for section in recipes.sections():
            kind, _, rest = section.partition(" ")
            if kind in ("apt", "rpmmd"):
                continue
            pkg = Pkg(kind, rest, dict(recipes[section]))
            path = os.path.join(out, rest)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            BUILDERS[kind](pkg, path, scratch)
            if os.path.basename(path) in built:
                sys.exit("make_repo: package file name %s used twice" % path)
            built[os.path.basename(path)] = {
                "md5": md5_of(path), "size": os.path.getsize(path),
                "buildtime": pkg.buildtime}
            dirs.setdefault(os.path.dirname(path), []).append((pkg, path))
        for d, pkgs in dirs.items():
            write_gzip(os.path.join(d, "headers.gz"),
                       "\n".join(cache_record(p, path) for p, path in pkgs))
        for section in recipes.sections():
            kind, _, rest = section.partition(" ")
            if kind == "apt":
                aptdir, suite, component = rest.split()
                write_apt(out, aptdir, suite, component, recipes[section]["pools"])
            elif kind == "rpmmd":
                run(["createrepo_c", "--quiet", "--no-database", "--revision", str(SOURCE_DATE_EPOCH),
                     "--set-timestamp-to-revision", os.path.join(out, rest)])
        fill_placeholders(out, built)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out")
    ap.add_argument("--src", default=DEFAULT_SRC)
    ap.add_argument("--system-suite", nargs="+", metavar="ARG")
    args = ap.parse_args()
    if args.system_suite:
        if len(args.system_suite) < 4:
            ap.error("--system-suite needs DIR SUITE VERSION COMPONENT...")
        root, suite, version = args.system_suite[:3]
        write_system_suite(os.path.abspath(root), suite, version, args.system_suite[3:])
        return
    if not args.out:
        ap.error("--out is required")
    src, out = os.path.abspath(args.src), os.path.abspath(args.out)
    os.environ["SOURCE_DATE_EPOCH"] = str(SOURCE_DATE_EPOCH)
    os.makedirs(os.path.dirname(out), exist_ok=True)
    digest = fixture_digest(src)
    with open(out + ".lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        stamp = out + ".stamp"
        if os.path.isdir(out) and os.path.exists(stamp) and open(stamp).read() == digest:
            print(out)
            return
        tmp = tempfile.mkdtemp(prefix=os.path.basename(out) + ".", dir=os.path.dirname(out))
        try:
            make(src, os.path.join(tmp, "repo"))
            if os.path.exists(stamp):
                os.unlink(stamp)
            if os.path.isdir(out):
                shutil.rmtree(out)
            os.rename(os.path.join(tmp, "repo"), out)
            with open(stamp, "w") as f:
                f.write(digest)
        finally:
            shutil.rmtree(tmp, ignore_errors=True)
    print(out)


if __name__ == "__main__":
    main()
