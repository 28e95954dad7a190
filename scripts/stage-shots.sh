#!/usr/bin/env bash
# Takes one screenshot of each given stage in play, by the program's own options: a replay written here walks from
# the title to the stage (stage 0 by Select level and level 1's Play; any other stage by the help page's hidden
# gesture and level select's stage grid), taps through the loading screen and lets the stage run a few seconds; the
# run's last screenshot becomes OUTDIR/stage-N.png.
#   bash scripts/stage-shots.sh PROGRAM BUNDLE OUTDIR STAGE...
# for example, after a release build:
#   bash scripts/stage-shots.sh build/release/app/garvo4 build/release/app/bundle docs 0 3 20
# GARVO_SHOT_SETTLE_MS (default 3000): how long the stage plays, after the loading screen's last tap, before the shot.
set -euo pipefail

if [[ $# -lt 4 ]]; then
    echo "usage: $0 PROGRAM BUNDLE OUTDIR STAGE..." >&2
    exit 2
fi
program=$1
bundle=$2
out=$3
shift 3
settle=${GARVO_SHOT_SETTLE_MS:-3000}

if [[ ! -x "$program" ]]; then
    echo "stage-shots: no program at $program" >&2
    exit 1
fi
for stage in "$@"; do
    if ! [[ "$stage" =~ ^[0-9]+$ ]] || ((stage > 39)); then
        echo "stage-shots: $stage is no stage (0 to 39)" >&2
        exit 2
    fi
done
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A tap: finger 1 down at MS, up 200 ms later, at X Y of the 1024 x 768 picture.
tap() {
    echo "$1 down 1 $2 $3"
    echo "$(($1 + 200)) up 1 $2 $3"
}

# The replay to a stage, at --fixed-step 31; its times are on the run loop's clock, the intro movie's two seconds
# first. Prints the time of the loading screen's last tap.
replay() {
    local stage=$1 file=$2 at
    {
        echo "# to stage $stage"
        tap 9015 512 600 # the title
        if ((stage == 0)); then
            tap 11015 512 373    # the title menu: Select level
            tap 12515 896 619    # level 1's Play
            tap 13515 512 384    # a first game's difficulty: Normal
            at=15015
        else
            tap 11015 684 500 # the title menu: Help
            # The help page's gesture opens every stage: the top right corner four times, the top left once, the
            # top right three times.
            local t=12515 x
            for x in 980 980 980 980 60 980 980 980; do
                echo "$t down 1 $x 50"
                echo "$((t + 100)) up 1 $x 50"
                t=$((t + 250))
            done
            tap 15515 40 640  # back to the title menu
            tap 17015 512 373 # Select level
            tap 18515 704 592 # the stage grid's opener
            # Cell k (stage k + 1) of the grid's 8 columns: 50 x 50 layout units from (24, 20) of the 480 x 320 layout.
            local k=$((stage - 1))
            tap 20015 $(((49 + 50 * (k % 8)) * 1024 / 480)) $(((45 + 50 * (k / 8)) * 768 / 320))
            at=23015
        fi
        # A level's first stage shows its loading picture until a tap once loaded; other stages start by themselves
        # and take the taps as touches on the middle of the picture, where the pad has no button.
        local i
        for i in 0 1 2 3 4 5 6 7 8 9; do
            tap $((at + 1000 * i)) 512 384
        done
        echo "$((at + 10000 + settle)) quit"
    } >"$file"
}

for stage in "$@"; do
    shots="$work/shots-$stage"
    replay "$stage" "$work/stage-$stage.replay"
    "$program" --headless --skip-story-movie --fixed-step 31 --bundle "$bundle" --documents "$work/docs-$stage" \
        --replay "$work/stage-$stage.replay" --screenshot-every 10 --screenshot-dir "$shots" >"$work/log-$stage" 2>&1 ||
        {
            echo "stage-shots: stage $stage: garvo4 failed, its output:" >&2
            cat "$work/log-$stage" >&2
            exit 1
        }
    last=$(find "$shots" -name 'frame_*.png' -printf '%f\n' 2>/dev/null | sort | tail -n 1)
    if [[ -z "$last" ]]; then
        echo "stage-shots: stage $stage: no screenshot written" >&2
        exit 1
    fi
    cp "$shots/$last" "$out/stage-$stage.png"
    echo "stage-shots: $out/stage-$stage.png"
done
