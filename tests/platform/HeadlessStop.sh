#!/bin/sh
# A headless run ends cleanly on SIGTERM and on SIGINT: exit code 0, and its quit path taken to the end
# (the components' quit hooks, the preferences, and the log's last line).
#   sh HeadlessStop.sh path/to/ludo
set -u
game=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
for sig in TERM INT; do
    data="$dir/$sig"
    "$game" --headless --verbose --data-dir "$data" >"$dir/$sig.out" 2>&1 &
    pid=$!
    # Wait until the run handles signals (start-up under the sanitizers can take a while).
    tries=0
    until grep -q "SIGINT and SIGTERM stop the run" "$data/ludo.log" 2>/dev/null; do
        tries=$((tries + 1))
        if [ $tries -gt 300 ]; then
            echo "the run never got going"; kill -KILL $pid; cat "$dir/$sig.out"; exit 1
        fi
        sleep 0.1
    done
    kill -$sig $pid
    wait $pid
    rc=$?
    if [ $rc -ne 0 ]; then echo "exit code $rc after SIG$sig"; cat "$dir/$sig.out"; exit 1; fi
    grep -q "stopping on signal" "$data/ludo.log" || { echo "no stop line after SIG$sig"; exit 1; }
    grep -q "stopped" "$data/ludo.log" || { echo "the run did not finish after SIG$sig"; exit 1; }
done
echo "headless runs stop cleanly on SIGTERM and SIGINT"
