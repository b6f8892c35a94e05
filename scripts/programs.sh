#!/usr/bin/env bash
# The programs of programs.tsv, for the scripts: with no arguments their
# names, one a line; `sample NAME` the console input (printf's form) for the
# start page's picture of NAME.
set -euo pipefail
table="$(dirname "$0")/../programs.tsv"
case "${1:-}" in
  "") grep -v '^#' "$table" | tail -n +2 | grep . | cut -f1 ;;
  sample) awk -F'\t' -v name="$2" '!/^#/ && $1 == name { print $2; found = 1 }
                                   END { exit !found }' "$table" ;;
  *) echo "usage: $0 [sample NAME]" >&2; exit 2 ;;
esac
