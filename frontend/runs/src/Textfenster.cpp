#include "runs/Textfenster.hpp"

#include "platform/MdiEinbettung.hpp"
#include "platform/Hilfetaste.hpp"
#include "platform/UiServices.hpp"
#include "shell/mdiVestral.hpp"
#include "platform/Fenstertasten.hpp"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QShortcut>
#include <QTextDocument>
#include <QVBoxLayout>

namespace vestral::runs {

namespace {

QFont festeSchrift(int punkte) {
    QFont f(QStringLiteral("Courier New"), punkte);
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    return f;
}

}  // namespace

Textfenster::Textfenster(const char* name, const char* textName, const QString& titel, int hilfeThema, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(titel);
    setAttribute(Qt::WA_DeleteOnClose);
    textfeld = new QPlainTextEdit(this);
    textfeld->setObjectName(QString::fromLatin1(textName));
    textfeld->setFont(festeSchrift(9));
    textfeld->setLineWrapMode(QPlainTextEdit::NoWrap);
    textfeld->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    cmdPrint = new QPushButton(QStringLiteral("Drucken"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdClose = new QPushButton(QStringLiteral("Schließen <Esc>"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    platform::EscapeKnopf(cmdClose);
    auto* haupt = new QVBoxLayout(this);
    haupt->addWidget(textfeld, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(cmdPrint);
    knoepfe->addStretch(1);
    knoepfe->addWidget(cmdClose);
    knoepfe->addStretch(1);
    haupt->addLayout(knoepfe);
    setTabOrder(textfeld, cmdClose);
    setTabOrder(cmdClose, cmdPrint);
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    HilfeTaste(this, hilfeThema);
}

QString Textfenster::text() const { return textfeld->toPlainText(); }

void Textfenster::textFokus() {
    activateWindow();
    textfeld->setFocus();
}

void Textfenster::neuAufbauen() {
    QString t = QString::fromStdString(textBilden());
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    textfeld->setPlainText(t);
}

void Textfenster::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    neuAufbauen();
}

void Textfenster::cmdClose_Click() { TextfensterEntladen(this); }

void Textfenster::cmdPrint_Click() {
    QPrinter drucker(QPrinter::HighResolution);
    if (druckerBereit(drucker)) drucken(drucker);
}

void Textfenster::drucken(QPrinter& drucker) const {
    QTextDocument dokument;
    dokument.setDefaultFont(festeSchrift(10));
    dokument.setPlainText(QString(6, QLatin1Char('\n')) + text());
    dokument.print(&drucker);
}

void TextfensterZeigen(const shell::Dienste& d, QWidget* w) {
    if (!shell::FensterEinbetten(d, w)) w->show();
    w->raise();
}

void TextfensterEntladen(QWidget* w) {
    w->hide();
    if (auto* sub = platform::Unterfenster(w)) {
        sub->hide();
        sub->deleteLater();
    } else {
        w->deleteLater();
    }
}

}  // namespace vestral::runs
