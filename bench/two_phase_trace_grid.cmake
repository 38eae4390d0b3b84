# A + B = C in an ideal vapour over an ideal liquid with A or B as traces, EQSOLV as a process on
# its run files, each run judged by the split and the law (not a benchmark).
if(TARGET common_testsupport AND TARGET eqsolv_main_testsupport)
  add_executable(two_phase_trace_grid ${CMAKE_CURRENT_LIST_DIR}/two_phase_trace_grid.cpp)
  vestral_warnings(two_phase_trace_grid)
  target_link_libraries(two_phase_trace_grid PRIVATE eqsolv_main_testsupport common_testsupport)
  set_target_properties(two_phase_trace_grid PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endif()
