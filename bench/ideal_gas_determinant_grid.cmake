# Ideal-gas runs with traces from 1e-20 down to 1e-700 and small species in several reactions,
# each run's stability determinant judged by an independent Cauchy-Binet sum at the amounts it
# reached (not a benchmark).
vestral_solver_grid(ideal_gas_determinant_grid LIBS eqsolv_core thermo_testsupport)
