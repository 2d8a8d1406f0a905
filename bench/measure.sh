#!/usr/bin/env bash
# Whole-process figures of the game held against gk-floor, the cheapest Qt window,
# both run alternately on an Xvfb of our own: start to window mapped, peak RSS,
# CPU while idle on the title screen and (the game only) while playing after a
# real click on START; then the real clock's figures from gk-bench.
# Figures only: the exit status says whether they could be measured, never how good they are.
#   bench/measure.sh    (settings: BUILD_DIR=build RUNS=10 CPU_RUNS=3; SHOTS=<dir> keeps
#                        the screenshots taken before and after the click on START)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-build}
[[ $build = /* ]] || build=$root/$build
game=$build/src/app/gorvante-keldro
floor=$build/bench/gk-floor
bench=$build/bench/gk-bench
runs=${RUNS:-10}          # start-up and peak-RSS samples of each program
cpu_runs=${CPU_RUNS:-3}   # 10 s idle samples of each program
idle_s=10 play_s=10
client_h=330              # the client area under the menu bar, in pixels
start_x=100 start_y=288   # START's centre in the client area: (840 + 1335/2, 4080 + 495/2) twips / 15

for f in "$game" "$floor" "$bench"; do
    [[ -x $f ]] || { echo "measure.sh: $f is missing; run scripts/build.sh first" >&2; exit 1; }
done
for t in Xvfb xdotool import compare; do
    command -v "$t" >/dev/null || { echo "measure.sh: $t is missing; run scripts/deps.sh" >&2; exit 1; }
done

# The programs run in a folder of their own (the game finds wav/ there and would
# write its score file there), as a player starts them: on X, with no test settings.
work=$(mktemp -d)
ln -s "$root/wav" "$work/wav"
xvfb= pid=
cleanup() {
    [[ -n $pid ]] && kill "$pid" 2>/dev/null || true
    [[ -n $xvfb ]] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display itself and tells us which.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.05; done
[[ -s $work/display ]] || { echo "measure.sh: Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(head -1 "$work/display")
unset QT_QPA_PLATFORM SDL_AUDIODRIVER

now_ns() { date +%s%N; }

# launch <program> <window name>: starts it, sets pid, wid and map_ms (start to mapped).
launch() {
    local t0
    t0=$(now_ns)
    (cd "$work" && exec "$1") >/dev/null 2>&1 &
    pid=$!
    wid=
    while [[ -z $wid ]]; do
        wid=$(xdotool search --onlyvisible --name "^$2\$" 2>/dev/null | head -1 || true)
        kill -0 "$pid" 2>/dev/null || { echo "measure.sh: $1 exited before its window appeared" >&2; exit 1; }
        (( $(now_ns) - t0 < 20000000000 )) || { echo "measure.sh: $1 showed no window in 20 s" >&2; exit 1; }
        # Polling without a pause floods the X server with connections until it
        # refuses the program's own, which then cannot start at all.
        [[ -n $wid ]] || sleep 0.002
    done
    map_ms=$(( ($(now_ns) - t0) / 1000 ))
    map_ms=$(awk -v us="$map_ms" 'BEGIN { printf "%.1f", us / 1000 }')
}
stop() {
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    pid=
}
rss_mb() { awk '/^VmHWM:/ { printf "%.1f", $2 / 1024 }' "/proc/$pid/status"; }
# Clock ticks the process has run, in user and system mode, all threads.
cpu_ticks() { local s; s=$(<"/proc/$pid/stat"); s=${s##*) }; set -- $s; echo $(( ${12} + ${13} )); }
# Context switches of all threads: each one is a wake-up.
switches() { cat "/proc/$pid/task/"*/status 2>/dev/null | awk '/ctxt_switches/ { n += $2 } END { print n + 0 }'; }
# idle <seconds>: "<% of one core> <wake-ups>" over that many seconds from now.
idle() {
    local c0 c1 t0 t1 w0 w1
    c0=$(cpu_ticks) w0=$(switches) t0=$(now_ns)
    sleep "$1"
    c1=$(cpu_ticks) w1=$(switches) t1=$(now_ns)
    awk -v c="$((c1 - c0))" -v hz="$(getconf CLK_TCK)" -v ns="$((t1 - t0))" -v w="$((w1 - w0))" \
        'BEGIN { printf "%.2f %d", 100 * c / hz / (ns / 1e9), w }'
}
median() {
    sort -g | awk 'NF { v[++n] = $1 } END { if (n % 2) print v[(n + 1) / 2]; else if (n) printf "%.2f\n", (v[n / 2] + v[n / 2 + 1]) / 2 }'
}

declare -A map=([game]= [floor]=) rss=([game]= [floor]=) cpu=([game]= [floor]=) wake=([game]= [floor]=)
echo "Xvfb on $DISPLAY; $runs start-ups of each, alternating; $cpu_runs x ${idle_s} s idle of each" >&2
for i in $(seq "$runs"); do
    for who in game floor; do
        if [[ $who = game ]]; then launch "$game" "GORVANTE KELDRO"; else launch "$floor" gk-floor; fi
        map[$who]+="$map_ms "
        sleep 2
        rss[$who]+="$(rss_mb) "
        if (( i <= cpu_runs )); then
            read -r c w <<<"$(idle "$idle_s")"
            cpu[$who]+="$c " wake[$who]+="$w "
        fi
        stop
    done
done

# Play: a real click on START, then the countdown runs out before the 10 s are measured.
launch "$game" "GORVANTE KELDRO"
sleep 2
eval "$(xdotool getwindowgeometry --shell "$wid")"
menu_h=$(( HEIGHT - client_h ))
import -window "$wid" "$work/title.png"
xdotool mousemove --window "$wid" "$start_x" "$(( menu_h + start_y ))" click 1
sleep 4.5
import -window "$wid" "$work/play.png"
changed=$(compare -metric AE "$work/title.png" "$work/play.png" /dev/null 2>&1 || true)
[[ ${changed%% *} != 0 ]] || echo "measure.sh: the screen did not change after the click on START" >&2
read -r play_cpu play_wake <<<"$(idle "$play_s")"
stop

# The title again with a sound device open: SDL's dummy driver stands in for a sound card.
export SDL_AUDIODRIVER=dummy
launch "$game" "GORVANTE KELDRO"
sleep 2
read -r audio_cpu audio_wake <<<"$(idle "$idle_s")"
stop
unset SDL_AUDIODRIVER
[[ -n ${SHOTS:-} ]] && mkdir -p "$SHOTS" && cp "$work/title.png" "$work/play.png" "$SHOTS/"

# The clock's figures come from inside the process: the game reads no settings to report them.
json=$(cd "$root" && "$bench" --benchmark_filter='RealClock' --benchmark_format=json 2>/dev/null)
# field <benchmark> <key>: one value of the JSON report.
field() {
    awk -v b="\"$1" -v k="\"$2\":" '$1 == "\"name\":" { on = index($2, b) == 1 }
        on && $1 == k { sub(/^[^:]*: */, ""); sub(/,$/, ""); gsub(/"/, ""); print (k == "\"label\":") ? $0 : $0 + 0; exit }' <<<"$json"
}
clock_ms=$(field BM_RealClock_50Ticks wall_ms)
clock_label=$(field BM_RealClock_50Ticks label)
refill_ms=$(field BM_RealClock_Refill real_time)
refill_worst=$(field BM_RealClock_Refill worst_ms)

row() { printf '%-34s %10s %10s %10s   %s\n' "$@"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }
m_game=$(median <<<"${map[game]// /$'\n'}") m_floor=$(median <<<"${map[floor]// /$'\n'}")
r_game=$(median <<<"${rss[game]// /$'\n'}") r_floor=$(median <<<"${rss[floor]// /$'\n'}")
c_game=$(median <<<"${cpu[game]// /$'\n'}") c_floor=$(median <<<"${cpu[floor]// /$'\n'}")
w_game=$(median <<<"${wake[game]// /$'\n'}") w_floor=$(median <<<"${wake[floor]// /$'\n'}")

echo
echo "$(nproc) x $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1), Debian $(cat /etc/debian_version)"
row "figure (median)" game floor game/floor "target"
row "start to window mapped, ms" "$m_game" "$m_floor" "$(ratio "$m_game" "$m_floor")" "within 1.15x the floor"
row "peak RSS (VmHWM), MB" "$r_game" "$r_floor" "$(ratio "$r_game" "$r_floor")" "within 1.25x the floor"
row "CPU idle on the title, % core" "$c_game" "$c_floor" "$(ratio "$c_game" "$c_floor")" "under 0.2 %"
row "wake-ups in ${idle_s} s idle on the title" "$w_game" "$w_floor" "$(ratio "$w_game" "$w_floor")" "none: no timer runs"
row "  the same with a sound device open" "$audio_cpu %" - - "$audio_wake wake-ups (SDL dummy driver)"
row "CPU in play, % core" "$play_cpu" - - "under 2 % ($play_wake wake-ups)"
row "clock: 50 ticks, ms" "$clock_ms" - - "20000 +- 50 (0.25 %)"
row "refill: 30 ticks, ms (mean)" "$refill_ms" - - "within 60 (worst: $refill_worst)"
echo
echo "start-up samples, ms: game ${map[game]}| floor ${map[floor]}"
echo "idle CPU samples, %:  game ${cpu[game]}| floor ${cpu[floor]}"
echo "idle wake-up samples: game ${wake[game]}| floor ${wake[floor]}"
echo "menu bar ${menu_h} px; START clicked at (${start_x}, $(( menu_h + start_y ))) in the window; ${changed%% *} pixels changed"
echo "clock: $clock_label"
