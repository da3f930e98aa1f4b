# The chart of simulate_players' figures:
#   gnuplot -c difficulty_chart.gp FIGURES.tsv CHART.png
set terminal pngcairo size 800,420 font "DejaVu Sans,11"
set output ARG2
set title "Simulated new players"
set xlabel "dungeon level"
set ylabel "% of games"
set yrange [0:100]
set xtics 1
set grid ytics
set key top right
set style fill solid 0.6 border -1
set boxwidth 0.6
plot ARG1 using 1:2 with boxes title "alive there", \
     ARG1 using 1:3 with linespoints lw 2 pt 7 title "deaths per visit"
