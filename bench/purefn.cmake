# Whole-process time of one PUREFN run (12 substances, 12 reactions).
vestral_benchmark(purefn_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/purefn_bench.cpp LIBS thermo common)
add_dependencies(purefn_bench PUREFN)
