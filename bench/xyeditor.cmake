vestral_benchmark(xyeditor_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/xyeditor_bench.cpp LIBS frontend_diagrams)
