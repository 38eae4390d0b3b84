vestral_benchmark(eqsolv_core_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/eqsolv_core_bench.cpp LIBS eqsolv_core)
target_include_directories(eqsolv_core_bench PRIVATE ${CMAKE_SOURCE_DIR}/eqsolv/core/tests)
