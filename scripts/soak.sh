#!/usr/bin/env bash
# The soak: simulated use of every screen for SECONDS of the app's time
# (default 600) under a build's host, as a child's long session would be:
#   - the main menu: a category's list opened, scrolled and closed, again and
#     again, and the camera scene taking the photo of category 1's button;
#   - the colouring scene: strokes with every tool, undo, going to the
#     background and back, a lost GL context.
# Each part is one scripted headless run (about a third of the time on the
# menu, the rest colouring). At the end it prints, per part, the frame
# statistics, the peak RSS, what the GL side held at the last pause
# (textures, render textures, live objects), and the data directory's size.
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
menuCycles=$(( (seconds / 3 + 6) / 7 ))
drawCycles=$(( (seconds - seconds / 3 + 5) / 6 ))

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
echo "soak: $seconds s of simulated use under $host"
run menu
run draw --page 2:0
exit $status
