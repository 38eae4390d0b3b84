# Held-pair variants of the demo, one line each, to compare two solver versions (not a benchmark).
add_executable(eqsolv_held_variants ${CMAKE_CURRENT_LIST_DIR}/eqsolv_held_variants.cpp)
vestral_warnings(eqsolv_held_variants)
target_link_libraries(eqsolv_held_variants PRIVATE eqsolv_core)
target_include_directories(eqsolv_held_variants PRIVATE ${CMAKE_SOURCE_DIR}/eqsolv/core/tests)
set_target_properties(eqsolv_held_variants PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
