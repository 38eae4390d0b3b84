#include "platform/Gitter.hpp"

#include <QHeaderView>
#include <QRegularExpression>

namespace vestral::platform {

Gitter::Gitter(QWidget* parent) : QTableWidget(parent) {
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    horizontalHeader()->hide();
    verticalHeader()->hide();
}

void Gitter::checkSpalteSetzen(int spalte) { checkSpalte_ = spalte; }

void Gitter::zeileAnhaengen(const QString& tabText) {
    const int zeile = rowCount();
    setRowCount(zeile + 1);
    zeileFuellen(zeile, tabText);
}

void Gitter::zeilenSetzen(const QStringList& tabTexte) {
    const bool sichtbar = updatesEnabled();
    setUpdatesEnabled(false);
    setRowCount(0);
    setRowCount(static_cast<int>(tabTexte.size()));
    for (int r = 0; r < tabTexte.size(); ++r) zeileFuellen(r, tabTexte[r]);
    setUpdatesEnabled(sichtbar);
}

void Gitter::zeileFuellen(int zeile, const QString& tabText) {
    const auto zellen = tabText.split(QLatin1Char('\t'));
    for (int c = 0; c < columnCount(); ++c) {
        auto* item = new QTableWidgetItem;
        if (c == checkSpalte_) {
            item->setFlags((item->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
            item->setCheckState(Qt::Unchecked);
        } else if (c < zellen.size()) {
            item->setText(zellen[c]);
        }
        setItem(zeile, c, item);
    }
}

QString Gitter::zellText(int zeile, int spalte) const {
    const auto* i = item(zeile, spalte);
    return i ? i->text() : QString();
}

void Gitter::zellTextSetzen(int zeile, int spalte, const QString& text) {
    if (zeile < 0 || zeile >= rowCount() || spalte < 0 || spalte >= columnCount()) return;
    if (spalte == checkSpalte_) return;
    auto* i = item(zeile, spalte);
    if (!i) {
        i = new QTableWidgetItem;
        setItem(zeile, spalte, i);
    }
    i->setText(text);
}

bool Gitter::haekchen(int zeile) const {
    const auto* i = checkSpalte_ >= 0 ? item(zeile, checkSpalte_) : nullptr;
    return i && i->checkState() == Qt::Checked;
}

void Gitter::haekchenSetzen(int zeile, bool an) {
    auto* i = checkSpalte_ >= 0 ? item(zeile, checkSpalte_) : nullptr;
    if (i) i->setCheckState(an ? Qt::Checked : Qt::Unchecked);
}

GitterBereich Gitter::markierung() const {
    const auto bereiche = selectedRanges();
    if (!bereiche.isEmpty()) {
        const auto& b = bereiche.first();
        return {b.topRow(), b.leftColumn(), b.bottomRow(), b.rightColumn()};
    }
    if (currentRow() < 0 || currentColumn() < 0) return {};
    return {currentRow(), currentColumn(), currentRow(), currentColumn()};
}

void Gitter::markierungBis(int zeile, int spalte) {
    const int r = std::max(currentRow(), 0), c = std::max(currentColumn(), 0);
    clearSelection();
    setRangeSelected(QTableWidgetSelectionRange(std::min(r, zeile), std::min(c, spalte), std::max(r, zeile),
                                                std::max(c, spalte)),
                     true);
}

void Gitter::zelleWaehlen(int zeile, int spalte) {
    clearSelection();
    setCurrentCell(zeile, spalte);
}

QString Gitter::markierungsText() const {
    const auto b = markierung();
    if (b.leer()) return {};
    QStringList zeilen;
    for (int r = b.ersteZeile; r <= b.letzteZeile; ++r) {
        QStringList zellen;
        for (int c = b.ersteSpalte; c <= b.letzteSpalte; ++c) zellen << zellText(r, c);
        zeilen << zellen.join(QLatin1Char('\t'));
    }
    return zeilen.join(QStringLiteral("\r\n"));
}

void Gitter::markierungsTextSetzen(const QString& text) {
    const auto b = markierung();
    if (b.leer()) return;
    static const QRegularExpression zeilenende(QStringLiteral("\r\n|\n|\r"));
    const auto zeilen = text.split(zeilenende);
    for (int l = 0; l < zeilen.size() && b.ersteZeile + l <= b.letzteZeile; ++l) {
        const auto zellen = zeilen[l].split(QLatin1Char('\t'));
        for (int c = 0; c < zellen.size() && b.ersteSpalte + c <= b.letzteSpalte; ++c)
            zellTextSetzen(b.ersteZeile + l, b.ersteSpalte + c, zellen[c]);
    }
}

}  // namespace vestral::platform
