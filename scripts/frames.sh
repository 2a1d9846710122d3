#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Somnolux developers
# SPDX-License-Identifier: GPL-3.0-or-later
# How many ticks a display would show for a different number of frames than
# a perfect clock would give them, from a harness CSV of recorded ticks.
# A tick is on screen from the first refresh at or after its hand-off (its
# repaint finished, ready to be shown) to the first refresh at or after the
# next tick's hand-off. The perfect clock hands off every tick exactly one
# interval after the last, with the run's median delay from the deadline.
# Every figure is the mean over 16 phases of the display against the ticks.
# Usage: scripts/frames.sh <interval ms> <csv>...   (prints one line per
#        file and refresh rate: hz, ticks, ticks with other frame counts, %)
set -euo pipefail
[ $# -ge 2 ] || {
    echo "usage: $0 <interval ms> <csv>..." >&2
    exit 64
}
interval=$1
shift
# Hand-off: the repaint end, or the handler end where no repaint was seen.
handoffs() {
    awk -F, 'NR > 1 { print ($4 >= 0 ? $4 : $3) / 1000.0 }' "$1"
}

for csv in "$@"; do
    median=$(handoffs "$csv" | awk -v interval="$interval" '{ print $1 - NR * interval }' |
        sort -g | awk '{ v[NR] = $1 } END { if (NR) print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }')
    for hz in 60 100; do
        handoffs "$csv" | awk -v interval="$interval" -v hz="$hz" -v median="${median:-0}" \
            -v name="$(basename "$csv")" '
            { n++; at[n] = $1 }
            function ceiling(x) { return x == int(x) ? x : (x > 0 ? int(x) + 1 : int(x)) }
            END {
                if (n < 3) { print name, hz, "too few ticks"; exit }
                frame = 1000.0 / hz
                phases = 16
                total = 0
                for (p = 0; p < phases; p++) {
                    phase = frame * p / phases
                    for (k = 1; k < n; k++) {
                        shown = ceiling((at[k + 1] - phase) / frame) - ceiling((at[k] - phase) / frame)
                        ideal = ceiling(((k + 1) * interval + median - phase) / frame) - \
                                ceiling((k * interval + median - phase) / frame)
                        if (shown != ideal) total++
                    }
                }
                ticks = n - 1
                printf "%s %d Hz: %d ticks, %.1f with another frame count (%.2f %%)\n",
                    name, hz, ticks, total / phases, 100.0 * total / phases / ticks
            }'
    done
done
