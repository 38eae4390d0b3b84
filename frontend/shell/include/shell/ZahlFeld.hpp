#pragma once

// Key filter of a numeric text box: keys through ZahlTasteFiltern (a typed comma arrives as a
// point), Ctrl+C and Ctrl+V unfiltered, Enter dropped after the box's Enter action; the whole
// text is selected when the box gets the focus. Text pasted or set from code is read with
// ZahlFeldLesen, which takes a decimal comma as a point too.

#include <QLineEdit>
#include <QObject>

#include <functional>

namespace vestral::shell {

class ZahlFeld : public QObject {
public:
    // Installs itself on the box (and is owned by it).
    ZahlFeld(QLineEdit* box, std::function<void()> beiEnter);

protected:
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    QLineEdit* box_;
    std::function<void()> beiEnter_;
};

// Leading number of a box text after every ',' became '.'; 0 for none.
double ZahlFeldLesen(const QString& text);

}  // namespace vestral::shell
