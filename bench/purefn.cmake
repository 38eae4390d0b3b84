# Whole-process time of one PUREFN run (12 substances, 12 reactions); bank and run file from the
# PUREFN test fixture.
vestral_benchmark(purefn_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/purefn_bench.cpp LIBS thermo common GTest::gtest)
target_include_directories(purefn_bench PRIVATE ${CMAKE_SOURCE_DIR}/purefn/tests)
add_dependencies(purefn_bench PUREFN)
