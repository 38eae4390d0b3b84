# Families of liquids whose G has several minima, each run judged by an independent lowest G, one
# line per family, to compare two solver versions (not a benchmark).
if(TARGET thermo_testsupport)
  add_executable(liquid_minima_grid ${CMAKE_CURRENT_LIST_DIR}/liquid_minima_grid.cpp)
  vestral_warnings(liquid_minima_grid)
  target_link_libraries(liquid_minima_grid PRIVATE eqsolv_core thermo_testsupport common_testsupport)
  target_include_directories(liquid_minima_grid PRIVATE ${CMAKE_SOURCE_DIR}/eqsolv/core/tests)
  set_target_properties(liquid_minima_grid PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endif()
