vestral_benchmark(eqsolv_main_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/eqsolv_main_bench.cpp LIBS common)
target_include_directories(eqsolv_main_bench PRIVATE ${CMAKE_SOURCE_DIR}/eqsolv/main/tests)
add_dependencies(eqsolv_main_bench EQSOLV)
