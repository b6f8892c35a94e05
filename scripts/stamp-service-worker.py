#!/usr/bin/env python3
"""Writes the site's service worker (SITE/sw.js) from web/sw.js: the build's
name, a hash of every file of the site (its path and its bytes), so that
every new build has a cache of its own, and the list of files to keep.

Usage: stamp-service-worker.py SITE"""

import hashlib
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
TEMPLATE = os.path.join(HERE, "..", "web", "sw.js")


def site_files(site):
    """Every file of the site but the service worker, as paths from its root."""
    files = []
    for folder, _, names in os.walk(site):
        for name in names:
            path = os.path.relpath(os.path.join(folder, name), site).replace(os.sep, "/")
            if path != "sw.js":
                files.append(path)
    return sorted(files)


def main():
    site = sys.argv[1]
    files = site_files(site)
    digest = hashlib.sha256()
    for path in files:
        digest.update(path.encode() + b"\0")
        with open(os.path.join(site, path), "rb") as content:
            digest.update(content.read())
        digest.update(b"\0")
    with open(TEMPLATE) as template:
        text = template.read()
    text = text.replace("'@BUILD@'", "'%s'" % digest.hexdigest()[:16])
    text = text.replace("'@FILES@'", json.dumps(["./"] + files))
    with open(os.path.join(site, "sw.js"), "w") as out:
        out.write(text)
    print("service worker: build %s, %d files" % (digest.hexdigest()[:16], len(files) + 1))


if __name__ == "__main__":
    main()
