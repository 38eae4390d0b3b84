# Families of liquids whose G has several minima, each run judged by an independent lowest G, one
# line per family, to compare two solver versions (not a benchmark).
vestral_solver_grid(liquid_minima_grid LIBS eqsolv_core thermo_testsupport)
