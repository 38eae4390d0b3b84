#include "shell/Fenster.hpp"

#include "shell/mdiVestral.hpp"

#include <QKeyEvent>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QTimer>

namespace vestral::shell {

namespace {

// Follows an embedded window: when it hides or closes itself, its sub-window goes with it, and
// a modal step ends.
class EinbettungsWaechter : public QObject {
public:
    EinbettungsWaechter(QMdiSubWindow* sub, QWidget* fenster) : QObject(sub), sub_(sub) {
        fenster->installEventFilter(this);
        // a window deleted by its owner leaves no empty frame behind
        connect(fenster, &QObject::destroyed, sub, &QObject::deleteLater);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        auto* w = qobject_cast<QWidget*>(o);
        // a window hidden with its sub-window is not hidden itself
        if (e->type() == QEvent::Hide && w && w->isHidden() && sub_) {
            sub_->hide();
            QPointer<QMdiSubWindow> sub = sub_;
            QPointer<QWidget> fenster = w;
            QTimer::singleShot(0, sub, [sub, fenster] {
                if (sub && (!fenster || fenster->isHidden())) sub->deleteLater();
            });
            if (auto* haupt = mdiVestral::instanz()) haupt->eingabeSperreAktualisieren();
        }
        return false;
    }

private:
    QPointer<QMdiSubWindow> sub_;
};

}  // namespace

QMdiSubWindow* FensterEinbetten(QWidget* fenster) {
    if (!fenster) return nullptr;
    mdiVestral* haupt = mdiVestral::instanz();
    if (!haupt) {
        fenster->show();
        fenster->raise();
        return nullptr;
    }
    QMdiArea* bereich = haupt->mdiBereich();
    for (QMdiSubWindow* sub : bereich->subWindowList()) {
        if (sub->widget() == fenster) {
            fenster->show();
            sub->show();
            bereich->setActiveSubWindow(sub);
            return sub;
        }
    }
    // the size the window was given, or the one its layout asks for
    const QSize innen = fenster->testAttribute(Qt::WA_Resized) ? fenster->size()
                                                                : fenster->sizeHint().expandedTo(fenster->minimumSizeHint());
    // a window that places its controls itself keeps its size when the windows are cascaded
    if (!fenster->layout() && innen.isValid()) fenster->setMinimumSize(innen);
    QMdiSubWindow* sub = bereich->addSubWindow(fenster);
    const int rahmen = sub->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, sub);
    const int titel = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub);
    if (innen.isValid()) sub->resize(innen.width() + 2 * rahmen, innen.height() + titel + rahmen);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowIcon(haupt->windowIcon());
    new EinbettungsWaechter(sub, fenster);
    fenster->show();
    sub->show();
    bereich->setActiveSubWindow(sub);
    return sub;
}

QMdiSubWindow* FensterModalEinbetten(QWidget* fenster) {
    QMdiSubWindow* sub = FensterEinbetten(fenster);
    if (auto* haupt = mdiVestral::instanz(); haupt && sub) haupt->modalAnmelden(fenster);
    return sub;
}

int TastenCode(const QKeyEvent* k) {
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) return 13;
    if (k->key() == Qt::Key_Backspace) return 8;
    if (k->key() == Qt::Key_Delete) return 127;
    if (k->matches(QKeySequence::Copy)) return 3;
    if (k->matches(QKeySequence::Paste)) return 22;
    if (k->text().size() == 1 && k->text()[0].unicode() >= 32) return k->text()[0].unicode();
    return 0;
}

}  // namespace vestral::shell
