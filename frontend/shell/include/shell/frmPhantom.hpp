#pragma once

// The zero-size window "Hauptfenster" shown once at start-up; it holds nothing.

#include <QWidget>

namespace vestral::shell {

class frmPhantom : public QWidget {
    Q_OBJECT
public:
    explicit frmPhantom(QWidget* parent = nullptr);
    void Form_Load();
};

}  // namespace vestral::shell
