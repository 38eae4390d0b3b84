#pragma once

// The routines of the solver core and the coefficient set-up that the main program calls,
// behind one interface so that tests can put a scripted core in their place.

#include "eqsolv/main/main_state.hpp"

#include <eqsolv/core/solver.hpp>
#include <eqsolv/core/thermo_models.hpp>
#include <eqsolv/core/variation.hpp>
#include <thermo/koefinp.hpp>

#include <filesystem>
#include <memory>
#include <string>

namespace vestral::eqsolv {

// Statuses of a model asked for that gives no values of its own at the solution (the ideal result
// is not passed on): the activity model's data, the vapour model's.
inline constexpr int kActivityDataFault = 4;
inline constexpr int kGasModelFault = 6;

struct ModelFallback {
    int status = 0;
    std::string why;
};

class CoreCalls {
public:
    virtual ~CoreCalls() = default;

    // Run file into the input group; status in s.inp.IRC_INFILE, a refusal's line in s.inp.REFUSAL.
    virtual void infile(GLGEWBER_STATE& s, const std::filesystem::path& folder) = 0;
    // Coefficient set-up; returns its status (0, 4, 5, 6, 7, 40, 92, 93, 94), a refusal's line in
    // s.inp.REFUSAL.
    virtual int koefinp(GLGEWBER_STATE& s, const std::filesystem::path& folder) = 0;
    // One solution at the state's T and P; status in s.sol.IRC_BERECHN.
    virtual void berechn(GLGEWBER_STATE& s) = 0;
    // Hook after each solution.
    virtual void ergout(GLGEWBER_STATE& s);
    // Vapour-liquid state of the solution; returns its status (0 or 1).
    virtual int vledat(GLGEWBER_STATE& s) = 0;
    // One variation step for the held pair var.ISO_VAR (mixture when I_VAR_PURE is 0);
    // sets I_VAR_NEXT and returns 0, 2, 3, 4 or 5.
    virtual int variation(GLGEWBER_STATE& s, int I_VAR_PURE, int& I_VAR_NEXT) = 0;
    // Extent limits of reaction 1 into s.lim (XI_LIM_MIN: negative side, XI_LIM_MAX: positive).
    virtual void xiMima(GLGEWBER_STATE& s);
    // Functions along the extent of the single reaction; mode 1 writes the diagram tables.
    virtual void zFuKsi(GLGEWBER_STATE& s, int mode, const std::filesystem::path& folder) = 0;
    // The model asked for that gives no values of its own at the solution (its ideal counterpart
    // stood in): its status and the line naming it, with the substance concerned; status 0 when
    // every model holds.
    virtual ModelFallback modelFallback(GLGEWBER_STATE& s);
    // A liquid of the solution whose model can give G several minima (not Wilson's) that fails the
    // tangent-plane test: it may split into two liquids. False without a liquid.
    virtual bool liquidMaySplit(GLGEWBER_STATE& s);
    // The liquids the set-up takes from their own formation data rather than from their vapour;
    // none before the set-up.
    virtual thermo::LiquidFormation liquidFormation() const;
};

// The solver core and the property library: coefficient set-up, solution methods, vapour-liquid
// evaluation, variation steps and the course along the extent, on the models of the run.
// `io` carries the console streams of the trace modes; without them the trace modes stay silent
// and never wait for input.
class LibraryCore : public CoreCalls {
public:
    LibraryCore() = default;
    explicit LibraryCore(const SolverIo& io) : io_(io) {}

    void infile(GLGEWBER_STATE& s, const std::filesystem::path& folder) override;
    int koefinp(GLGEWBER_STATE& s, const std::filesystem::path& folder) override;
    void berechn(GLGEWBER_STATE& s) override;
    int vledat(GLGEWBER_STATE& s) override;
    int variation(GLGEWBER_STATE& s, int I_VAR_PURE, int& I_VAR_NEXT) override;
    void zFuKsi(GLGEWBER_STATE& s, int mode, const std::filesystem::path& folder) override;
    ModelFallback modelFallback(GLGEWBER_STATE& s) override;
    bool liquidMaySplit(GLGEWBER_STATE& s) override;
    thermo::LiquidFormation liquidFormation() const override;

private:
    VarContext context() const;

    std::unique_ptr<thermo::ModelAreas> areas_ = std::make_unique<thermo::ModelAreas>();
    std::unique_ptr<thermo::SetupWork> work_ = std::make_unique<thermo::SetupWork>();
    std::unique_ptr<ThermoModels> models_; // on the run's shared areas
    std::unique_ptr<PureWork> pureWork_ = std::make_unique<PureWork>();
    bool boundModels_ = false;
    SolverIo io_;
};

} // namespace vestral::eqsolv
