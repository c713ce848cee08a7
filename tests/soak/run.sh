#!/usr/bin/env bash
# The soak: random play of the sanitized game, headless, for FRAMES passes.
#
#   tests/soak/run.sh FRAMES SEED
#
# The game runs over a temporary copy of its program folder in runs of at most RUN_PASSES passes
# (default 20000; each run a fresh start, so the suspend file, the crash marker, the saves and
# the settings carry from one run to the next). tests/soak/player.cpp writes each run's input.
# A run fails the soak on: a sanitizer report, an exit status other than 0, a pass of play longer
# than MAX_PASS_MS (default 100) of wall time that also ran half that long itself (a busy machine
# keeps a short pass waiting; a pass that enters a mode loads its pictures and is held to
# MAX_ENTRY_MS, default 1000), a missing picture, a temporary file left behind, or memory that
# grows: the heap the game holds (sampled every SAMPLE_EVERY passes, default 1000) may not grow
# within a run by more than RUN_GROWTH_KB (512) once the run has entered all its modes, nor lie
# in the menus after the start more than MEMORY_SLACK_KB (512) above the first run's. At the end
# it prints the modes reached and how often, the battles won, lost and abandoned, the longest
# pass, the peak resident memory, the most growth seen and the wall time.
#
# Environment: BUILD (default build-asan, the sanitized build of ./kovrane.sh test), or GAME_DIR
# (a program folder with its kovrane) and PLAYER (the kovrane_soak_player executable);
# RUN_PASSES, MAX_PASS_MS, MAX_ENTRY_MS, SAMPLE_EVERY, RUN_GROWTH_KB, MEMORY_SLACK_KB; KEEP=1
# keeps the work folder; SOAK_TMP the folder it works in (default /dev/shm where there is one).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)

if [ $# -ne 2 ] || ! [[ $1 =~ ^[0-9]+$ ]] || ! [[ $2 =~ ^[0-9]+$ ]]; then
    echo "usage: $0 FRAMES SEED" >&2
    exit 2
fi
frames=$1
seed=$2
build=${BUILD:-$source_dir/build-asan}
game_dir=${GAME_DIR:-$build/game}
player=${PLAYER:-$build/kovrane_soak_player}
run_passes=${RUN_PASSES:-20000}
max_pass_ms=${MAX_PASS_MS:-100}
max_entry_ms=${MAX_ENTRY_MS:-1000}
sample_every=${SAMPLE_EVERY:-1000}
run_growth_kb=${RUN_GROWTH_KB:-512}
memory_slack_kb=${MEMORY_SLACK_KB:-512}

for needed in "$game_dir/kovrane" "$player" "$game_dir/images/index.txt"; do
    if [ ! -e "$needed" ]; then
        echo "soak: $needed is missing (build it: ./kovrane.sh test, or cmake --build $build)" >&2
        exit 2
    fi
done

# In memory where the machine has it: a save's fsync on a busy disk can take 100 ms, and the
# soak times the game, not the disk.
tmp_root=${SOAK_TMP:-$( [ -d /dev/shm ] && [ -w /dev/shm ] && echo /dev/shm || echo "${TMPDIR:-/tmp}")}
work=$(mktemp -d "$tmp_root/kovrane-soak.XXXXXX")
if [ "${KEEP:-0}" = 1 ]; then
    echo "soak: work folder $work"
else
    trap 'rm -rf "$work"' EXIT
fi
cp -r "$game_dir" "$work/game"
folder=$work/game
# What earlier runs of the build folder's game left there is not part of the program.
rm -f "$folder"/*.kv "$folder"/*.cfg "$folder"/hallfame.hi "$folder"/gameactive.0 "$folder"/log.dat
find "$folder" -maxdepth 1 -regex '.*\.tmp[0-9]+-[0-9]+' -delete

# The sanitizers stop at the first report and say so on stderr; leaks are reported at exit. The
# quarantine is kept small so that resident memory shows what the game holds.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}:quarantine_size_mb=16"
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export CI=${CI:-true}  # no message box waits for a click

# The modes' names as the game's header gives them.
declare -A mode_name
while read -r name value; do
    mode_name[$value]=$name
done < <(sed -n 's/^ *kMode\([A-Za-z]*\) = \([0-9]*\),.*/\1 \2/p' "$source_dir/src/shell/mode_machine.h")

declare -A mode_count outcome_count
failures=0
done_passes=0
run=0
peak_kb=0
menus_heap=""
where_menus=""
most_growth=-999999
where_growth="no run sampled a mode twice after it settled"
most_excess=-999999
where_excess="no two runs sampled the menus after the start"
longest_play=0
where_play=""
longest_entry=0
where_entry=""
longest_cpu=0
where_cpu=""
started=$(date +%s)

fail() {  # fail RUN MESSAGE
    echo "soak: run $1 (seed $seed): ${*:2}" >&2
    failures=$((failures + 1))
}

# check_time TRACE WHAT LIMIT NAME LABEL: holds the trace's "pass N: WHAT T ms (... C ms)" line to
# LIMIT and keeps the longest in longest_NAME and where_NAME; sets checked_ms (empty without the
# line). A pass is slow when it took longer than LIMIT and ran for at least half of it itself: on
# a busy machine a pass of a few milliseconds can wait for a core far longer than that.
check_time() {
    local trace=$1 what=$2 limit=$3 name=$4 label=$5 pass="" ms="" other=""
    local longest=longest_$name
    read -r pass ms other < <(sed -n "s/^pass \([0-9]*\): $what \([0-9.]*\) ms ([a-z]* \([0-9.]*\) ms)\$/\1 \2 \3/p" \
        "$trace" | tail -1) || true
    checked_ms=$ms
    [ -z "$ms" ] && return 0
    if awk -v a="$ms" -v b="${!longest}" 'BEGIN { exit !(a > b) }'; then
        printf -v "longest_$name" '%s' "$ms"
        printf -v "where_$name" 'run %s pass %s (%s ms)' "$run" "$pass" "$other"
    fi
    if awk -v a="$ms" -v b="$other" -v l="$limit" 'BEGIN { exit !(a > l && b > l / 2) }'; then
        fail $run "$label $pass took $ms ms ($other ms) (more than $limit)"
    fi
}

while [ "$done_passes" -lt "$frames" ]; do
    run=$((run + 1))
    left=$((frames - done_passes))
    passes=$((left < run_passes ? left : run_passes))
    run_seed=$((seed * 1000 + run))
    script=$work/run$run.txt
    trace=$work/run$run.trace
    errors=$work/run$run.err
    "$player" --source "$source_dir" --seed "$run_seed" --passes "$passes" --script "$script" \
        --folder "$folder" --history "$work" --run "$run" 2>"$work/run$run.player"
    # What the run starts from, kept to replay a failing run.
    rm -rf "$work/before" && mkdir "$work/before"
    for kept in "$folder"/*.kv "$folder"/*.cfg "$folder"/*.hi "$folder"/gameactive.0 "$folder"/init.aas; do
        [ -f "$kept" ] && cp "$kept" "$work/before/"
    done
    status=0
    "$folder/kovrane" --headless --data "$folder" --seed "$run_seed" --passes "$passes" \
        --input "$script" --trace --resident-every "$sample_every" >"$trace" 2>"$errors" || status=$?
    # A run the game quit early counts the passes it ran (its last memory line is its last pass).
    last=$(sed -n 's/^pass \([0-9]*\): resident .*/\1/p' "$trace" | tail -1)
    ran=$(( ${last:-$((passes - 1))} + 1 ))
    done_passes=$((done_passes + ran))

    what="$(cat "$work/run$run.player" | tr '\n' ';')"
    if [ "$status" -ne 0 ]; then
        fail $run "exit status $status ($what)"
    fi
    if grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:|SUMMARY: (Address|UndefinedBehavior|Leak)Sanitizer' "$errors"; then
        fail $run "sanitizer report ($what):"
        grep -m 30 -E 'ERROR|runtime error|SUMMARY|^    #[0-9]' "$errors" >&2 || true
    fi
    if grep -q "missing picture" "$trace" "$errors"; then
        fail $run "$(grep -m 5 -h "missing picture" "$trace" "$errors" | tr '\n' ';')"
    fi
    if ls "$folder" | grep -qE '\.tmp[0-9]+-[0-9]+$'; then
        fail $run "temporary file left: $(ls "$folder" | grep -E '\.tmp[0-9]+-[0-9]+$' | tr '\n' ' ')"
    fi

    # The longest pass of play of the run, and the longest that entered a mode (it loads what the
    # mode draws, as the game's loading messages say: held to MAX_ENTRY_MS).
    check_time "$trace" "longest mode entry" "$max_entry_ms" entry "the mode entry of pass"
    check_time "$trace" "longest pass cpu" "$max_pass_ms" cpu "pass"
    check_time "$trace" "longest pass" "$max_pass_ms" play "pass"
    ms=$checked_ms
    [ -z "$ms" ] && [ "$status" -eq 0 ] && fail $run "no timing line in the trace"

    # Memory. The peak resident memory is reported; growth is judged on the heap the game holds
    # (the sanitized build's resident memory also holds the freed blocks it keeps back to catch
    # late uses, and those fill for far longer than a run). A run is a fresh process whose heap
    # must settle: once it has entered every mode it enters (each mode holds its own pictures), a
    # later sample in a mode may not lie more than RUN_GROWTH_KB above the first sample in that
    # mode after that. And the runs must start alike, since only the files carry from one run to
    # the next: the first sample a run takes while it has seen only the menus may not lie more
    # than MEMORY_SLACK_KB above the first run's.
    run_peak=$(sed -n 's/^pass [0-9]*: resident \([0-9]*\) kB.*/\1/p' "$trace" | sort -n | tail -1)
    run_peak=${run_peak:-0}
    [ "$run_peak" -gt "$peak_kb" ] && peak_kb=$run_peak
    while read -r kind mode a b; do
        if [ "$kind" = growth ]; then
            if [ $((b - a)) -gt "$most_growth" ]; then
                most_growth=$((b - a))
                where_growth="run $run, mode $mode: $a -> $b kB"
            fi
            if [ $((b - a)) -gt "$run_growth_kb" ]; then
                fail $run "the heap grew within the run in mode $mode from $a to $b kB (more than" \
                    "$run_growth_kb kB after the run's last first entry to a mode)"
            fi
        elif [ -z "$menus_heap" ]; then
            menus_heap=$a
            where_menus="run $run pass $mode: $a kB"
        else
            if [ $((a - menus_heap)) -gt "$most_excess" ]; then
                most_excess=$((a - menus_heap))
                where_excess="run $run pass $mode: $a kB against $where_menus"
            fi
            if [ $((a - menus_heap)) -gt "$memory_slack_kb" ]; then
                fail $run "the heap in the menus after the start was $a kB, more than $memory_slack_kb kB" \
                    "above the first run's ($where_menus)"
            fi
        fi
    done < <(awk -v ran="$ran" '
        /^pass [0-9]*: mode / {
            mode = $NF
            if (!(mode in seen)) { seen[mode] = 1; settled = $2 + 0 }
            if (mode != 17 && (mode < 5 || mode > 14)) beyond = 1
        }
        /^pass [0-9]*: resident .* heap / {
            pass[n] = $2 + 0; heap[n] = $7; in_mode[n++] = mode
            # The last sample is taken after the last pass, on the way out.
            if (!beyond && !menus && $2 + 0 < ran - 1) { menus = 1; print "menus", $2 + 0, $7, 0 }
        }
        END {
            for (i = 0; i < n; i++) {
                if (pass[i] <= settled) continue
                m = in_mode[i]
                if (!(m in first)) { first[m] = heap[i]; most[m] = -1 } else if (heap[i] > most[m]) most[m] = heap[i]
            }
            for (m in first) if (most[m] >= 0) { print "growth", m, first[m], most[m] }
        }' "$trace" | sort)

    while read -r mode; do
        mode_count[$mode]=$((${mode_count[$mode]:-0} + 1))
    done < <(sed -n 's/^pass [0-9]*: mode [0-9-]* -> \([0-9-]*\)$/\1/p' "$trace")
    while read -r outcome; do
        outcome_count[$outcome]=$((${outcome_count[$outcome]:-0} + 1))
    done < <(sed -n 's/^pass [0-9]*: battle \([a-z]*\)$/\1/p' "$trace")
    printf 'soak: run %d: %d passes, exit %d, peak %d kB, longest pass %s ms%s\n' \
        "$run" "$ran" "$status" "$run_peak" "${ms:-?}" "${what:+ ($what)}"
    if [ "$failures" -gt 0 ] && [ "${KEEP:-0}" != 1 ]; then
        # Keep what shows the fault: the run's script and logs beside the work folder's name.
        keep=$(mktemp -d "${TMPDIR:-/tmp}/kovrane-soak-fault.XXXXXX")
        cp "$script" "$trace" "$errors" "$keep/" 2>/dev/null || true
        cp -r "$work/before" "$keep/folder"
        echo "soak: the failing run is kept in $keep: copy $game_dir, put the files of $keep/folder" \
            "into it and replay: kovrane --headless --data COPY --seed $run_seed --passes $passes" \
            "--input $keep/run$run.txt --trace" >&2
        break
    fi
done

elapsed=$(($(date +%s) - started))
echo "soak: $done_passes passes in $run runs, seed $seed, ${elapsed} s wall time"
echo "soak: peak resident memory $peak_kb kB"
[ "$most_growth" -eq -999999 ] && most_growth=none
[ "$most_excess" -eq -999999 ] && most_excess=none
echo "soak: heap: most growth within a run $most_growth kB ($where_growth);" \
    "most above the first run in the menus after the start $most_excess kB ($where_excess)"
echo "soak: longest pass of play $longest_play ms wall ($where_play cpu);" \
    "most cpu $longest_cpu ms ($where_cpu wall); longest mode entry $longest_entry ms ($where_entry cpu)"
echo "soak: modes reached (entries) and battle outcomes:"
for mode in $(printf '%s\n' "${!mode_count[@]}" | sort -n); do
    printf '  %3d %-16s %d\n' "$mode" "${mode_name[$mode]:-?}" "${mode_count[$mode]}"
done
for outcome in won lost abandoned; do
    printf '  battle %-9s %d\n' "$outcome" "${outcome_count[$outcome]:-0}"
done
never=""
for value in $(printf '%s\n' "${!mode_name[@]}" | sort -n); do
    [ -z "${mode_count[$value]:-}" ] && never="$never ${mode_name[$value]}"
done
[ -n "$never" ] && echo "soak: never reached:$never"
if [ "$failures" -gt 0 ]; then
    echo "soak: FAILED ($failures)" >&2
    exit 1
fi
echo "soak: passed"
