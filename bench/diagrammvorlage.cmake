# A diagram template of 24 curves of 10,000 points saved and loaded back.
vestral_benchmark(diagrammvorlage_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/diagrammvorlage_bench.cpp LIBS frontend_diagrams)
