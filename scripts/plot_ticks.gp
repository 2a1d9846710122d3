# SPDX-FileCopyrightText: 2026 Somnolux developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The distribution of tick periods from a tick_harness CSV, as a PNG.
#   gnuplot -e "csv='ticks.csv'; out='ticks.png'; interval=20" scripts/plot_ticks.gp
# Column 5 of the CSV is each tick's period in microseconds.

if (!exists("csv")) csv = 'ticks.csv'
if (!exists("out")) out = 'ticks.png'
if (!exists("interval")) interval = 20
if (!exists("title")) title = sprintf("Tick periods at %d ms", interval)

width = 0.1  # ms per bar
bin(x) = width * floor(x / width) + width / 2

set terminal pngcairo size 900,500 font "DejaVu Sans,10"
set output out
set datafile separator ","
set title title
set xlabel "period between two ticks (ms)"
set ylabel "ticks (log scale)"
set logscale y
set yrange [0.8:*]
# At least 3 ms either side of the interval, and every period there is.
stats csv skip 1 using ($5 / 1000.0) nooutput
lo = STATS_min < interval - 3 ? STATS_min - width : interval - 3
hi = STATS_max > interval + 3 ? STATS_max + width : interval + 3
set xrange [lo:hi]
set boxwidth width
set grid ytics
set style fill solid 0.6 border -1
set arrow from interval - 1.5, graph 0 to interval - 1.5, graph 1 nohead dashtype 2 lc rgb "#b00000"
set arrow from interval + 1.5, graph 0 to interval + 1.5, graph 1 nohead dashtype 2 lc rgb "#b00000"
set label "interval ± 1.5 ms" at interval + 1.6, graph 0.92 tc rgb "#b00000"
plot csv skip 1 using (bin($5 / 1000.0)):(1.0) smooth frequency with boxes lc rgb "#3060c0" notitle
