vestral_benchmark(stoffbank_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/stoffbank_bench.cpp LIBS frontend_databank)
