#include "platform/MdiEinbettung.hpp"

#include <QCloseEvent>
#include <QEvent>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <QCoreApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

namespace vestral::platform {

namespace {

// The least size of a window at the given width: what its controls need, wrapped texts included
// (a layout's least height for the width, not the height it would like).
QSize mindestGroesse(const QWidget* w, int breite) {
    QSize s = w->minimumSizeHint().expandedTo(w->minimumSize());
    if (w->hasHeightForWidth()) {
        const int b = std::max(breite, s.width());
        s.setHeight(std::max(s.height(), w->layout() ? w->layout()->totalMinimumHeightForWidth(b) : w->heightForWidth(b)));
    }
    return s;
}

// The size a window's controls ask for: its layout's size, never below what they need.
QSize natuerlicheGroesse(QWidget* fenster) {
    if (auto* l = fenster->layout()) l->activate();
    const QSize hint = fenster->sizeHint();
    const QSize s = hint.isValid() ? hint : fenster->size();
    return s.expandedTo(mindestGroesse(fenster, s.width())).boundedTo(fenster->maximumSize());
}

// Holds an embedded window in its sub-window: the window fills the holder and scrolls inside it
// when the sub-window is smaller than its controls need. Title and closing are the window's.
class Fensterhalter : public QScrollArea {
public:
    explicit Fensterhalter(QWidget* fenster) {
        setObjectName(QStringLiteral("Fensterhalter"));
        setFrameShape(QFrame::NoFrame);
        setFocusPolicy(Qt::NoFocus);
        setWindowTitle(fenster->windowTitle());
        setWindowIcon(fenster->windowIcon());
        setWidget(fenster);
    }

    // The window as large as the room, never smaller than its controls need.
    void anpassen() {
        QWidget* w = widget();
        if (!w) return;
        QSize platz = maximumViewportSize();
        QSize mindestens = mindestGroesse(w, platz.width());
        // a scroll bar takes its room from the other direction
        for (int runde = 0; runde < 2; ++runde) {
            if (mindestens.width() > platz.width() && platz.height() == maximumViewportSize().height())
                platz.rheight() -= horizontalScrollBar()->sizeHint().height();
            if (mindestens.height() > platz.height() && platz.width() == maximumViewportSize().width())
                platz.rwidth() -= verticalScrollBar()->sizeHint().width();
        }
        mindestens = mindestGroesse(w, platz.width());
        const QSize ziel = platz.expandedTo(mindestens).boundedTo(w->maximumSize());
        if (w->size() != ziel) w->resize(ziel);
    }

protected:
    void resizeEvent(QResizeEvent* e) override {
        QScrollArea::resizeEvent(e);
        anpassen();
    }

    void closeEvent(QCloseEvent* e) override {
        // the window decides: it may ask first, or refuse
        if (widget() && !widget()->isHidden() && !widget()->close())
            e->ignore();
        else
            e->accept();
    }
};

void mindestensPassend(QWidget* fenster);

// Follows an embedded window: when it hides or closes itself, its sub-window goes with it; its
// title is the sub-window's; when its controls need more room, the sub-window grows.
class EinbettungsWaechter : public QObject {
public:
    EinbettungsWaechter(QMdiSubWindow* sub, Fensterhalter* halter, QWidget* fenster, std::function<void()> beiVerstecken)
        : QObject(sub), sub_(sub), halter_(halter), beiVerstecken_(std::move(beiVerstecken)) {
        fenster->installEventFilter(this);
        // a window deleted by its owner leaves no empty frame behind
        connect(fenster, &QObject::destroyed, sub, &QObject::deleteLater);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w) return false;
        if (e->type() == QEvent::WindowTitleChange && halter_) halter_->setWindowTitle(w->windowTitle());
        if (e->type() == QEvent::WindowIconChange && halter_) halter_->setWindowIcon(w->windowIcon());
        if (e->type() == QEvent::LayoutRequest && sub_ && !w->isHidden()) {
            if (auto* l = w->layout()) l->activate();
            mindestensPassend(w);
            if (halter_) halter_->anpassen();
        }
        // a window hidden with its sub-window is not hidden itself
        if (e->type() == QEvent::Hide && w->isHidden() && sub_) {
            sub_->hide();
            QPointer<QMdiSubWindow> sub = sub_;
            QPointer<QWidget> fenster = w;
            QTimer::singleShot(0, sub, [sub, fenster] {
                if (sub && (!fenster || fenster->isHidden())) sub->deleteLater();
            });
            if (beiVerstecken_) beiVerstecken_();
        }
        return false;
    }

private:
    QPointer<QMdiSubWindow> sub_;
    QPointer<Fensterhalter> halter_;
    std::function<void()> beiVerstecken_;
};

// Frame and title bar of a shown sub-window around its contents.
QSize rahmen(const QMdiSubWindow* sub) { return sub->size() - sub->contentsRect().size(); }

// Sets the sub-window to the rectangle, shrunk and moved as far as needed to lie whole in the
// visible part of its area.
void einpassen(QMdiSubWindow* sub, QRect r) {
    const QMdiArea* bereich = sub->mdiArea();
    const QSize platz = bereich ? bereich->viewport()->size() : QSize();
    if (!platz.isEmpty()) {
        r.setSize(r.size().boundedTo(platz));
        r.moveTo(std::clamp(r.x(), 0, platz.width() - r.width()), std::clamp(r.y(), 0, platz.height() - r.height()));
    }
    sub->setGeometry(r);
}

// Grows the sub-window until the window's controls fit, as far as the area allows; in what is
// left the window scrolls, never squeezing a control.
void mindestensPassend(QWidget* fenster) {
    QMdiSubWindow* sub = Unterfenster(fenster);
    if (!sub) return;
    const QSize noetig = mindestGroesse(fenster, fenster->width()) + rahmen(sub);
    if (noetig.width() > sub->width() || noetig.height() > sub->height())
        einpassen(sub, QRect(sub->pos(), sub->size().expandedTo(noetig)));
}

}  // namespace

QMdiSubWindow* Unterfenster(const QWidget* fenster) {
    for (const QWidget* w = fenster ? fenster->parentWidget() : nullptr; w && !w->isWindow(); w = w->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(const_cast<QWidget*>(w))) return sub;
    return nullptr;
}

QWidget* EingebettetesFenster(const QMdiSubWindow* sub) {
    QWidget* w = sub ? sub->widget() : nullptr;
    if (auto* halter = qobject_cast<QScrollArea*>(w); halter && halter->objectName() == QLatin1String("Fensterhalter"))
        return halter->widget();
    return w;
}

QMdiSubWindow* InBereichEinbetten(QMdiArea* bereich, QWidget* fenster, std::function<void()> beiVerstecken) {
    for (QMdiSubWindow* sub : bereich->subWindowList()) {
        if (EingebettetesFenster(sub) == fenster) {
            fenster->show();
            sub->show();
            bereich->setActiveSubWindow(sub);
            return sub;
        }
    }
    // Controls added before the window is first shown still have their layouts' requests
    // pending, so the nested layouts' sizes are refreshed once before the first size is taken.
    fenster->ensurePolished();
    for (QWidget* w : fenster->findChildren<QWidget*>()) w->updateGeometry();
    // the size the window was given, or the one its layout asks for
    const QSize innen = fenster->testAttribute(Qt::WA_Resized) ? fenster->size().expandedTo(fenster->minimumSizeHint())
                                                                : natuerlicheGroesse(fenster);
    // the control the window chose before it was shown keeps the focus
    QWidget* gewaehlt = fenster->focusWidget();
    auto* halter = new Fensterhalter(fenster);
    QMdiSubWindow* sub = bereich->addSubWindow(halter);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    new EinbettungsWaechter(sub, halter, fenster, std::move(beiVerstecken));
    fenster->show();
    sub->show();
    // a window that places its controls itself scrolls rather than shrinks, but a window sized
    // for the whole area leaves its sub-window's frame the room it takes
    if (!fenster->layout() && innen.isValid()) {
        const QSize platz = bereich->viewport()->size() - rahmen(sub);
        fenster->setMinimumSize(innen.boundedTo(platz.expandedTo(fenster->minimumSizeHint())));
    }
    einpassen(sub, QRect(sub->pos(), innen + rahmen(sub)));
    halter->anpassen();
    bereich->setActiveSubWindow(sub);
    if (gewaehlt) gewaehlt->setFocus();
    return sub;
}

void NachVorne(QWidget* fenster) {
    if (!fenster) return;
    QMdiSubWindow* sub = Unterfenster(fenster);
    if (!sub) {
        fenster->raise();
        fenster->activateWindow();
        return;
    }
    sub->raise();
    if (QMdiArea* bereich = sub->mdiArea()) bereich->setActiveSubWindow(sub);
    QWidget* ziel = fenster->focusWidget();
    (ziel && fenster->isAncestorOf(ziel) ? ziel : fenster)->setFocus(Qt::OtherFocusReason);
}

void UnterfensterLegen(const QWidget* fenster, Wunschlage wunsch) {
    QMdiSubWindow* sub = Unterfenster(fenster);
    if (!sub || !sub->mdiArea()) return;
    const int x = wunsch.rechts ? sub->mdiArea()->viewport()->width() - sub->width() - wunsch.abstand : wunsch.abstand;
    einpassen(sub, QRect(QPoint(x, wunsch.oben), sub->size()));
}

void UnterfensterGroesse(const QWidget* fenster, QSize innen) {
    if (QMdiSubWindow* sub = Unterfenster(fenster)) einpassen(sub, QRect(sub->pos(), innen + rahmen(sub)));
}

void UnterfensterAnpassen(QWidget* fenster) {
    QMdiSubWindow* sub = Unterfenster(fenster);
    if (!sub) return;
    const QSize noetig = natuerlicheGroesse(fenster) + rahmen(sub);
    if (noetig.width() <= sub->width() && noetig.height() <= sub->height()) return;
    einpassen(sub, QRect(sub->pos(), sub->size().expandedTo(noetig)));
}

void HauptfensterErweitern(QWidget* fenster) {
    QMdiSubWindow* sub = Unterfenster(fenster);
    QMdiArea* bereich = sub ? sub->mdiArea() : nullptr;
    if (!bereich) return;
    QWidget* haupt = bereich->window();
    const QSize fehlt = (natuerlicheGroesse(fenster) + rahmen(sub) - bereich->viewport()->size()).expandedTo(QSize(0, 0));
    if ((fehlt.width() > 0 || fehlt.height() > 0) && haupt->screen()) {
        const QRect frei = haupt->screen()->availableGeometry();
        const QSize rand = haupt->frameGeometry().size() - haupt->size();
        const QSize groesse = (haupt->size() + fehlt).boundedTo(frei.size() - rand);
        haupt->resize(groesse.expandedTo(haupt->size()));
        // whole on the screen
        const QRect lage = haupt->frameGeometry();
        haupt->move(std::clamp(lage.x(), frei.left(), std::max(frei.left(), frei.right() + 1 - lage.width())),
                    std::clamp(lage.y(), frei.top(), std::max(frei.top(), frei.bottom() + 1 - lage.height())));
    }
    UnterfensterAnpassen(fenster);
}

Rollbereich::Rollbereich(QWidget* inhalt, QWidget* eltern, int zeilen) : QScrollArea(eltern), zeilen_(zeilen) {
    setObjectName(QStringLiteral("Rollbereich"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::NoFocus);
    // the window's own background shows through
    viewport()->setAutoFillBackground(false);
    if (inhalt) inhalt->setAutoFillBackground(false);
    setWidget(inhalt);
}

QSize Rollbereich::sizeHint() const {
    const QWidget* w = widget();
    if (!w) return QScrollArea::sizeHint();
    const QSize s = w->sizeHint().expandedTo(w->minimumSizeHint());
    return {s.width() + verticalScrollBar()->sizeHint().width(), s.height()};
}

QSize Rollbereich::minimumSizeHint() const {
    const QWidget* w = widget();
    if (!w) return QScrollArea::minimumSizeHint();
    const QSize s = w->minimumSizeHint();
    return {s.width() + verticalScrollBar()->sizeHint().width(), std::min(s.height(), zeilen_ * fontMetrics().height())};
}

bool Rollbereich::eventFilter(QObject* o, QEvent* e) {
    if (o == widget() && e->type() == QEvent::LayoutRequest) {
        updateGeometry();
        // this area and the areas around it size their controls anew, even where their own
        // size stays: a nested area's new needs reach the outer one's controls
        for (QWidget* w = this; w; w = w->parentWidget())
            if (qobject_cast<QScrollArea*>(w)) QCoreApplication::postEvent(w, new QEvent(QEvent::LayoutRequest));
        if (QMdiSubWindow* sub = Unterfenster(this)) {
            if (QWidget* fenster = EingebettetesFenster(sub); fenster && !fenster->isHidden()) {
                QPointer<QWidget> f = fenster;
                QTimer::singleShot(0, fenster, [f] {
                    if (f) UnterfensterAnpassen(f);
                });
            }
        }
    }
    return QScrollArea::eventFilter(o, e);
}

void BereichEinrichten(QMdiArea* bereich) {
    bereich->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    bereich->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // a closed window hands over to the one active before it, not to the first one opened
    bereich->setActivationOrder(QMdiArea::ActivationHistoryOrder);
}

void AufBildschirmLegen(QWidget* haupt, QSize kleinste, double anteil) {
    const QScreen* schirm = haupt->screen();
    if (!schirm) {
        haupt->resize(kleinste);
        return;
    }
    const QRect frei = schirm->availableGeometry();
    // room for a window manager's frame and title bar
    const QMargins rand(8, 32, 8, 8);
    const QSize platz = frei.marginsRemoved(rand).size();
    const QSize gewuenscht(static_cast<int>(anteil * frei.width()), static_cast<int>(anteil * frei.height()));
    const QSize groesse = gewuenscht.expandedTo(kleinste).boundedTo(platz);
    haupt->resize(groesse);
    // move() places the frame
    haupt->move(frei.x() + (frei.width() - groesse.width() - rand.left() - rand.right()) / 2, frei.y());
}

}  // namespace vestral::platform
