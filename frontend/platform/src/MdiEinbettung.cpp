#include "platform/MdiEinbettung.hpp"

#include <QEvent>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStyle>
#include <QTimer>

namespace vestral::platform {

namespace {

// Follows an embedded window: when it hides or closes itself, its sub-window goes with it.
class EinbettungsWaechter : public QObject {
public:
    EinbettungsWaechter(QMdiSubWindow* sub, QWidget* fenster, std::function<void()> beiVerstecken)
        : QObject(sub), sub_(sub), beiVerstecken_(std::move(beiVerstecken)) {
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
            if (beiVerstecken_) beiVerstecken_();
        }
        return false;
    }

private:
    QPointer<QMdiSubWindow> sub_;
    std::function<void()> beiVerstecken_;
};

}  // namespace

QMdiSubWindow* InBereichEinbetten(QMdiArea* bereich, QWidget* fenster, std::function<void()> beiVerstecken) {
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
    new EinbettungsWaechter(sub, fenster, std::move(beiVerstecken));
    fenster->show();
    sub->show();
    bereich->setActiveSubWindow(sub);
    return sub;
}

void UnterfensterAnpassen(QWidget* fenster) {
    auto* sub = qobject_cast<QMdiSubWindow*>(fenster->parentWidget());
    if (!sub) return;
    if (auto* l = fenster->layout()) l->activate();
    const QSize noetig = sub->size() + (fenster->minimumSizeHint() - fenster->size()).expandedTo(QSize(0, 0));
    if (noetig != sub->size()) sub->resize(noetig);
}

}  // namespace vestral::platform
