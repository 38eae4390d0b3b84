vestral_benchmark(thermo_activity_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/thermo_activity_bench.cpp LIBS thermo)
