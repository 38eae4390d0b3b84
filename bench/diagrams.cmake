vestral_benchmark(diagrams_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/diagrams_bench.cpp LIBS frontend_diagrams eqsolv_core)
