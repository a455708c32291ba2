#!/usr/bin/env bash
# Builds the Debian package and checks it as a parent would meet it on a
# fresh machine: it installs, the installed app runs headless, the command
# of its desktop entry opens the app in a window (a virtual display) and
# quits cleanly, and the package is removed (purged) without leaving its files behind.
# Runs as root or through sudo.
set -euo pipefail
cd "$(dirname "$0")/.."

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

make package
deb=$(ls -t build/release/coloring_*_amd64.deb | head -1)
work=$(mktemp -d)
cleanup() {
  $SUDO dpkg -P coloring >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

echo "package-check: installing $deb"
$SUDO dpkg -i "$deb"

# Headless from the installed path, with a home of its own.
HOME="$work/home" /usr/bin/coloring --headless --frames 10 --screenshot "$work/menu.png" >"$work/headless.log" 2>&1
test -s "$work/menu.png" || { echo "package-check: the installed app drew nothing" >&2; cat "$work/headless.log" >&2; exit 1; }
test -d "$work/home/.local/share/coloring" || { echo "package-check: no data folder in the user's home" >&2; exit 1; }

# The desktop entry's command, as the desktop's menu starts it, in a window.
command=$(sed -n 's/^Exec=//p' /usr/share/applications/coloring.desktop)
test -n "$command"
test -s /usr/share/icons/hicolor/256x256/apps/coloring.png
HOME="$work/home" xvfb-run -a -s "-screen 0 1280x800x24" $command >"$work/window.log" 2>&1 &
launcher=$!
sleep 8
# SIGTERM to this run's app only (other runs may share the machine): the one
# whose home is ours. It quits keeping its work.
for pid in $(pgrep -x coloring || true); do
  if tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qx "HOME=$work/home"; then kill -TERM "$pid"; fi
done
status=0
wait "$launcher" || status=$?
if [ "$status" -ne 0 ]; then
  echo "package-check: '$command' ended with status $status" >&2
  cat "$work/window.log" >&2
  exit 1
fi
# A parent's terminal shows warnings and errors only.
if grep -q "^D/" "$work/window.log"; then
  echo "package-check: debug lines in an interactive run" >&2
  cat "$work/window.log" >&2
  exit 1
fi

echo "package-check: removing"
$SUDO dpkg -P coloring
for path in /usr/bin/coloring /usr/lib/coloring /usr/share/coloring /usr/share/applications/coloring.desktop; do
  if [ -e "$path" ]; then echo "package-check: $path is left after removal" >&2; exit 1; fi
done
trap - EXIT
rm -rf "$work"
echo "package-check: the package installs, runs and removes cleanly"
