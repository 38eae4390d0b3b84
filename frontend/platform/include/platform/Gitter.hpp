#pragma once

// Grid control of the XY editor: a table without fixed rows or columns, one contiguous marked
// range, an optional check-box column, range text with tabs between cells and line breaks
// between rows, and rows appended from tab-separated text.

#include <QString>
#include <QTableWidget>

namespace vestral::platform {

struct GitterBereich {
    int ersteZeile = -1, ersteSpalte = -1, letzteZeile = -1, letzteSpalte = -1;
    bool leer() const { return ersteZeile < 0; }
};

class Gitter : public QTableWidget {
public:
    explicit Gitter(QWidget* parent = nullptr);

    // Cells of column `spalte` carry a check box and no text.
    void checkSpalteSetzen(int spalte);
    int checkSpalte() const { return checkSpalte_; }

    // Appends a row from cells separated by tabs (column 0 first).
    void zeileAnhaengen(const QString& tabText);
    // Replaces every row by rows from such texts, in one step.
    void zeilenSetzen(const QStringList& tabTexte);
    // Removes every row.
    void leeren() { setRowCount(0); }

    QString zellText(int zeile, int spalte) const;
    void zellTextSetzen(int zeile, int spalte, const QString& text);
    bool haekchen(int zeile) const;
    void haekchenSetzen(int zeile, bool an);

    // The marked range (the current cell alone when nothing more is marked; empty without rows).
    GitterBereich markierung() const;
    // Marks from the current cell to the given corner.
    void markierungBis(int zeile, int spalte);
    // Makes one cell current and the whole marking.
    void zelleWaehlen(int zeile, int spalte);
    // Text of the marked range: cells by tab, rows by CR LF.
    QString markierungsText() const;
    // Distributes text (rows at CR LF, LF or CR, cells at tabs) over the marked range from its
    // first cell; what lies outside the range is dropped.
    void markierungsTextSetzen(const QString& text);

private:
    void zeileFuellen(int zeile, const QString& tabText);
    int checkSpalte_ = -1;
};

}  // namespace vestral::platform
