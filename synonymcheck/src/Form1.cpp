#include "synonymcheck/Form1.hpp"

#include "synonymcheck/Synonympruefung.hpp"

#include "platform/Hilfetaste.hpp"
#include "platform/UiServices.hpp"
#include "platform/QText.hpp"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vestral::synonymcheck {

namespace {

constexpr int kHilfeSynonymdatei = 92000;

// Hour-glass pointer for the length of a check. Levels nest: the outermost one saves the pointer
// and its end puts that pointer back.
class Sanduhr {
public:
    Sanduhr() {
        if (++zaehler_ == 1) gespeichert_ = platform::ui().mauszeiger();
        if (platform::ui().mauszeiger() != platform::kZeigerSanduhr) platform::ui().mauszeigerSetzen(platform::kZeigerSanduhr);
    }
    ~Sanduhr() {
        if (--zaehler_ < 1) platform::ui().mauszeigerSetzen(gespeichert_);
    }
    Sanduhr(const Sanduhr&) = delete;
    Sanduhr& operator=(const Sanduhr&) = delete;

private:
    static inline int zaehler_ = 0;
    static inline int gespeichert_ = platform::kZeigerStandard;
};

using vestral::platform::q;

}  // namespace

Form1::Form1(std::filesystem::path programmOrdner, QWidget* parent)
    : QWidget(parent), programmOrdner_(std::move(programmOrdner)) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Synonymfile der Velmarer Datenbank (VDB) prüfen"));

    txtResult = new QPlainTextEdit(this);
    txtResult->setObjectName(QStringLiteral("txtResult"));
    txtResult->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtResult->setLineWrapMode(QPlainTextEdit::NoWrap);

    Frame5 = new QGroupBox(QStringLiteral(" zu prüfendes Synonym-File *.TXT"), this);
    Frame5->setObjectName(QStringLiteral("Frame5"));
    Frame5->setStyleSheet(QStringLiteral("QGroupBox::title { color: blue; }"));
    QFont rahmenSchrift = Frame5->font();
    rahmenSchrift.setPointSizeF(7.8);
    rahmenSchrift.setBold(true);
    Frame5->setFont(rahmenSchrift);

    txtFileToTest = new QLineEdit(Frame5);
    txtFileToTest->setObjectName(QStringLiteral("txtFileToTest"));
    txtFileToTest->setFont(font());
    txtFileToTest->setAccessibleName(Frame5->title().trimmed());
    txtFileToTest->installEventFilter(this);
    platform::HilfeTaste(this, kHilfeSynonymdatei);
    auto* rahmen = new QHBoxLayout(Frame5);
    rahmen->addStretch(1);
    rahmen->addWidget(txtFileToTest, 3);
    rahmen->addStretch(1);

    cmdStart = new QPushButton(QStringLiteral("Start"), this);
    cmdStart->setObjectName(QStringLiteral("cmdStart"));
    cmdStart->setStyleSheet(QStringLiteral("QPushButton { background-color: #C0FFC0; padding: 8px 40px; }"));

    auto* knopfZeile = new QHBoxLayout;
    knopfZeile->addStretch(1);
    knopfZeile->addWidget(cmdStart, 2);
    knopfZeile->addStretch(1);
    auto* spalte = new QVBoxLayout(this);
    spalte->addWidget(txtResult, 1);
    spalte->addWidget(Frame5);
    spalte->addLayout(knopfZeile);

    connect(txtFileToTest, &QLineEdit::textChanged, this, &Form1::txtFileToTest_Change);
    connect(cmdStart, &QPushButton::clicked, this, &Form1::cmdStart_Click);
    resize(490, 506);  // 7344 x 7584 twips
    Form_Load();
}

void Form1::Form_Load() {
    PruefDatei = "synom7.txt";
    txtFileToTest->setText(q(PruefDatei));
    txtResult->clear();
}

void Form1::txtFileToTest_Change(const QString& text) { PruefDatei = text.toStdString(); }

// Enter in the file-name box is swallowed and runs the check.
bool Form1::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (objekt == txtFileToTest && ereignis->type() == QEvent::KeyPress) {
        const int taste = static_cast<QKeyEvent*>(ereignis)->key();
        if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
            cmdStart->click();
            return true;
        }
    }
    return QWidget::eventFilter(objekt, ereignis);
}

void Form1::cmdStart_Click() {
    Pruefergebnis ergebnis;
    {
        const Sanduhr sanduhr;
        ergebnis = SynonymDateiPruefen(PruefDatei, programmOrdner_);
        txtResult->setPlainText(q(ergebnis.Pruefbericht));
    }
    for (const Meldung& m : ergebnis.meldungen)
        platform::ui().meldung(q(m.titel), q(m.text), m.kritisch ? platform::Symbol::Fehler : platform::Symbol::Ausruf);
}

}  // namespace vestral::synonymcheck
