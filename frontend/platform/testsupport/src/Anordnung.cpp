/*
 * Checks a window's layout by walking its widget tree from the window down and collecting fault
 * lines rather than stopping at the first one. For each parent, the shown child widgets are
 * checked for lying inside the parent, for having enough size, and for overlapping one another.
 * The walk goes down only into plain containers and into the contents of a scroll area named
 * "Rollbereich"; the inside of any other widget is not checked. Lage and AufKleinsteGroesse help
 * tests compare positions and lay a window out at its least size.
 */
#include "platform/Anordnung.hpp"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QStyle>
#include <QWidget>

namespace vestral::platform {

namespace {

// Labels a fault by object name, or by class name when that is empty, and adds the caption of a
// button or label so that rows of unnamed widgets can be told apart.
QString name(const QWidget* w) {
    const QString n = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    if (auto* b = qobject_cast<const QAbstractButton*>(w); b && !b->text().isEmpty()) return n + " \"" + b->text() + "\"";
    if (auto* l = qobject_cast<const QLabel*>(w); l && !l->text().isEmpty()) return n + " \"" + l->text() + "\"";
    return n;
}

// Containers whose children are checked in turn; the insides of the other widgets are theirs.
bool behaelter(const QWidget* w) {
    // The metaObject comparison matches only an exact QWidget, so a subclass such as a frame or a
    // custom control counts as a leaf.
    return qobject_cast<const QGroupBox*>(w) || qobject_cast<const QStatusBar*>(w) ||
           w->metaObject() == &QWidget::staticMetaObject;
}

// Hidden children and child top-level windows are left out, since they take no room in this
// parent.
QList<QWidget*> gezeigteKinder(const QWidget* w) {
    QList<QWidget*> kinder;
    for (QObject* o : w->children())
        if (auto* k = qobject_cast<QWidget*>(o); k && !k->isHidden() && !k->isWindow()) kinder << k;
    return kinder;
}

void groesseFehler(const QWidget* k, QStringList& fehler) {
    QSize noetig = k->minimumSizeHint();
    if (auto* l = qobject_cast<const QLabel*>(k); l && l->wordWrap()) {
        // A wrapping label may be as narrow as it likes, but it needs the height its text takes at
        // its present width plus its frame. For example, a label 40 high with a contents rectangle
        // 30 high adds 10, so a heightForWidth of 25 needs 35 and passes.
        noetig = QSize(0, l->heightForWidth(l->contentsRect().width()) + (l->height() - l->contentsRect().height()));
    } else if (qobject_cast<const QLineEdit*>(k)) {
        noetig.setWidth(0);  // a box shows its text scrolled
    } else if (auto* b = qobject_cast<const QPushButton*>(k)) {
        // the caption (its widest line, without the mnemonic's "&") with the margins the style
        // gives a button, not the style's least button width
        const int rand = b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b) +
                         2 * b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
        // An icon adds its width plus a gap of 4 to the caption width; the height still comes from
        // minimumSizeHint.
        const int icon = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
        noetig.setWidth(b->fontMetrics().size(Qt::TextShowMnemonic, b->text()).width() + rand + icon);
    }
    if (k->width() < noetig.width() || k->height() < noetig.height())
        fehler << QStringLiteral("%1 is %2x%3, needs %4x%5")
                      .arg(name(k))
                      .arg(k->width())
                      .arg(k->height())
                      .arg(noetig.width())
                      .arg(noetig.height());
}

void pruefen(const QWidget* w, const QList<const QWidget*>& ueberlagernd, QStringList& fehler) {
    const QList<QWidget*> kinder = gezeigteKinder(w);
    for (const QWidget* k : kinder) {
        // Geometry is in the parent's coordinates, so it is compared with rect() and not with
        // geometry().
        if (!w->rect().contains(k->geometry()))
            fehler << QStringLiteral("%1 sticks out of %2").arg(name(k), name(w));
        groesseFehler(k, fehler);
        if (behaelter(k)) pruefen(k, ueberlagernd, fehler);
        // a window's scrolling part: its controls are checked against its contents
        if (auto* s = qobject_cast<const QScrollArea*>(k); s && s->objectName() == QLatin1String("Rollbereich") && s->widget())
            pruefen(s->widget(), ueberlagernd, fehler);
    }
    // Overlap is checked only among siblings, each pair once. A control listed in ueberlagernd is
    // still checked for sticking out, for its size and, if it is a container, for its inside.
    for (qsizetype a = 0; a < kinder.size(); ++a)
        for (qsizetype b = a + 1; b < kinder.size(); ++b) {
            if (ueberlagernd.contains(kinder[a]) || ueberlagernd.contains(kinder[b])) continue;
            if (kinder[a]->geometry().intersects(kinder[b]->geometry()))
                fehler << QStringLiteral("%1 overlaps %2").arg(name(kinder[a]), name(kinder[b]));
        }
}

}  // namespace

QStringList AnordnungsFehler(const QWidget* fenster, const QList<const QWidget*>& ueberlagernd) {
    QStringList fehler;
    pruefen(fenster, ueberlagernd, fehler);
    return fehler;
}

QRect Lage(const QWidget* w, const QWidget* fenster) {
    return QRect(w->mapTo(fenster, QPoint(0, 0)), w->size());
}

// The layout is activated first so that the window's minimum size is up to date. resize(1,1) is
// then held at that minimum. Pending events are processed and the layout is activated again so the
// children take the shrunk geometry.
void AufKleinsteGroesse(QWidget* fenster) {
    if (fenster->layout()) fenster->layout()->activate();
    fenster->resize(1, 1);
    QApplication::processEvents();
    if (fenster->layout()) fenster->layout()->activate();
}

}  // namespace vestral::platform
