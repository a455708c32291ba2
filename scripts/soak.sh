#!/usr/bin/env bash
# The soak: simulated use of every screen for SECONDS of the app's time
# (default 600) under a build's host, as a child's long session would be:
#   - a walk: seeded random taps, drags and back keys anywhere, from the
#     launch on, with going to the background and back and lost GL contexts
#     (scripts/soak-walk.sh; SOAK_SEED picks the walk, 1 by default);
#   - the main menu: a category's list opened, scrolled and closed, again and
#     again, and the camera scene taking the photo of category 1's button;
#   - the colouring scene: strokes with every tool, undo, going to the
#     background and back, a lost GL context.
# Each part is one scripted headless run (half the time on the walk, a sixth
# on the menu, the rest colouring). At the end it prints, per part, the
# frame statistics, the peak RSS, what the GL side held at the last pause
# (textures, render textures, live objects), and the data directory's size.
#
# Memory: the app logs a scene report each time a screen has settled (see
# engine/director/SceneReport.h). Every time the walk shows the main menu
# with no list open, it must hold the textures and nodes it held the first
# time and at most 64 more live objects; after the first third of the
# reports (which sets the high-water mark resident memory keeps), it may
# hold at most 96 MB more resident memory than the highest of that third
# (not checked in sanitizer builds, whose allocator keeps freed memory on
# purpose). A sanitizer report, a failed run or a walk that ended the app
# early fails the soak.
#
#   scripts/soak.sh BUILD_DIR [SECONDS]
set -euo pipefail
build=${1:?usage: scripts/soak.sh BUILD_DIR [SECONDS]}
seconds=${2:-600}
host="$build/host/desktop/coloring"
out="$build/soak"
rm -rf "$out"
mkdir -p "$out"
# The host runs a Java VM: the sanitizer leaves SIGSEGV to it, and the leak
# checker, which cannot walk the VM's threads, is off (as in the e2e tests).
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:handle_segv=0:allow_user_segv_handler=1}
export LP_NUM_THREADS=${LP_NUM_THREADS:-2}

# One menu cycle is about 7 s; one colouring cycle about 6 s.
walkSeconds=$(( seconds / 2 ))
menuCycles=$(( (seconds / 6 + 6) / 7 ))
drawCycles=$(( (seconds - walkSeconds - seconds / 6 + 5) / 6 ))
sanitized=0
if grep -q '^COLORING_SANITIZE:BOOL=ON' "$build/CMakeCache.txt" 2>/dev/null; then sanitized=1; fi

bash "$(dirname "$0")/soak-walk.sh" "${SOAK_SEED:-1}" "$walkSeconds" 540 960 > "$out/walk.txt"

# 540 x 960: category 3's button, the list's paper, back; every third cycle
# the camera spot on category 1's button, the shutter (the photo decorates
# the button and the menu comes back).
{
  echo "wait 1"
  for ((i = 0; i < menuCycles; i++)); do
    if ((i % 3 == 2)); then
      echo "down 1 223 320"; echo "up 1 223 320"
      echo "wait 2"
      echo "down 1 270 880"; echo "up 1 270 880"
      echo "wait 3"
      continue
    fi
    echo "down 1 101 454"; echo "up 1 101 454"
    echo "wait 3"
    echo "drag 0 270 700 270 300 0.5"
    echo "drag 0 270 300 270 700 0.5"
    echo "back"
    echo "wait 2.5"
  done
  echo "pause"; echo "wait 0.2"; echo "resume"; echo "wait 0.2"
} > "$out/menu.txt"

# Page 2:0 at 540 x 960: the five tool buttons along the bottom, strokes on
# the canvas, the undo button in the top bar.
tools=(60 165 270 375 485)
{
  echo "wait 1"
  for ((i = 0; i < drawCycles; i++)); do
    tx=${tools[$((i % 5))]}
    echo "down 1 $tx 912"; echo "up 1 $tx 912"
    echo "wait 0.5"
    y=$((220 + (i * 37) % 420))
    echo "drag 0 80 $y 460 $((y + 60)) 0.6"
    echo "drag 0 460 $((y + 30)) 90 $((y + 90)) 0.6"
    echo "wait 0.5"
    echo "drag 0 150 $((y + 100)) 420 $((y + 20)) 0.4"
    echo "wait 0.6"
    if ((i % 3 == 2)); then echo "down 1 405 45"; echo "up 1 405 45"; echo "wait 0.8"; fi
    if ((i % 10 == 9)); then echo "pause"; echo "wait 0.3"; echo "resume"; echo "wait 0.3"; fi
    if ((i % 25 == 24)); then echo "lostcontext"; echo "wait 0.3"; fi
    echo "wait 1"
  done
  echo "pause"; echo "wait 0.2"; echo "resume"; echo "wait 0.2"
} > "$out/draw.txt"

status=0
run() {
  local name=$1; shift
  mkdir -p "$out/$name-data"
  local start=$SECONDS
  if ! /usr/bin/time -f "%M" -o "$out/$name.rss" "$host" --headless --size 540x960 --stats \
      --data-dir "$out/$name-data" --script "$out/$name.txt" "$@" > "$out/$name.out" 2> "$out/$name.err"; then
    echo "soak: the $name run failed:"; tail -30 "$out/$name.err"; status=1
  fi
  echo "soak: $name: $(grep -h 'coloring: frames' "$out/$name.out" "$out/$name.err" | tail -1 | sed 's/^coloring: //')"
  echo "soak: $name: peak RSS $(( $(tail -1 "$out/$name.rss") / 1024 )) MB, $((SECONDS - start)) s of wall time"
  echo "soak: $name: $(grep -h 'paused holding' "$out/$name.err" | tail -1 | sed 's/^.*paused //')"
  echo "soak: $name: data directory $(du -sk "$out/$name-data" | cut -f1) KB in $(find "$out/$name-data" -type f | wc -l) files"
  if grep -q 'ERROR: AddressSanitizer\|runtime error:' "$out/$name.err"; then
    echo "soak: a sanitizer report in the $name run:"; grep -A20 'ERROR: AddressSanitizer\|runtime error:' "$out/$name.err" | head -40
    status=1
  fi
}
# The walk's main-menu reports against its first one.
checkWalk() {
  local reports="$out/walk.reports"
  grep -h 'D/SceneReport: ' "$out/walk.err" | sed 's/^.*D\/SceneReport: //' > "$reports" || true
  echo "soak: walk: $(wc -l < "$reports") scene reports; the screens it settled on:"
  sed 's/ textures.*//' "$reports" | sort | uniq -c | sort -rn | sed 's/^/soak:   /'
  if ! grep -q 'coloring: frames' "$out/walk.out" "$out/walk.err"; then
    echo "soak: the walk printed no frame statistics"; status=1
  fi
  local wanted=$(( walkSeconds * 60 ))
  local frames
  frames=$(grep -h 'coloring: frames' "$out/walk.out" "$out/walk.err" | tail -1 | sed 's/^coloring: frames \([0-9]*\).*/\1/')
  if [ -n "$frames" ] && [ "$frames" -lt "$wanted" ]; then
    echo "soak: the walk ended after $frames frames of $wanted (the app ended early)"; status=1
  fi
  awk -v sanitized="$sanitized" -v total="$(wc -l < "$reports")" '
    function field(pattern, skip) { match($0, pattern); return substr($0, RSTART + skip, RLENGTH - skip) + 0 }
    {
      rss = field("rss [0-9]+", 4)
      # Resident memory has a high-water mark (allocators and the driver keep
      # what the biggest screen needed): the first third of the walk sets it.
      if (NR <= total / 3 && rss > rssBase) rssBase = rss
      if (NR > total / 3 && rss > rssLate) rssLate = rss
    }
    /^scene MainMenu \[menu\]/ {
      match($0, /textures [0-9]+ \([0-9]+ KB\)/); tex = substr($0, RSTART, RLENGTH)
      live = field("live objects [0-9]+", 13)
      nodes = field("nodes [0-9]+", 6)
      n++
      if (n == 1) { tex0 = tex; live0 = live; nodes0 = nodes; next }
      if (tex != tex0 || nodes != nodes0 || live > live0 + 64) {
        printf "soak: main menu shown the %dth time holds %s, %d nodes, %d live objects; the first time %s, %d nodes, %d live objects\n", n, tex, nodes, live, tex0, nodes0, live0
        bad = 1
      }
      if (!sanitized && NR > total / 3 && total >= 6 && rss > rssBase + 96 * 1024) {
        printf "soak: main menu shown the %dth time with rss %d MB, past the first third'"'"'s highest %d MB by more than 96 MB\n", n, rss / 1024, rssBase / 1024
        bad = 1
      }
    }
    END {
      if (n == 0) { print "soak: the walk never settled on the main menu"; exit 1 }
      printf "soak: walk: the main menu shown %d times, each holding %s, %d nodes, about %d live objects; rss highest %d MB in the first third of the reports, %d MB after\n", n, tex0, nodes0, live0, rssBase / 1024, rssLate / 1024
      exit bad
    }' "$reports" || status=1
}

echo "soak: $seconds s of simulated use under $host"
run walk --share-dir "$out/walk-data/share" --pictures-dir "$out/walk-data/pictures"
checkWalk
run menu
run draw --page 2:0
exit $status
