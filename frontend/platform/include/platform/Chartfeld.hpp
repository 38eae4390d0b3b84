#pragma once

// The chart control: shows a Chartmodell, reports the mouse, offers hit tests in its own
// pixels and a rubber-band zoom.
//
//   Chartfeld feld;
//   {
//       auto halt = feld.halten();               // redraw hold: one repaint at the end
//       Chartmodell& m = feld.aendern();
//       m.gruppe(1).reihenAnzahlSetzen(34); ...
//   }
//   const Ortstreffer t = feld.ortBei(1, pixel);  // region code and data coordinates
//   const Punkttreffer p = feld.naechsterPunkt(1, pixel);
//
// Changes go through aendern(): without a hold each call schedules a repaint; under a hold
// (nested holds count) the repaint waits for the last release.

#include "platform/ChartZeichner.hpp"
#include "platform/Chartmodell.hpp"

#include <QWidget>

#include <array>
#include <optional>

namespace vestral::platform {

class Chartfeld : public QWidget {
    Q_OBJECT
public:
    explicit Chartfeld(QWidget* eltern = nullptr);

    const Chartmodell& modell() const { return modell_; }
    // Write access to the model; marks it changed.
    Chartmodell& aendern();
    void modellSetzen(const Chartmodell& m);

    class Halt {
    public:
        explicit Halt(Chartfeld* f) : feld_(f) { feld_->haltAn(); }
        Halt(Halt&& h) noexcept : feld_(h.feld_) { h.feld_ = nullptr; }
        Halt(const Halt&) = delete;
        Halt& operator=(const Halt&) = delete;
        Halt& operator=(Halt&&) = delete;
        ~Halt() { if (feld_) feld_->haltAus(); }

    private:
        Chartfeld* feld_;
    };
    [[nodiscard]] Halt halten() { return Halt(this); }
    bool gehalten() const { return haltTiefe_ > 0; }

    // Geometry of the chart at the widget's present size.
    Chartlayout layout() const;
    Ortstreffer ortBei(int gruppe, QPoint pixel) const;
    Punkttreffer naechsterPunkt(int gruppe, QPoint pixel) const;

    // Zoom mode: a left drag draws a rectangle, releasing zooms X, Y and Y2 to it (second
    // bound pairs, manual), Esc during the drag abandons it. Further drags zoom further in.
    void zoomModusSetzen(bool an);
    bool zoomModus() const { return zoomModus_; }
    // Back to the shown ranges before the first zoom (nothing when not zoomed).
    void zoomZuruecksetzen();
    bool gezoomt() const { return vorZoom_.has_value(); }

    QSize sizeHint() const override { return {640, 480}; }

signals:
    void mausBewegt(QPoint pixel, Qt::MouseButtons tasten);
    void mausGedrueckt(QPoint pixel, Qt::MouseButton taste, Qt::MouseButtons tasten);
    void zoomAusgefuehrt();

protected:
    // While a zoom rectangle is drawn, Esc belongs to the chart, before any shortcut of its window.
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    struct Bereich {
        Autowert min, max;
    };
    void haltAn();
    void haltAus();
    void neuZeichnen();
    void zoomen(QPoint a, QPoint b);

    Chartmodell modell_;
    int haltTiefe_ = 0;
    bool geaendert_ = false;
    bool zoomModus_ = false;
    std::optional<QPoint> zugStart_;
    QPoint zugEnde_;
    std::optional<std::array<Bereich, 3>> vorZoom_;
};

}  // namespace vestral::platform
