#!/usr/bin/env bash
# The long soak over several seeds at once: tests/soak/run.sh FRAMES for each seed, at most JOBS
# (default 4) at a time, then the figures of all of them together.
#
#   tests/soak/run_seeds.sh FRAMES SEED...      e.g. tests/soak/run_seeds.sh 200000 1 2 3 4 5
#
# Each seed's output goes to LOGS/seedN.log (LOGS default: a new folder under TMPDIR, printed);
# the environment reaches run.sh as it is (BUILD, RUN_PASSES, ...). Fails when any seed failed.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

if [ $# -lt 2 ] || ! [[ $1 =~ ^[0-9]+$ ]]; then
    echo "usage: $0 FRAMES SEED..." >&2
    exit 2
fi
frames=$1
shift
jobs=${JOBS:-4}
logs=${LOGS:-$(mktemp -d "${TMPDIR:-/tmp}/kovrane-soak-seeds.XXXXXX")}
mkdir -p "$logs"
echo "soak seeds: logs in $logs"
started=$(date +%s)

declare -A status
running=()
for seed in "$@"; do
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do
        wait -n || true
    done
    "$here/run.sh" "$frames" "$seed" >"$logs/seed$seed.log" 2>&1 &
    running+=("$!:$seed")
done
failed=0
for entry in "${running[@]}"; do
    pid=${entry%%:*}
    seed=${entry#*:}
    code=0
    wait "$pid" || code=$?
    status[$seed]=$code
    [ "$code" -ne 0 ] && failed=$((failed + 1))
done
elapsed=$(($(date +%s) - started))

# The figures of every seed's summary, summed (modes and outcomes) or the largest (memory).
passes=0
peak=0
declare -A count name
for seed in "$@"; do
    log=$logs/seed$seed.log
    p=$(sed -n 's/^soak: \([0-9]*\) passes in .*/\1/p' "$log" | tail -1)
    k=$(sed -n 's/^soak: peak resident memory \([0-9]*\) kB.*/\1/p' "$log" | tail -1)
    passes=$((passes + ${p:-0}))
    [ "${k:-0}" -gt "$peak" ] && peak=$k
    while read -r key label n; do
        count[$key]=$((${count[$key]:-0} + n))
        name[$key]=$label
    done < <(sed -n 's/^  *\([0-9-]*\) \([A-Za-z]*\) *\([0-9]*\)$/\1 \2 \3/p; s/^  *battle \([a-z]*\) *\([0-9]*\)$/battle \1 \2/p' "$log" |
        awk '$1 == "battle" { print "battle_" $2, $2, $3; next } { print }')
    echo "soak seeds: seed $seed: exit ${status[$seed]}, $(grep -m1 '^soak: [0-9]* passes' "$log" || echo 'no summary')"
done
echo "soak seeds: $passes passes over $# seeds in ${elapsed} s wall time, $jobs at a time"
echo "soak seeds: peak resident memory $peak kB"
echo "soak seeds: modes reached (entries) and battle outcomes:"
for key in $(printf '%s\n' "${!count[@]}" | grep -v '^battle_' | sort -n); do
    printf '  %3d %-16s %d\n' "$key" "${name[$key]}" "${count[$key]}"
done
for outcome in won lost abandoned; do
    printf '  battle %-9s %d\n' "$outcome" "${count[battle_$outcome]:-0}"
done
never=$(sed -n 's/^soak: never reached://p' "$logs"/seed*.log | tr ' ' '\n' | grep -v '^$' | sort | uniq -c |
    awk -v n=$# '$1 == n { printf " %s", $2 }')
[ -n "$never" ] && echo "soak seeds: never reached by any seed:$never"
if [ "$failed" -gt 0 ]; then
    echo "soak seeds: FAILED ($failed of $# seeds; see their logs)" >&2
    exit 1
fi
echo "soak seeds: passed"
