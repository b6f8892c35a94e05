#!/usr/bin/env bash
# Prints Lighthouse's four scores (performance, accessibility, best practices,
# SEO) for every page of the browser edition, each program at its highest
# level included, as a phone sees them. Installs Lighthouse from the npm
# registry, pinned by tests/web/lighthouse/package-lock.json; uses the
# system's Chromium. Expects scripts/web-build.sh to have run. Measure on a
# quiet machine. Usage: scripts/web-lighthouse.sh [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
(cd tests/web/lighthouse && npm ci --no-audit --no-fund --loglevel=error)
cd tests/web
python3 lighthouse.py "$@"
