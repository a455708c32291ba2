#!/bin/sh
# Runs a command on the current X display with a window manager beside it,
# so that window sizes and full screen are applied as on a desktop.
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
# The manager takes the screen within a moment; a window mapped before it
# would still be managed, only without the first configure.
sleep 0.5
"$@"
status=$?
kill "$wm" 2>/dev/null
exit $status
