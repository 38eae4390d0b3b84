#pragma once

// The Gibbs-energy level diagram of a vapour-liquid result: labelled boxes joined by lines and
// the vaporised-fraction scale with its arrow. Created anew on every opening.

#include "platform/Handlerschutz.hpp"
#include "runs/GSchema.hpp"
#include "shell/Dienste.hpp"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <utility>

class QLabel;
class QPrinter;
class QPushButton;

namespace vestral::runs {

inline constexpr int kHilfeGFenster = 12123;

class frmCalcResults;
// The open result window, or null.
using Ergebniszugang = std::function<const frmCalcResults*()>;

// The scheme: children placed by their design positions in twips, scaled to the widget; the
// frames, lines, arrow heads and scale ticks painted.
class GSchemaFlaeche : public QWidget {
    Q_OBJECT
public:
    explicit GSchemaFlaeche(QWidget* parent = nullptr);
    // Places a child at (x, y) with the size (b, h), in twips of the window's client area.
    void platzieren(QWidget* w, int x, int y, int b, int h);
    void setSkala(const GSkala& s, bool rein);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    double massstab() const;
    void anordnen();
    struct Platz {
        int x, y, b, h;
    };
    std::map<QWidget*, Platz> plaetze_;
    GSkala skala_;
    bool rein_ = false;
};

class frmGFenster : public QWidget {
    Q_OBJECT
    VESTRAL_GESCHUETZTE_HANDLER
public:
    // Its own service is that of dienste; it takes the colours of the result window `ergebnis`.
    frmGFenster(const projekt::Bedingungen& bedingungen, const projekt::Arbeitsumgebung& umgebung,
                const stand::Laufstand& laeufe, const shell::Dienste& dienste, Ergebniszugang ergebnis,
                QWidget* parent = nullptr);
    void Form_Load();
    void cmdClose_Click();
    void cmdprintWin_Click();
    // The window's picture on a printer page (also a PDF file).
    void drucken(QPrinter& drucker);

    QLabel *lbl1, *lbl2, *lbl3, *lbl4, *lbl5, *lbl6, *lbl7, *lbl2a;
    QLabel *Label2, *Label3, *Label4, *Label5;
    QPushButton *cmdprintWin, *cmdClose;
    GSchemaFlaeche* schema;

private:
    void kastenSetzen(QLabel* l, const GKasten& k, const QColor& hintergrund);

    const projekt::Bedingungen& bedingungen_;
    const projekt::Arbeitsumgebung& umgebung_;
    const stand::Laufstand& laeufe_;
    const shell::Dienste& dienste_;
    Ergebniszugang ergebnis_;
};

class GFensterDienst : public shell::FensterDienst {
public:
    GFensterDienst(const projekt::Bedingungen& bedingungen, const projekt::Arbeitsumgebung& umgebung,
                   const stand::Laufstand& laeufe, const shell::Dienste& d, Ergebniszugang ergebnis)
        : bedingungen_(bedingungen), umgebung_(umgebung), laeufe_(laeufe), dienste_(d), ergebnis_(std::move(ergebnis)) {}
    void zeigen(bool modal) override;
    void entladen() override;
    bool geladen() const override { return fenster_ != nullptr; }
    frmGFenster* fenster() const { return fenster_; }

private:
    const projekt::Bedingungen& bedingungen_;
    const projekt::Arbeitsumgebung& umgebung_;
    const stand::Laufstand& laeufe_;
    const shell::Dienste& dienste_;
    Ergebniszugang ergebnis_;
    QPointer<frmGFenster> fenster_;
};

// The service of the window registered in the window list given.
GFensterDienst& gFenster(const shell::Fensterliste& fenster);

}  // namespace vestral::runs
