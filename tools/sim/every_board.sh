#!/usr/bin/env bash
# Every board kind, mode and player type played to its end by ludo-sim: one line per case with the
# matches played, how many did not end, and matches a second. Usage:
#   tools/sim/every_board.sh [MATCHES] [JOBS] [SIM]   (defaults 1000, 2, ./build/release/ludo-sim)
set -euo pipefail
matches=${1:-1000}
jobs=${2:-2}
sim=${3:-./build/release/ludo-sim}
[ -x "$sim" ] || { echo "no simulator at $sim: build it with ./ludo.sh build release" >&2; exit 2; }
field() { sed -n "s/.*\"$1\": *\([0-9.]*\).*/\1/p" | head -1; }
printf '%-8s %-7s %-5s %-5s %8s %10s %10s\n' type mode seats team matches unfinished "per second"
bad=0
for type in computer online; do
    for mode in classic quick battle mini; do
        for seats in 2 3 4 5 6; do
            [ "$mode" = mini ] && [ "$seats" -gt 4 ] && continue
            for team in "" --team; do
                if [ -n "$team" ] && [ "$seats" != 4 ] && [ "$seats" != 6 ]; then continue; fi
                out=$("$sim" --matches "$matches" --seats "$seats" --mode "$mode" --type "$type" $team \
                      --jobs "$jobs" --seed 9)
                played=$(field matches <<<"$out")
                unfinished=$(field unfinished <<<"$out")
                failed=$(field failed_jobs <<<"$out")
                rate=$(field matches_per_second <<<"$out")
                printf '%-8s %-7s %-5s %-5s %8s %10s %10.0f\n' "$type" "$mode" "$seats" "${team:+yes}" \
                       "$played" "$unfinished" "$rate"
                [ "$unfinished" = 0 ] && [ "$failed" = 0 ] || bad=$((bad + 1))
            done
        done
    done
done
echo "cases with unfinished matches: $bad"
