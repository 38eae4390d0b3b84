# Generated runs of gases, gases beside solids, liquids and vapour-liquid mixtures, EQSOLV as a
# process on its run files, each status-0 result judged by its laws and balances (not a benchmark).
if(TARGET thermo_testsupport AND TARGET eqsolv_main_testsupport)
  add_executable(law_grid ${CMAKE_CURRENT_LIST_DIR}/law_grid.cpp)
  vestral_warnings(law_grid)
  target_link_libraries(law_grid PRIVATE eqsolv_main_testsupport eqsolv_core thermo_testsupport common_testsupport)
  target_include_directories(law_grid PRIVATE ${CMAKE_SOURCE_DIR}/eqsolv/core/tests)
  set_target_properties(law_grid PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endif()
