"""Lighthouse (tests/web/lighthouse, pinned) over every page of the built
site, served on 127.0.0.1: its four scores per page, as a phone sees them
(Lighthouse's mobile default, its simulated slow network and processor),
with the figures behind the performance score. Each program is included at
its highest level. Prints figures; passes or fails nothing. Measure on a
quiet machine.

Usage: lighthouse.py [runs]   (default 1; with more, the median score, and
each run's performance score after the figures)"""

import json
import os
import statistics
import subprocess
import sys

from browser import SiteServer

HERE = os.path.dirname(os.path.abspath(__file__))
LIGHTHOUSE = os.path.join(HERE, "lighthouse", "node_modules", ".bin", "lighthouse")
CHROMIUM = os.environ.get("CHROMIUM", "/usr/bin/chromium")
PAGES = ["index.html", "flakeview.html", "fillview.html", "flakeview.html?input=4%0A",
         "flakeview.html?input=10%0A", "fillview.html?input=D%0A5%0A",
         "fillview.html?input=U%0A8%0A"]
CATEGORIES = ["performance", "accessibility", "best-practices", "seo"]
FLAGS = ("--headless=new --no-sandbox --disable-gpu --no-first-run --disable-quic "
         "--disable-background-networking --disable-component-update --disable-sync")


def audit(url):
    """The page's category scores (0 to 100) and its main figures."""
    result = subprocess.run(
        [LIGHTHOUSE, url, "--output=json", "--output-path=stdout", "--quiet",
         "--only-categories=" + ",".join(CATEGORIES), "--chrome-flags=" + FLAGS],
        env=dict(os.environ, CHROME_PATH=CHROMIUM), capture_output=True, text=True, check=True)
    report = json.loads(result.stdout)
    scores = {c: round(report["categories"][c]["score"] * 100) for c in CATEGORIES}
    audits = report["audits"]
    figures = {name: audits[name]["numericValue"] for name in
               ["first-contentful-paint", "largest-contentful-paint", "total-blocking-time",
                "cumulative-layout-shift"]}
    failed = [name for c in CATEGORIES[1:] for ref in report["categories"][c]["auditRefs"]
              for name in [ref["id"]]
              if ref["weight"] > 0 and audits[name]["score"] is not None
              and audits[name]["score"] < 1]
    return scores, figures, failed


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 1
    site = SiteServer()
    try:
        print("Lighthouse %s, mobile (simulated throttling), %d run(s) a page\n"
              % (subprocess.run([LIGHTHOUSE, "--version"], capture_output=True,
                                text=True).stdout.strip(), runs))
        print("%-30s %5s %5s %5s %5s   %7s %7s %7s %6s" % (
            "page", "perf", "a11y", "bp", "seo", "FCP ms", "LCP ms", "TBT ms", "CLS") +
              ("   each run's perf" if runs > 1 else ""))
        for page in PAGES:
            results = [audit(site.url(page)) for _ in range(runs)]
            scores = {c: statistics.median(r[0][c] for r in results) for c in CATEGORIES}
            figures = {k: statistics.median(r[1][k] for r in results) for k in results[0][1]}
            print("%-30s %5d %5d %5d %5d   %7.0f %7.0f %7.0f %6.3f" % (
                page, scores["performance"], scores["accessibility"], scores["best-practices"],
                scores["seo"], figures["first-contentful-paint"],
                figures["largest-contentful-paint"], figures["total-blocking-time"],
                figures["cumulative-layout-shift"]) +
                ("   " + " ".join(str(r[0]["performance"]) for r in results) if runs > 1 else ""))
            failed = sorted({name for r in results for name in r[2]})
            if failed:
                print("    short of full marks: " + ", ".join(failed))
    finally:
        site.stop()


if __name__ == "__main__":
    main()
