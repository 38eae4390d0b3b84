#include "databank/frmMMInput.hpp"

#include "common/number_text.hpp"
#include "shell/Declare.hpp"
#include "shell/Fenster.hpp"
#include "shell/Routinen.hpp"
#include "shell/ZahlFeld.hpp"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vestral::databank {

namespace {

using shell::projekt;

std::size_t ix(int i) { return static_cast<std::size_t>(i); }

}  // namespace

float MolmasseLesen(const QString& text) {
    QString t = text;
    t.remove(QLatin1Char(' '));
    return static_cast<float>(leadingNumber(t.toStdString()));
}

frmMMInput::frmMMInput(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmMMInput"));
    setWindowTitle(QStringLiteral("  Molmassen-Eingabe"));
    Label1 = new QLabel(QStringLiteral("Molmassen-Eingabe notwendig, Stoffname und -formel optional"), this);
    auto* raster = new QGridLayout;
    const char* koepfe[] = {"M/(kg/kmol)", "Stoffname", "Formel"};
    for (int k = 0; k < 3; ++k) {
        Label2[ix(k)] = new QLabel(QString::fromUtf8(koepfe[k]), this);
        raster->addWidget(Label2[ix(k)], 0, k + 1);
    }
    for (int r = 0; r < 12; ++r) {
        lblNr[ix(r)] = new QLabel(QStringLiteral("K%1").arg(r + 1), this);
        txtM[ix(r)] = new QLineEdit(this);
        txtName[ix(r)] = new QLineEdit(this);
        txtFormel[ix(r)] = new QLineEdit(this);
        txtM[ix(r)]->setObjectName(QStringLiteral("txtM_%1").arg(r));
        txtName[ix(r)]->setObjectName(QStringLiteral("txtName_%1").arg(r));
        txtFormel[ix(r)]->setObjectName(QStringLiteral("txtFormel_%1").arg(r));
        txtName[ix(r)]->setMaxLength(shell::kNameLaenge);
        txtFormel[ix(r)]->setMaxLength(shell::kFormelLaenge);
        lblNr[ix(r)]->setBuddy(txtM[ix(r)]);
        raster->addWidget(lblNr[ix(r)], r + 1, 0);
        raster->addWidget(txtM[ix(r)], r + 1, 1);
        raster->addWidget(txtName[ix(r)], r + 1, 2);
        raster->addWidget(txtFormel[ix(r)], r + 1, 3);
        new shell::ZahlFeld(txtM[ix(r)], [this, r] { zeileWeiter(txtM, r); });
        for (QLineEdit* box : {txtName[ix(r)], txtFormel[ix(r)]}) box->installEventFilter(this);
    }
    raster->setColumnStretch(2, 2);
    raster->setColumnStretch(1, 1);
    raster->setColumnStretch(3, 1);
    Label3 = new QLabel(QStringLiteral("M bitte genau eingeben, sonst Probleme beim Stöchiometrie-Test"), this);
    lblHinweis = new QLabel(this);
    lblHinweis->setObjectName(QStringLiteral("lblHinweis"));
    lblHinweis->setWordWrap(true);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(QStringLiteral("Abbrechen <Esc>"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setShortcut(QKeySequence(Qt::Key_Escape));
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(cmdOK);
    knoepfe->addWidget(cmdCancel);
    auto* aussen = new QVBoxLayout(this);
    aussen->addWidget(Label1);
    aussen->addLayout(raster);
    aussen->addWidget(Label3);
    aussen->addWidget(lblHinweis);
    aussen->addStretch(1);
    aussen->addLayout(knoepfe);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

int frmMMInput::n() const {
    const auto& p = projekt();
    return std::clamp<int>(std::min<int>(p.AnzahlStoffe, static_cast<int>(p.Komponente.size()) - 1), 0,
                           shell::kMaxStoffe);
}

void frmMMInput::Form_Load() {
    auto& p = projekt();
    const int N = n();
    for (int r = 0; r < 12; ++r) {
        const bool sichtbar = r < N;
        for (QWidget* w : {static_cast<QWidget*>(lblNr[ix(r)]), static_cast<QWidget*>(txtM[ix(r)]),
                           static_cast<QWidget*>(txtName[ix(r)]), static_cast<QWidget*>(txtFormel[ix(r)])})
            w->setVisible(sichtbar);
        if (!sichtbar) continue;
        auto& k = p.Komponente[ix(r + 1)];
        txtM[ix(r)]->setText(QString::number(static_cast<double>(k.Molmasse), 'g', 7));
        // names typed before stay; an empty one is preset with "K" and the number
        const std::string vorgabe = "K" + std::to_string(r + 1);
        if (shell::RTrim(k.Name).empty()) k.Name = shell::FesterText(vorgabe, shell::kNameLaenge);
        if (shell::RTrim(k.Formel).empty()) k.Formel = shell::FesterText(vorgabe, shell::kFormelLaenge);
        txtName[ix(r)]->setText(QString::fromStdString(shell::RTrim(k.Name)));
        txtFormel[ix(r)]->setText(QString::fromStdString(shell::RTrim(k.Formel)));
    }
    lblHinweis->setText(QStringLiteral(
        "(Im Stoffdaten-Editor ist jederzeit eine nachträgliche Änderung dieser Eingabewerte möglich.)"));
    resize(width(), (250 * N + 2840) / 15);
}

void frmMMInput::cmdOK_Click() {
    auto& p = projekt();
    for (int r = 0; r < n(); ++r) {
        auto& k = p.Komponente[ix(r + 1)];
        k.Molmasse = MolmasseLesen(txtM[ix(r)]->text());
        k.Name = shell::FesterText(txtName[ix(r)]->text().toStdString(), shell::kNameLaenge);
        k.Formel = shell::FesterText(txtFormel[ix(r)]->text().toStdString(), shell::kFormelLaenge);
    }
    close();
}

void frmMMInput::cmdCancel_Click() { close(); }

bool frmMMInput::eventFilter(QObject* obj, QEvent* e) {
    auto* box = qobject_cast<QLineEdit*>(obj);
    if (!box) return QWidget::eventFilter(obj, e);
    if (e->type() == QEvent::FocusIn) {
        box->selectAll();
        return false;
    }
    if (e->type() != QEvent::KeyPress || shell::TastenCode(static_cast<QKeyEvent*>(e)) != 13) return false;
    for (const auto* spalte : {&txtName, &txtFormel})
        for (int r = 0; r < 12; ++r)
            if ((*spalte)[ix(r)] == box) zeileWeiter(*spalte, r);
    return true;
}

void frmMMInput::zeileWeiter(const std::array<QLineEdit*, 12>& spalte, int r) {
    spalte[ix((r + 1) % std::max(n(), 1))]->setFocus();
}

}  // namespace vestral::databank
