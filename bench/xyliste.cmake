vestral_benchmark(xyliste_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/xyliste_bench.cpp LIBS frontend_diagrams_core)
