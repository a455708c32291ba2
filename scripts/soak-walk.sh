#!/usr/bin/env bash
# Prints a script of seeded random use for the host's --script: taps and
# drags anywhere on a WIDTH x HEIGHT screen, the back key, going to the
# background and back, and a lost GL context now and then, for SECONDS of
# the app's time. The same seed gives the same script.
#
# It starts after START seconds (the intro), and leaves at least 2.5 s
# between back keys: two presses within 2 s on the main menu end the app,
# which a child's random presses should not do in a soak.
#
#   scripts/soak-walk.sh SEED SECONDS [WIDTH HEIGHT [START]]
set -euo pipefail
seed=${1:?usage: scripts/soak-walk.sh SEED SECONDS [WIDTH HEIGHT [START]]}
seconds=${2:?usage: scripts/soak-walk.sh SEED SECONDS [WIDTH HEIGHT [START]]}
width=${3:-540}
height=${4:-960}
start=${5:-12}
RANDOM=$seed

# Time is kept in tenths of a second.
t=0
end=$((seconds * 10))
lastBack=-100
nextPause=$((600 + RANDOM % 300))
nextLost=$((1500 + RANDOM % 600))
echo "wait $start"
while ((t < end)); do
  x=$((RANDOM % width)); y=$((RANDOM % height))
  roll=$((RANDOM % 100))
  if ((roll < 50)); then
    echo "down 1 $x $y"; echo "up 1 $x $y"
  elif ((roll < 80)); then
    x2=$((RANDOM % width)); y2=$((RANDOM % height)); d=$((2 + RANDOM % 8))
    echo "drag 1 $x $y $x2 $y2 0.$d"
    t=$((t + d))
  elif ((roll < 90 && t - lastBack >= 25)); then
    # A still moment after it, so the screen it leads to settles (and is
    # reported), as a child looks before touching again.
    echo "back"; echo "wait 2"
    lastBack=$t; t=$((t + 20))
  fi
  w=$((3 + RANDOM % 18))
  echo "wait $((w / 10)).$((w % 10))"
  t=$((t + w))
  if ((t >= nextPause)); then
    echo "pause"; echo "wait 0.3"; echo "resume"
    t=$((t + 3)); nextPause=$((t + 600 + RANDOM % 300))
  fi
  if ((t >= nextLost)); then
    echo "lostcontext"
    nextLost=$((t + 1500 + RANDOM % 600))
  fi
done
