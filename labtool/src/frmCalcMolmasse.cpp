#include "labtool/frmCalcMolmasse.hpp"

#include "labtool/Atome.hpp"

#include "Fensterhilfen.hpp"
#include "platform/Twips.hpp"
#include "platform/ZahlFeld.hpp"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vestral::labtool {

namespace {

constexpr int kListeMax = 8;

}  // namespace

frmCalcMolmasse::frmCalcMolmasse(DexilZustand& zustand, std::function<void()> atomtabelleZeigen, QWidget* parent)
    : QWidget(parent), z_(zustand), atomtabelleZeigen_(std::move(atomtabelleZeigen)) {
    setObjectName(QStringLiteral("frmCalcMolmasse"));
    setWindowTitle(QStringLiteral("Molmasse-Rechner"));
    auto* raster = new QGridLayout(this);

    Label1 = new QLabel(QStringLiteral("Formel-Eingabe"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    cmbInputFormel = new QComboBox(this);
    cmbInputFormel->setObjectName(QStringLiteral("cmbInputFormel"));
    cmbInputFormel->setEditable(true);
    cmbInputFormel->setInsertPolicy(QComboBox::NoInsert);
    // the earlier entries are a list to choose from; Return acts on the text as typed
    cmbInputFormel->setCompleter(nullptr);
    cmbInputFormel->setMinimumWidth(platform::px(2900));
    Label1->setBuddy(cmbInputFormel);
    txtMolmasse = new QLineEdit(this);
    txtMolmasse->setObjectName(QStringLiteral("txtMolmasse"));
    txtMolmasse->setReadOnly(true);
    txtMolmasse->setAccessibleName(QStringLiteral("Molmasse in kg/kmol"));
    ergebnisFarbe(Qt::black, kHellgelb);
    cmdCalcMolmasse = new QPushButton(QStringLiteral("Berechne Molmasse"), this);
    cmdCalcMolmasse->setObjectName(QStringLiteral("cmdCalcMolmasse"));
    QPalette gruen = cmdCalcMolmasse->palette();
    gruen.setColor(QPalette::Button, QColor(192, 255, 192));
    cmdCalcMolmasse->setPalette(gruen);
    cmdAtomtabelle = new QPushButton(QStringLiteral("Zeige Atomtabelle"), this);
    cmdAtomtabelle->setObjectName(QStringLiteral("cmdAtomtabelle"));
    cmdClose = new QPushButton(QStringLiteral("Schließen <Esc>"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setWordWrap(true);

    raster->addWidget(Label1, 0, 0);
    raster->addWidget(cmbInputFormel, 1, 0);
    raster->addWidget(cmdCalcMolmasse, 1, 1);
    raster->addWidget(txtMolmasse, 1, 2);
    raster->addWidget(Label2, 2, 0, 1, 3);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(cmdAtomtabelle);
    knoepfe->addStretch(1);
    knoepfe->addWidget(cmdClose);
    raster->addLayout(knoepfe, 3, 0, 1, 3);
    raster->setRowStretch(2, 1);

    connect(cmdCalcMolmasse, &QPushButton::clicked, this, [this] { cmdCalcMolmasse_Click(); });
    connect(cmdAtomtabelle, &QPushButton::clicked, this, [this] {
        if (atomtabelleZeigen_) atomtabelleZeigen_();
    });
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    schliessenAufEsc(this, cmdClose);
    HilfeTaste(this, kHilfeMolmasse);
    // keys reach the combo box (its line edit has the box as focus proxy)
    cmbInputFormel->installEventFilter(this);

    // Load: empty result, the last formula, the help text
    txtMolmasse->setText(QStringLiteral("< >"));
    cmbInputFormel->setEditText(QString::fromStdString(z_.MolmassenFormel));
    Label2->setText(QStringLiteral(
        "Akzeptiert werden alle Atomsymbole des Periodensystems.\n"
        "Groß- und Kleinschreibung strikt beachten! (z. B.: Br, Cl, H, nicht BR, CL oder h)\n\n"
        "Beispiel\n"
        "mögliche Eingaben für Ethanol: C2H6O oder C2H5OH oder CH3-CH2-OH"));
    setFocusProxy(cmbInputFormel);
}

void frmCalcMolmasse::ergebnisFarbe(const QColor& text, const QColor& grund) { farben(txtMolmasse, text, grund); }

void frmCalcMolmasse::cmdCalcMolmasse_Click() {
    const QString getippt = cmbInputFormel->currentText();
    std::string formel = getippt.toStdString();
    const MolmasseErgebnis e = MolmasseAusFormel(formel);
    // a refused formula is kept as typed, so the next session shows it refused again
    z_.MolmassenFormel = e.Fehler ? getippt.toStdString() : formel;
    if (e.Fehler) {
        ergebnisFarbe(Qt::white, Qt::red);
        txtMolmasse->setText(QStringLiteral("Unzulässige Eingabe"));
    } else {
        ergebnisFarbe(Qt::black, kHellgelb);
        txtMolmasse->setText(QString::fromStdString(MolmasseText(e.Molmasse)));
        cmbInputFormel->addItem(QString::fromStdString(z_.MolmassenFormel));
        if (cmbInputFormel->count() > kListeMax) cmbInputFormel->removeItem(0);
        cmbInputFormel->setEditText(getippt);  // the edit field keeps the text as typed
    }
    cmbInputFormel->setFocus();
}

bool frmCalcMolmasse::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (objekt == cmbInputFormel && ereignis->type() == QEvent::FocusIn)
        cmbInputFormel->lineEdit()->selectAll();
    if (objekt != cmbInputFormel || ereignis->type() != QEvent::KeyPress) return false;
    const int taste = platform::TastenCode(static_cast<QKeyEvent*>(ereignis));
    if (taste == 3 || taste == 22 || taste == 0) return false;
    if (taste == 13) {
        cmdCalcMolmasse->setFocus();
        cmdCalcMolmasse_Click();
        return true;
    }
    txtMolmasse->setText(QStringLiteral("<>"));
    return false;
}

frmAtomtabelle::frmAtomtabelle(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmAtomtabelle"));
    setWindowTitle(QStringLiteral("Molmassen der Atome in kg/kmol (IUPAC 2007)"));
    auto* spalte = new QVBoxLayout(this);
    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text1->setAccessibleName(QStringLiteral("Atomtabelle"));
    QFont fest(QStringLiteral("Courier"));
    fest.setStyleHint(QFont::TypeWriter);
    Text1->setFont(fest);
    farben(Text1, Qt::black, kHellgelb);
    Text1->setPlainText(anzeigeText(AtomtabelleText()));
    Text1->setMinimumSize(platform::px(17412) * 3 / 4, platform::px(7440) * 3 / 4);
    cmdClose = new QPushButton(QStringLiteral("Schließen"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    spalte->addWidget(Text1, 1);
    spalte->addWidget(cmdClose, 0, Qt::AlignHCenter);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    schliessenAufEsc(this, cmdClose);
    HilfeTaste(this, kHilfeAtomtabelle);
}

}  // namespace vestral::labtool
