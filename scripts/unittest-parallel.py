#!/usr/bin/env python3
"""Runs Python unittest tests in several processes at once, in the current
folder: each test method of the modules named (or each class, with
--by-class) in a `python3 -m unittest -v` of its own, up to --jobs of them
at a time. Every process's output is printed whole when it ends, so that
the output of one never runs into another's; the failed ones are named
again at the end. Exits 1 when any failed.

Tests named with --alone (a module, a class or a test method), such as
those that slow the browser's processor and time its work, run first, one
by one, with nothing beside them.

Each process gets CURVES_TEST_SLOT, a number from 0 to jobs - 1 that no
other process running at the same time has, for anything that must not be
shared between them (Wine's prefix, for one).

    unittest-parallel.py [--jobs N] [--by-class] [--alone NAME]... MODULE...
"""

import argparse
import os
import re
import subprocess
import sys
import threading
import time
import unittest


def test_ids(modules, by_class):
    """The modules' tests in the order unittest runs them, or their classes
    (each with its tests in that order); a module's own setUpModule runs in
    each process that runs any of its tests."""
    ids = []
    for module in modules:
        suite = unittest.defaultTestLoader.loadTestsFromName(module)
        for test in iterate(suite):
            name = test.id()
            if by_class:
                name = name.rsplit(".", 1)[0]
            if name not in ids:
                ids.append(name)
    return ids


def iterate(suite):
    for item in suite:
        if isinstance(item, unittest.TestSuite):
            yield from iterate(item)
        else:
            yield item


def counts(output):
    """(tests run, failed, skipped) from unittest's closing lines."""
    ran = re.search(r"^Ran (\d+) tests?", output, re.M)
    ran = int(ran.group(1)) if ran else 0
    failed = sum(int(n) for n in re.findall(r"(?:failures|errors|unexpected successes)=(\d+)", output))
    skipped = sum(int(n) for n in re.findall(r"skipped=(\d+)", output))
    return ran, failed, skipped


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--jobs", "-j", type=int, default=os.cpu_count() or 1)
    parser.add_argument("--by-class", action="store_true")
    parser.add_argument("--alone", action="append", default=[])
    parser.add_argument("modules", nargs="+")
    options = parser.parse_args()
    sys.path.insert(0, os.getcwd())

    pending = test_ids(options.modules, options.by_class)
    alone = [name for name in pending
             if any(name == a or name.startswith(a + ".") for a in options.alone)]
    pending = [name for name in pending if name not in alone]
    jobs = max(1, min(options.jobs, len(pending)))
    print("%d test processes: %d one by one, then the others %d at a time"
          % (len(alone) + len(pending), len(alone), jobs), flush=True)
    lock = threading.Lock()
    failed_ids, totals = [], [0, 0, 0]
    start = time.monotonic()

    def run(name, slot):
        began = time.monotonic()
        result = subprocess.run(
            [sys.executable, "-m", "unittest", "-v", name], stdin=subprocess.DEVNULL,
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
            env=dict(os.environ, CURVES_TEST_SLOT=str(slot)))
        output = result.stdout.decode(errors="replace")
        ran, failed, skipped = counts(output)
        if result.returncode and not failed:
            failed = 1  # ended before unittest could count: an import or a crash
        with lock:
            totals[0] += ran
            totals[1] += failed
            totals[2] += skipped
            if result.returncode:
                failed_ids.append(name)
            print("=== %s: %s in %.1f s" % (name, "FAILED" if result.returncode else "ok",
                                           time.monotonic() - began))
            print(output.rstrip("\n"), flush=True)

    def worker(slot):
        while True:
            with lock:
                if not pending:
                    return
                name = pending.pop(0)
            run(name, slot)

    for name in alone:
        run(name, 0)
    threads = [threading.Thread(target=worker, args=(slot,)) for slot in range(jobs)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()

    ran, failed, skipped = totals
    print("\n%d tests in %.1f s" % (ran, time.monotonic() - start))
    for name in failed_ids:
        print("FAILED: " + name)
    print("%d passed, %d failed, %d skipped" % (max(0, ran - failed - skipped), failed, skipped))
    return 1 if failed_ids else 0


if __name__ == "__main__":
    sys.exit(main())
