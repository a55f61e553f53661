#!/bin/sh
# Runs a program under a fresh X server of its own; 77 (skipped) when none
# can be started or the tools to drive it are missing. Without -noreset the
# server resets when its last client leaves and refuses the next one meanwhile.
command -v xvfb-run >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1 || exit 77
servidor='-screen 0 1024x768x24 -nolisten tcp -noreset'
xvfb-run -a -s "$servidor" true >/dev/null 2>&1 || exit 77
exec xvfb-run -a -s "$servidor" "$@"
