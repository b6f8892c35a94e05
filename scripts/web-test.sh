#!/usr/bin/env bash
# Runs the browser tests: the WebAssembly viewers in headless Chromium against
# the Linux build's windows under a virtual X server and its exported
# pictures. Expects scripts/web-build.sh to have run; builds the Linux
# programs the tests compare with (scripts/test.sh builds them too).
set -euo pipefail
cd "$(dirname "$0")/.."

if [ ! -f build/CMakeCache.txt ]; then
  scripts/install-deps.sh
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
# The Linux programs, the handler log and the export at a given view, which
# the browser's pictures are compared with (up to date after scripts/test.sh).
targets="event_hook"
for program in $(scripts/programs.sh); do targets="$targets $program view_export_$program"; done
# shellcheck disable=SC2086
cmake --build build -j"$(nproc)" --target $targets >/dev/null

# Each test method in a process of its own, as many at a time as there are
# processors: each has its own site server (on a free port), browser and
# virtual X server (scripts/unittest-parallel.py). The tests that slow the
# browser's processor and hold its tasks or frames to a time (or want its
# workers to keep up with a motion), and the one whose keys must reach the
# page within a followed change's second, run first, one by one, with
# nothing beside them.
alone=(
  test_floor
  test_page_watching.WatchingTest.test_a_followed_change_on_a_slow_phone_keeps_each_picture_until_the_next
  test_page_watching.WatchingTest.test_tab_walks_every_control_and_enter_and_space_press_them
  test_web.WebTest.test_level_ten_answers_a_drag_at_once_and_rests_on_the_exact_picture
  test_workers.PicturesAheadTest
)
cd tests/web
python3 ../../scripts/unittest-parallel.py -j "$(nproc)" "${alone[@]/#/--alone=}" \
  test_web test_page_watching test_app test_lessons test_floor test_workers test_gl_calls
