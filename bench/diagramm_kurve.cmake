# A curve of the diagram window from a course table of 10,000 rows: drawn and repainted.
vestral_benchmark(diagramm_kurve_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/diagramm_kurve_bench.cpp LIBS frontend_diagrams frontend_testsupport)
