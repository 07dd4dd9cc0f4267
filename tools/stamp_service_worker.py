#!/usr/bin/env python3
"""Stamps a built site's service worker with the site's files and a version hashed from them.

Any changed file gives a new version, so each new build is a new worker file, which browsers
install over the old one along with a fresh cache. scripts/web runs it on build/web/site:
    tools/stamp_service_worker.py SITE
"""
import hashlib
import json
import os
import re
import sys

WORKER = "service-worker.js"
# The studio's settings change without a build: the worker fetches them from the network first
# (its copy serves only a visit without the network), so they are no part of the version.
SETTINGS = "settings.json"


def site_files(site):
    return sorted(name for name in os.listdir(site)
                  if name != WORKER and os.path.isfile(os.path.join(site, name)))


def version_of(site, files):
    digest = hashlib.sha256()
    for name in (f for f in files if f != SETTINGS):
        with open(os.path.join(site, name), "rb") as f:
            data = f.read()
        digest.update(f"{name}\0{len(data)}\0".encode())
        digest.update(data)
    return digest.hexdigest()[:16]


def stamp(text, values):
    """Replaces each `const NAME = ...;` line with NAME's value as JSON."""
    for name, value in values.items():
        line = f"const {name} = {json.dumps(value)};"
        text, count = re.subn(rf"^const {name} = .*;$", lambda _: line, text, count=1, flags=re.M)
        if count != 1:
            sys.exit(f"{WORKER}: no `const {name} = ...;` line to stamp")
    return text


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    site = sys.argv[1]
    files = site_files(site)
    path = os.path.join(site, WORKER)
    with open(path, encoding="utf-8") as f:
        text = f.read()
    with open(path, "w", encoding="utf-8") as f:
        f.write(stamp(text, {"version": version_of(site, files), "files": files}))


if __name__ == "__main__":
    main()
