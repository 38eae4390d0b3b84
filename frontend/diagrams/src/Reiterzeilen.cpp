#include "diagrams/Reiterzeilen.hpp"

#include <QButtonGroup>
#include <QGridLayout>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>

namespace vestral::diagrams {

namespace {

class LeereLeiste : public QTabBar {
public:
    using QTabBar::QTabBar;
    QSize sizeHint() const override { return {0, 0}; }
    QSize minimumSizeHint() const override { return {0, 0}; }
};

class OhneLeiste : public QTabWidget {
public:
    OhneLeiste() {
        setTabBar(new LeereLeiste(this));
        tabBar()->hide();
    }
};

}  // namespace

QTabWidget* SeitenOhneLeiste() { return new OhneLeiste; }

Reiterzeilen::Reiterzeilen(QTabWidget* reiter, int spalten, QWidget* eltern)
    : QWidget(eltern), reiter_(reiter), spalten_(std::max(1, spalten)), raster_(new QGridLayout(this)),
      gruppe_(new QButtonGroup(this)) {
    raster_->setContentsMargins(0, 0, 0, 0);
    raster_->setSpacing(2);
    for (int s = 0; s < spalten_; ++s) raster_->setColumnStretch(s, 1);
    gruppe_->setExclusive(true);
    reiter_->tabBar()->hide();
    // room for one row even while no tab is shown: a panel sized before the first curve keeps it
    setMinimumHeight(QToolButton().sizeHint().height());
    // the page follows its button however it is pressed (mouse, keys, an accessibility tool)
    connect(gruppe_, &QButtonGroup::idToggled, reiter_, [this](int id, bool an) {
        if (an) reiter_->setCurrentIndex(id);
    });
    connect(reiter_, &QTabWidget::currentChanged, this, &Reiterzeilen::aktuellZeigen);
    abgleichen();
}

void Reiterzeilen::abgleichen() {
    while (static_cast<int>(knoepfe_.size()) < reiter_->count()) {
        auto* k = new QToolButton(this);
        k->setCheckable(true);
        k->setAutoRaise(false);
        k->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        gruppe_->addButton(k, static_cast<int>(knoepfe_.size()));
        knoepfe_.push_back(k);
    }
    for (QToolButton* k : knoepfe_) raster_->removeWidget(k);
    int platz = 0;
    for (int i = 0; i < static_cast<int>(knoepfe_.size()); ++i) {
        QToolButton* k = knoepfe_[static_cast<std::size_t>(i)];
        const bool gezeigt = i < reiter_->count() && reiter_->isTabVisible(i) && !reiter_->tabText(i).isEmpty();
        k->setText(gezeigt ? reiter_->tabText(i) : QString());
        k->setVisible(gezeigt);
        k->setEnabled(gezeigt && reiter_->isTabEnabled(i));
        if (!gezeigt) continue;
        raster_->addWidget(k, platz / spalten_, platz % spalten_);
        ++platz;
    }
    aktuellZeigen(reiter_->currentIndex());
}

QToolButton* Reiterzeilen::knopf(int index) const {
    if (index < 0 || index >= static_cast<int>(knoepfe_.size())) return nullptr;
    QToolButton* k = knoepfe_[static_cast<std::size_t>(index)];
    return k->isHidden() ? nullptr : k;
}

void Reiterzeilen::aktuellZeigen(int index) {
    // a current tab without a button leaves every button up
    const QSignalBlocker still(gruppe_);
    gruppe_->setExclusive(false);
    for (int i = 0; i < static_cast<int>(knoepfe_.size()); ++i) knoepfe_[static_cast<std::size_t>(i)]->setChecked(i == index);
    gruppe_->setExclusive(true);
}

}  // namespace vestral::diagrams
