#pragma once

// Hand-over from the conditions window to the launch of a calculation ("Weiter >"), which the
// solver-run code registers; tests register a recording starter.

#include <QString>

namespace vestral::conditions {

// What the launch uses of the conditions window.
class BedingungenZugriff {
public:
    virtual ~BedingungenZugriff() = default;
    // Temperature and pressure boxes into the project state; false (after the message) when
    // they hold no usable values, the project state then unchanged.
    virtual bool TundPLesen() = 0;
    // Start amounts; false after the message.
    virtual bool StoffmengenPruefen() = 0;
    // Given extents; false after the message (the window is then back at the equilibrium).
    virtual bool XiVorgabePruefen() = 0;
    // The option "Vorgabe" of the extents is selected.
    virtual bool XiVorgabeGewaehlt() const = 0;
    // Mole-fraction product of the start mixture (special case).
    virtual double KxVorgabe() const = 0;
    // True only while the start-state button runs the launch.
    virtual bool AnfangswertModus() const = 0;
    // Start volume and start S, H or U as texts into lblV_Start and lblSHU_Start.
    virtual void StartwerteZeigen(const QString& volumen, const QString& shu) = 0;
};

// The launch of a calculation (cmdWeiter_1_Click of the solver-run code).
class LaufStarter {
public:
    virtual ~LaufStarter() = default;
    virtual void weiter(BedingungenZugriff& fenster) = 0;
};

// The registered starter; null until the solver-run code sets one.
LaufStarter* laufStarter();
void LaufStarterSetzen(LaufStarter* starter);

}  // namespace vestral::conditions
