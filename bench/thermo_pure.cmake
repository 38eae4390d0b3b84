vestral_benchmark(thermo_pure_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/thermo_pure_bench.cpp LIBS thermo)
