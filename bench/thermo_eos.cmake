vestral_benchmark(thermo_eos_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/thermo_eos_bench.cpp LIBS thermo)
target_include_directories(thermo_eos_bench PRIVATE ${CMAKE_SOURCE_DIR}/thermo/tests)
