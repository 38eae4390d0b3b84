#pragma once

// Bold text of controls: a chosen option stands out from the others of its group.

#include <QFont>
#include <QWidget>

namespace vestral::platform {

inline void FettSetzen(QWidget* w, bool fett) {
    QFont f = w->font();
    f.setBold(fett);
    w->setFont(f);
}

// The option at `gewaehlt` of the group bold, the others normal (empty slots are passed over).
template <class Gruppe>
void FettWahl(const Gruppe& gruppe, int gewaehlt) {
    int k = 0;
    for (QWidget* w : gruppe) {
        if (w) FettSetzen(w, k == gewaehlt);
        ++k;
    }
}

// The checked options of the group bold, the others normal.
template <class Gruppe>
void FettGewaehlte(const Gruppe& gruppe) {
    for (auto* o : gruppe)
        if (o) FettSetzen(o, o->isChecked());
}

}  // namespace vestral::platform
