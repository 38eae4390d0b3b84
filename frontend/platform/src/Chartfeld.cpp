#include "platform/Chartfeld.hpp"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace vestral::platform {

Chartfeld::Chartfeld(QWidget* eltern) : QWidget(eltern) {
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

Chartmodell& Chartfeld::aendern() {
    neuZeichnen();
    return modell_;
}

void Chartfeld::modellSetzen(const Chartmodell& m) {
    modell_ = m;
    neuZeichnen();
}

void Chartfeld::haltAn() { ++haltTiefe_; }

void Chartfeld::haltAus() {
    if (haltTiefe_ > 0) --haltTiefe_;
    if (haltTiefe_ == 0 && geaendert_) {
        geaendert_ = false;
        update();
    }
}

void Chartfeld::neuZeichnen() {
    if (haltTiefe_ > 0) geaendert_ = true;
    else update();
}

Chartlayout Chartfeld::layout() const {
    return layoutBerechnen(modell_, QRectF(rect()), const_cast<Chartfeld*>(this));
}

Ortstreffer Chartfeld::ortBei(int gruppe, QPoint pixel) const {
    return vestral::platform::ortBei(layout(), gruppe, QPointF(pixel));
}

Punkttreffer Chartfeld::naechsterPunkt(int gruppe, QPoint pixel) const {
    return vestral::platform::naechsterPunkt(modell_, layout(), gruppe, QPointF(pixel));
}

void Chartfeld::zoomModusSetzen(bool an) {
    zoomModus_ = an;
    if (!an && zugStart_) {
        zugStart_.reset();
        update();
    }
}

void Chartfeld::zoomZuruecksetzen() {
    if (zugStart_) zugStart_.reset();
    if (vorZoom_) {
        for (int i = 0; i < 3; ++i) {
            Achse& a = modell_.achse(AchsenId(i));
            a.anzeigeMin = (*vorZoom_)[std::size_t(i)].min;
            a.anzeigeMax = (*vorZoom_)[std::size_t(i)].max;
        }
        vorZoom_.reset();
    }
    neuZeichnen();
}

void Chartfeld::zoomen(QPoint a, QPoint b) {
    const QRectF rf = QRectF(QPointF(a), QPointF(b)).normalized();
    if (rf.width() < 3 || rf.height() < 3) return;  // a click, not a rectangle
    const Chartlayout l = layout();
    if (!vorZoom_) {
        std::array<Bereich, 3> vorher;
        for (int i = 0; i < 3; ++i) vorher[std::size_t(i)] = {modell_.achse(AchsenId(i)).anzeigeMin, modell_.achse(AchsenId(i)).anzeigeMax};
        vorZoom_ = vorher;
    }
    auto setzen = [&](AchsenId id, double w0, double w1) {
        if (!std::isfinite(w0) || !std::isfinite(w1) || w0 == w1) return;
        Achse& ax = modell_.achse(id);
        ax.anzeigeMin = {std::min(w0, w1), false};
        ax.anzeigeMax = {std::max(w0, w1), false};
    };
    setzen(AchsenId::X, l.abb[0].zuWert(rf.left()), l.abb[0].zuWert(rf.right()));
    setzen(AchsenId::Y, l.abb[1].zuWert(rf.bottom()), l.abb[1].zuWert(rf.top()));
    setzen(AchsenId::Y2, l.abb[2].zuWert(rf.bottom()), l.abb[2].zuWert(rf.top()));
    neuZeichnen();
    emit zoomAusgefuehrt();
}

bool Chartfeld::event(QEvent* e) {
    if (e->type() == QEvent::ShortcutOverride && zugStart_) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Escape && k->modifiers() == Qt::NoModifier) {
            e->accept();
            return true;
        }
    }
    return QWidget::event(e);
}

void Chartfeld::paintEvent(QPaintEvent*) {
    QPainter p(this);
    chartZeichnen(modell_, p, QRectF(rect()));
    if (zugStart_) {
        QPen pen(Qt::black, 1, Qt::DashLine);
        pen.setCosmetic(true);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(*zugStart_, zugEnde_).normalized());
    }
}

void Chartfeld::mousePressEvent(QMouseEvent* e) {
    setFocus(Qt::MouseFocusReason);
    const QPoint pos = e->position().toPoint();
    if (zoomModus_ && e->button() == Qt::LeftButton) {
        zugStart_ = pos;
        zugEnde_ = pos;
        update();
        return;
    }
    emit mausGedrueckt(pos, e->button(), e->buttons());
}

void Chartfeld::mouseMoveEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    if (zugStart_) {
        zugEnde_ = pos;
        update();
        return;
    }
    emit mausBewegt(pos, e->buttons());
}

void Chartfeld::mouseReleaseEvent(QMouseEvent* e) {
    if (zugStart_ && e->button() == Qt::LeftButton) {
        const QPoint start = *zugStart_;
        zugStart_.reset();
        update();
        zoomen(start, e->position().toPoint());
    }
}

void Chartfeld::keyPressEvent(QKeyEvent* e) {
    if (zugStart_ && e->key() == Qt::Key_Escape) {
        zugStart_.reset();
        update();
        return;
    }
    QWidget::keyPressEvent(e);
}

}  // namespace vestral::platform
