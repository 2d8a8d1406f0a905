#!/usr/bin/env bash
# Whole-process figures of the game held against two floors, the cheapest Qt window
# with an ASCII menu bar (gk-floor) and the same with the game's Japanese menu text
# (gk-floor ja), all run alternately in one loop on an Xvfb of our own, with a private
# PulseAudio (a null sink) standing in for a sound card:
#   - start to window mapped and to first paint, from the X server's own events
#     (gk-xstart: MapNotify, then the first DAMAGE report), with no sound device and
#     with the sound server; peak RSS;
#   - CPU and wake-ups idle on the title, in play after a real click on START, and
#     behind the game-over box (misses clicked until the spirit runs out);
#   - END to process exit from an XTest click, the floor's END likewise; a cue's start on the sound server
#     (gk-cue-latency);
#   - the real clock's figures from gk-bench.
# Figures only: the exit status says whether they could be measured, never how good they are.
#   bench/measure.sh    (settings: BUILD_DIR=build RUNS=15 CPU_RUNS=3 END_RUNS=5 FIRST_RUNS=10; GAME=<program>
#                        measures another build of the game against the same floors; BEFORE=<program>
#                        adds an earlier build to every round, and BEFORE_LATENCY=<its gk-cue-latency>
#                        to the cue figures)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-build}
[[ $build = /* ]] || build=$root/$build
game=${GAME:-$build/src/app/gorvante-keldro}
floor=$build/bench/gk-floor
xstart=$build/bench/gk-xstart
latency=$build/bench/gk-cue-latency
bench=$build/bench/gk-bench
runs=${RUNS:-15}          # start-ups of each program
end_runs=${END_RUNS:-5}   # ENDs of each
first_runs=${FIRST_RUNS:-10}  # processes timing their first cue, of each
before=${BEFORE:-}
before_latency=${BEFORE_LATENCY:-}
cpu_runs=${CPU_RUNS:-3}   # 10 s idle samples of each
idle_s=10
client_h=330              # the client area under the menu bar, in pixels
start_x=100 start_y=288   # START's centre in the client area: (840 + 1335/2, 4080 + 495/2) twips / 15
end_x=212 end_y=288       # END's centre: (2520 + 1335/2, 4080 + 495/2) twips / 15

for f in "$game" "$floor" "$xstart" "$bench"; do
    [[ -x $f ]] || { echo "measure.sh: $f is missing; run scripts/build.sh first" >&2; exit 1; }
done
for t in Xvfb xdotool pulseaudio; do
    command -v "$t" >/dev/null || { echo "measure.sh: $t is missing; run scripts/deps.sh" >&2; exit 1; }
done

# The programs run in a folder of their own (the game finds wav/ there and would
# write its score file there), as a player starts them: on X, with no test settings.
work=$(mktemp -d)
ln -s "$root/wav" "$work/wav"
xvfb= pa= pid= xs=
cleanup() {
    [[ -n $pid ]] && kill "$pid" 2>/dev/null || true
    [[ -n $pa ]] && kill "$pa" 2>/dev/null || true
    [[ -n $xvfb ]] && kill "$xvfb" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display itself and tells us which.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.05; done
[[ -s $work/display ]] || { echo "measure.sh: Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(head -1 "$work/display")
unset QT_QPA_PLATFORM SDL_AUDIODRIVER PULSE_SERVER
# The pointer waits in a corner, off every window, as a player's hand away from the mouse:
# the game loads its sound when the player first acts, and a pointer moving over it is one.
park() { xdotool mousemove 1279 1023; }
park

# A private PulseAudio with one null sink, reached only through its own socket; as root
# it needs a home and a runtime folder of its own.
mkdir -m 700 "$work/pulse" "$work/home"
HOME=$work/home XDG_RUNTIME_DIR=$work/pulse PULSE_RUNTIME_PATH=$work/pulse \
    pulseaudio --daemonize=no --exit-idle-time=-1 -n --disable-shm=yes \
    -L "module-null-sink sink_name=null rate=44100" \
    -L "module-native-protocol-unix auth-anonymous=1 socket=$work/pulse/native" >/dev/null 2>&1 &
pa=$!
for _ in $(seq 100); do [[ -S $work/pulse/native ]] && break; sleep 0.05; done
[[ -S $work/pulse/native ]] || { echo "measure.sh: PulseAudio did not start" >&2; exit 1; }
server=unix:$work/pulse/native

now_ns() { date +%s%N; }
# The host is shared: its load at the start and at the end go with the figures.
load_start=$(cut -d' ' -f1-3 /proc/loadavg)

# launch <env...> -- <program...>: starts it under gk-xstart; sets pid, wid, map_ms and paint_ms.
launch() {
    local envs=()
    while [[ $1 != -- ]]; do envs+=("$1"); shift; done
    shift
    : >"$work/xstart"
    (cd "$work" && exec env "${envs[@]}" "$xstart" "$@") >"$work/xstart" 2>/dev/null &
    xs=$!
    for _ in $(seq 400); do [[ -s $work/xstart ]] && break; sleep 0.05; done
    [[ -s $work/xstart ]] || { echo "measure.sh: $* showed no window" >&2; exit 1; }
    read -r pid map_ms paint_ms wid <"$work/xstart"
}
stop() {
    kill "$pid" 2>/dev/null || true
    wait "$xs" 2>/dev/null || true
    pid=
}
# True, and said on stderr, when the program has ended by itself.
gone() {
    [[ -e /proc/$pid/stat ]] && return 1
    wait "$xs" 2>/dev/null
    echo "measure.sh: $pid ended by itself (status $?)" >&2
}
rss_mb() { awk '/^VmHWM:/ { printf "%.1f", $2 / 1024 }' "/proc/$pid/status"; }
# Each thread's "<tid> <context switches> <ns on a CPU>": each switch is a wake-up, and the
# scheduler's own count of time (the process's clock ticks would put 0.3 % and 0.4 % of a
# core 10 s apart a single tick).
threads() {
    local t
    for t in /proc/$pid/task/*; do
        { awk -v tid="${t##*/}" '/ctxt_switches/ { n += $2 } END { printf "%s %d ", tid, n + 0 }' "$t/status" &&
            cut -d' ' -f1 "$t/schedstat"; } 2>/dev/null || true
    done
}
# idle <seconds>: "<% of one core> <wake-ups a second>" over that many seconds from now;
# a thread that starts meanwhile counts from 0, one that ends is not counted.
idle() {
    local t0 t1
    gone && { echo "- -"; return; }
    t0=$(now_ns)
    threads >"$work/w0"
    sleep "$1"
    gone && { echo "- -"; return; }
    t1=$(now_ns)
    threads >"$work/w1"
    awk -v ns="$((t1 - t0))" 'NR == FNR { w[$1] = $2; c[$1] = $3; next }
        NF == 3 { dw += $2 - w[$1]; dc += $3 - c[$1] }
        END { printf "%.2f %.1f", 100 * dc / ns, dw / (ns / 1e9) }' "$work/w0" "$work/w1"
}
median() {
    tr ' ' '\n' | sort -g | awk 'NF { v[++n] = $1 } END { if (n % 2) print v[(n + 1) / 2]; else if (n) printf "%.2f\n", (v[n / 2] + v[n / 2 + 1]) / 2 }'
}
worst() { tr ' ' '\n' | sort -g | tail -1; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }
# paired <samples a> <samples b>: the median of a/b within each round, which the machine's
# load (others' work on a shared host) changes far less than either figure alone.
paired() {
    awk -v a="$1" -v b="$2" 'BEGIN { n = split(a, x, " "); split(b, y, " ")
        for (i = 1; i <= n; i++) r[i] = x[i] / y[i]
        for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (r[j] < r[i]) { t = r[i]; r[i] = r[j]; r[j] = t }
        printf "%.2f", n % 2 ? r[(n + 1) / 2] : (r[n / 2] + r[n / 2 + 1]) / 2 }'
}
menu_height() { eval "$(xdotool getwindowgeometry --shell "$wid")"; echo $(( HEIGHT - client_h )); }
click() { xdotool mousemove --window "$wid" "$1" "$(( ${menu_h:-$(menu_height)} + $2 ))" click 1; }
boxes() { xdotool search --onlyvisible --name '^GORVANTE KELDRO$' 2>/dev/null | wc -l; }

declare -A map paint rss cpu wake
who_all=(game game_pulse floor floor_ja)
[[ -n $before ]] && who_all=(game game_pulse before before_pulse floor floor_ja)
for w in "${who_all[@]}"; do map[$w]= paint[$w]= rss[$w]= cpu[$w]= wake[$w]=; done
echo "Xvfb on $DISPLAY, PulseAudio on $server; $runs start-ups of each, alternating" >&2
n_all=${#who_all[@]}
for i in $(seq "$runs"); do
    # Each round starts one item further on, so that none always runs first or last.
    for k in $(seq 0 $(( n_all - 1 ))); do
        who=${who_all[$(( (i - 1 + k) % n_all ))]}
        case $who in
        game) launch -- "$game" ;;
        game_pulse) launch "PULSE_SERVER=$server" -- "$game" ;;
        before) launch -- "$before" ;;
        before_pulse) launch "PULSE_SERVER=$server" -- "$before" ;;
        floor) launch -- "$floor" ;;
        floor_ja) launch -- "$floor" ja ;;
        esac
        map[$who]+="$map_ms " paint[$who]+="$paint_ms "
        sleep 1.5
        rss[$who]+="$(rss_mb) "
        if (( i <= cpu_runs )) && [[ $who != floor_ja && $who != before* ]]; then
            read -r c w <<<"$(idle "$idle_s")"
            cpu[$who]+="$c " wake[$who]+="$w "
        fi
        stop
    done
done

# Play with the sound server: a real click on START, then 10 s after the countdown;
# then misses clicked on the grid until the game-over box shows, and 10 s behind it.
launch "PULSE_SERVER=$server" -- "$game"
sleep 1
menu_h=$(menu_height)
click "$start_x" "$start_y"
sleep 4.5
read -r play_cpu play_wake <<<"$(idle "$idle_s")"
box_cpu=- box_wake=-
for n in $(seq 200); do
    (( $(boxes) > 1 )) && break
    cell=$(( n % 9 ))
    click $(( (1560 + 1080 * (cell % 3) + 487) / 15 )) $(( (1080 + 960 * (cell / 3) + 487) / 15 ))
    sleep 0.15
done
if (( $(boxes) > 1 )); then
    sleep 1
    read -r box_cpu box_wake <<<"$(idle "$idle_s")"
else
    echo "measure.sh: no game-over box after 200 clicks" >&2
fi
stop
menu_h=

# END to exit: the game's END button on the title (the floor's END command), timed by
# gk-xstart from the moment the X server has taken its XTest click to the process's end, as
# its parent sees it. The pointer comes onto the button at the first paint and the click
# comes 1.5 s later, as a player's hand does; "rest" waits 7.5 s, for the title's rest to
# close the sound device.
declare -A ends
end_all=(game_pulse game floor game_pulse_rest)
[[ -n $before ]] && end_all=(game_pulse before_pulse game before floor game_pulse_rest before_pulse_rest)
for w in "${end_all[@]}"; do ends[$w]=; done
for _ in $(seq "$end_runs"); do
    for who in "${end_all[@]}"; do
        wait_ms=1500 x=$end_x y=$end_y envs=()
        case $who in
        game_pulse*) envs=("PULSE_SERVER=$server") prog=$game ;;
        before_pulse*) envs=("PULSE_SERVER=$server") prog=$before ;;
        game) prog=$game ;;
        before) prog=$before ;;
        # The floor's END is the menu bar's first command.
        floor) prog=$floor x=15 y=menu ;;
        esac
        [[ $who == *_rest ]] && wait_ms=7500
        ends[$who]+="$( (cd "$work" && exec env "${envs[@]}" "$xstart" --end-click "$x" "$y" "$wait_ms" "$prog") \
            2>/dev/null | awk '$1 == "end" { print $2 }') "
        park
    done
done
end_ms=$(median <<<"${ends[game_pulse]}")

# gk-cue-latency plays through the player of BUILD_DIR, so it says nothing of another GAME;
# with BEFORE_LATENCY the two take turns, 10 cues of each case at a time.
declare -A cue_lines
latencies=()
[[ -x $latency && -z ${GAME:-} ]] && latencies+=(game)
[[ -n $before_latency ]] && latencies+=(before)
for _ in 1 2 3; do
    for who in "${latencies[@]}"; do
        bin=$latency
        [[ $who == before ]] && bin=$before_latency
        PULSE_SERVER=$server "$bin" 10 --raw >>"$work/latency_$who" 2>/dev/null || true
    done
done
# The first cue of a run, asked for by the input that loads the sound: one a process.
for _ in $(seq "$first_runs"); do
    for who in "${latencies[@]}"; do
        bin=$latency
        [[ $who == before ]] && bin=$before_latency
        PULSE_SERVER=$server "$bin" first >>"$work/latency_$who" 2>/dev/null || true
    done
done
# cue <who> <figure> <median|max>: over every sample of all the turns.
cue() {
    local v
    v=$(awk -v k="$2" '$1 == k { for (i = 2; i <= NF; i++) print $i }' "$work/latency_$1" 2>/dev/null)
    if [[ -z $v ]]; then echo -; elif [[ $3 == max ]]; then worst <<<"$v"; else median <<<"$v"; fi
}

# The clock's figures come from inside the process: the game reads no settings to report them.
json=$(cd "$root" && "$bench" --benchmark_filter='RealClock' --benchmark_format=json 2>/dev/null)
field() {
    awk -v b="\"$1" -v k="\"$2\":" '$1 == "\"name\":" { on = index($2, b) == 1 }
        on && $1 == k { sub(/^[^:]*: */, ""); sub(/,$/, ""); gsub(/"/, ""); print $0 + 0; exit }' <<<"$json"
}
clock_ms=$(field BM_RealClock_50Ticks wall_ms)
refill_ms=$(field BM_RealClock_Refill real_time)

declare -A m p r c w
for who in "${who_all[@]}"; do
    m[$who]=$(median <<<"${map[$who]}") p[$who]=$(median <<<"${paint[$who]}") r[$who]=$(median <<<"${rss[$who]}")
    c[$who]=$(median <<<"${cpu[$who]}") w[$who]=$(median <<<"${wake[$who]}")
done
row() { printf '%-34s %9s %9s %9s   %s\n' "$@"; }
# against <figure array name> <who>: "x / floor, x / floor_ja" as medians of the per-round ratios.
against() {
    local -n f=$1
    echo "$(paired "${f[$2]}" "${f[floor]}") $(paired "${f[$2]}" "${f[floor_ja]}")"
}
echo
echo "$(date -u +%F), $(nproc) x $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1), Debian $(cat /etc/debian_version), load $load_start at the start, $(cut -d' ' -f1-3 /proc/loadavg) at the end"
echo "game: $game${before:+; before: $before}"
echo "medians of $runs rounds; ratios are medians of the per-round ratios to the floor and to floor_ja"
row "program" mapped "1st paint" "RSS MB" "mapped / floor, floor_ja; paint likewise; RSS likewise"
for who in "${who_all[@]}"; do
    row "$who" "${m[$who]}" "${p[$who]}" "${r[$who]}" \
        "$(against map "$who"); $(against paint "$who"); $(against rss "$who")"
done
echo
row "figure" game - - "target"
row "idle on the title, % core" "${c[game]}" - - "with the sound server ${c[game_pulse]} %; floor ${c[floor]} %"
row "idle on the title, wake-ups/s" "${w[game]}" - - "with the sound server ${w[game_pulse]}/s; floor ${w[floor]}/s"
row "play with the sound server, % core" "$play_cpu" - - "at most 0.3 %"
row "play with the sound server, wake/s" "$play_wake" - - "at most 20"
row "behind the game-over box, wake/s" "$box_wake" - - "$box_cpu % core; none with nothing playing"
echo
echo "END to process exit, ms (median of $end_runs; worst; the samples); the ratio is to the floor's median"
for who in "${end_all[@]}"; do
    e=$(median <<<"${ends[$who]}")
    row "$who" "$e" "$(worst <<<"${ends[$who]}")" "$(ratio "$e" "$(median <<<"${ends[floor]}")")" "${ends[$who]}"
done
echo
echo "the cue on a real sound server (30 of each case): median, worst"
for who in "${latencies[@]}"; do
    row "$who: PlaySound call, resting, us" "$(cue "$who" call_resting_us median)" "$(cue "$who" call_resting_us max)" - ""
    row "$who: PlaySound call, after rest, us" "$(cue "$who" call_closed_us median)" "$(cue "$who" call_closed_us max)" - ""
    row "$who: cue start, resting, ms" "$(cue "$who" resting_ms median)" "$(cue "$who" resting_ms max)" - "device open and resting"
    row "$who: cue start, after rest, ms" "$(cue "$who" closed_ms median)" "$(cue "$who" closed_ms max)" - "the title's rest closed the device"
    row "$who: first cue, loading, ms" "$(cue "$who" first_ms median)" "$(cue "$who" first_ms max)" - "$first_runs runs: the cue's request loads the sound"
    row "$who: bare client, ms" "$(cue "$who" bare_ms median)" "$(cue "$who" bare_ms max)" - "the floor: a simple-API stream, open"
done
echo
row "clock: 50 ticks, ms" "$clock_ms" - - "20000 +- 50"
row "refill: 30 ticks, ms (mean)" "$refill_ms" - - "within 60"
echo
for who in "${who_all[@]}"; do echo "$who mapped: ${map[$who]}| painted: ${paint[$who]}| RSS: ${rss[$who]}"; done
echo "idle CPU %: game ${cpu[game]}| game_pulse ${cpu[game_pulse]}| floor ${cpu[floor]}"
echo "idle wake-ups/s: game ${wake[game]}| game_pulse ${wake[game_pulse]}| floor ${wake[floor]}"
