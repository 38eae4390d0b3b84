# Drawing and nearest-point search of the chart control at diagram-window sizes.
vestral_benchmark(chart_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/chart_bench.cpp LIBS frontend_platform)
