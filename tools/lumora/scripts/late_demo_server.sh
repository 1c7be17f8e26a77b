#!/bin/sh
# Stands in for the demo server in a test: runs the real one ($LUMORA_LATE_SERVER) with the same
# arguments only once the file $LUMORA_LATE_FLAG exists (a minute at most), so that the server
# listens only after the app has started.
tries=0
while [ ! -e "$LUMORA_LATE_FLAG" ] && [ "$tries" -lt 600 ]; do
  sleep 0.1
  tries=$((tries + 1))
done
exec "$LUMORA_LATE_SERVER" "$@"
