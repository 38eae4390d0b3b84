# Held pairs other than (T, p) and the course along the reaction extent (solver core).
vestral_benchmark(eqsolv_variation_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/eqsolv_variation_bench.cpp
  LIBS eqsolv_core eqsolv_main eqsolv_main_testsupport)
target_include_directories(eqsolv_variation_bench PRIVATE ${CMAKE_SOURCE_DIR}/eqsolv/core/tests)
