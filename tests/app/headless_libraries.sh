#!/bin/sh
# Runs each headless path of the game (help, the free run, the run without a display, a scripted
# attempt, its replay, the level checker, the save tool) under the dynamic loader's trace, and fails
# when one of them loads a window or sound library or does not end as it should.
# Usage: headless_libraries.sh PROGRAM WORKDIR LEVELFILE
# LEVELFILE is one the checker refuses (exit 1): the search for a win would take minutes in a
# sanitized build, and the attempt and the replay already play the game.
set -u
program=$1
work=$2
level=$3
rm -rf "$work"
mkdir -p "$work/data"

# SDL and what it pulls in for windows (X11, Wayland, GL, DRM) and sound (ALSA, PulseAudio, JACK,
# the mixer and its codecs).
window_or_sound='/lib(SDL2|X11|X[a-z]+|xcb|wayland|decor|xkbcommon|GL|EGL|gbm|drm|asound|pulse|jack|fluidsynth|sndfile|vorbis|FLAC|mpg123|opus|modplug)[^/]*[.]so'
failed=0

# check NAME EXPECTED_EXIT COMMAND...
check() {
    name=$1
    expected=$2
    shift 2
    LD_DEBUG=libs LD_DEBUG_OUTPUT="$work/$name.trace" "$@" >"$work/$name.out" 2>"$work/$name.err"
    status=$?
    # Every shared object the process (and any program it became) loaded is initialised once.
    loaded=$(cat "$work/$name.trace".* | sed -n 's/.*calling init: //p' | sort -u)
    bad=$(printf '%s\n' "$loaded" | grep -E "$window_or_sound" | sed 's|.*/||')
    if [ "$status" -ne "$expected" ]; then
        echo "$name: exit $status, expected $expected"
        cat "$work/$name.err"
        failed=1
    elif [ -n "$bad" ]; then
        echo "$name: loads $(printf '%s\n' "$bad" | grep -c .) window or sound libraries:" $bad
        failed=1
    else
        echo "$name: $(printf '%s\n' "$loaded" | grep -c .) shared objects, none for a window or sound"
    fi
}

check help 0 "$program" --help
check free_run 0 "$program" --headless --frames 2 --data-dir "$work/data"
check no_display 0 env -u DISPLAY -u WAYLAND_DISPLAY "$program" --frames 2 --data-dir "$work/data"
check attempt 0 "$program" --headless --taps 151,231 --record "$work/win.replay"
check replay 0 "$program" --headless --replay "$work/win.replay"
check levels_check 1 "$program" levels check "$level"
# The save file (the data folder also holds the settings).
save="$work/data/RixanUvnwanMfoFTSNSfhXqDYbDXQNXF"
check save_show 0 "$program" save show "$save"
check save_write 0 "$program" save write "$work/save_show.out" "$work/written.save"
exit $failed
