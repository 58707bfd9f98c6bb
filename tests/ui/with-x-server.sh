#!/usr/bin/env bash
# Runs a command under a virtual X server of its own: with-x-server.sh COMMAND [ARGS...]
#
# The server picks its display number itself (-displayfd) and tells it once it takes clients,
# so several of these may start at the same moment, beside other checkouts' servers, without two
# of them taking one number. Clients need the cookie of this run; the server keeps going when its
# last client leaves, so one test's process after another finds it ready.
set -u

dir=$(mktemp -d "${TMPDIR:-/tmp}/calyra-x.XXXXXX") || exit 1
server=
finish() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
  fi
  rm -rf "$dir"
}
trap finish EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

cookie=$(mcookie) || exit 1
: >"$dir/auth"
export XAUTHORITY="$dir/auth"
# The server takes the cookie from its file whatever display it ends up on.
xauth -q -f "$XAUTHORITY" add "unix:0" MIT-MAGIC-COOKIE-1 "$cookie" || exit 1
mkfifo "$dir/display" || exit 1
Xvfb -displayfd 9 -screen 0 1600x1000x24 -noreset -nolisten tcp -auth "$XAUTHORITY" \
  9>"$dir/display" 2>"$dir/server.log" &
server=$!
if ! read -r number <"$dir/display" || [ -z "$number" ]; then
  echo "with-x-server.sh: the X server did not start:" >&2
  cat "$dir/server.log" >&2
  exit 1
fi
xauth -q -f "$XAUTHORITY" add ":$number" MIT-MAGIC-COOKIE-1 "$cookie" || exit 1
export DISPLAY=":$number"
"$@"
