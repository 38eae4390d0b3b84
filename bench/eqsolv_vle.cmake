# Vapour-liquid runs of the solver core (phase test, split iteration, two-phase Newton pass).
vestral_benchmark(eqsolv_vle_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/eqsolv_vle_bench.cpp LIBS eqsolv_core)
target_include_directories(eqsolv_vle_bench PRIVATE ${CMAKE_SOURCE_DIR}/eqsolv/core/tests)
