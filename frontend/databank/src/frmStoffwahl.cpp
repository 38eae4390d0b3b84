/*
 * Lets the user choose a mixture's components, in order, from the loaded substance bank or, for a
 * project without bank, from the substances typed for that project. The left list shows every
 * entry; a chosen entry's row shows only its number, and the right list holds the chosen entries
 * in component order, with index labels beside it that open the substance data view. Searching by
 * name or CAS in NameCombo, or by VDB number in Text1, marks an entry, and Return takes it over.
 * Form_Load must run before use: it fills the list and preselects the project's current
 * components. Gemisch OK writes the choice into the project's components, asking before data would
 * be discarded, then opens the stoichiometry window.
 */
#include "databank/frmStoffwahl.hpp"

#include "databank/BankDatei.hpp"
#include "databank/BankDialoge.hpp"
#include "databank/DatenVerfuegbarkeit.hpp"
#include "databank/KomponentenUebernahme.hpp"
#include "databank/Stoffsuche.hpp"
#include "databank/Stoffwahl.hpp"
#include "platform/UiServices.hpp"
#include "shell/Declare.hpp"
#include "shell/Sitzung.hpp"
#include "shell/Dienste.hpp"
#include "shell/Sitzung.hpp"
#include "shell/Fenster.hpp"
#include "shell/Routinen.hpp"
#include "shell/ZahlFeld.hpp"
#include "shell/mdiVestral.hpp"
#include "platform/QText.hpp"
#include "platform/Twips.hpp"
#include "platform/Fenstertasten.hpp"
#include "platform/Hilfetaste.hpp"

#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace vestral::databank {

namespace Banktypen = projekt::Banktypen;

namespace {

using platform::ui;

// Holds each row's 1-based entry number in both lists, so a row keeps its entry while its text
// changes.
constexpr int kEintragRolle = Qt::UserRole;
// Set only on rows of StoffListe, to tell whether the entry already sits in the selection.
constexpr int kGewaehltRolle = Qt::UserRole + 1;

using vestral::platform::q;

// A list row as shown: without the blanks that fill its name field, which would only widen the
// list and cut the row off with an ellipsis
QString zeile(const std::string& s) { return q(shell::RTrim(s)); }

// The parent widget owns the button; a tooltip is set only when tipp is non-empty.
QPushButton* knopf(const QString& text, const char* name, const QString& tipp, QWidget* eltern) {
    auto* b = new QPushButton(text, eltern);
    b->setObjectName(QString::fromUtf8(name));
    if (!tipp.isEmpty()) b->setToolTip(tipp);
    return b;
}

// Reports a message from the substance search through the UI reporter.
void symbolMelden(const Meldung& m) { UiMelder(ui())(m); }

}  // namespace

// Keeps references only, so project, runs, bank and services must outlive the form; the lists stay
// empty until Form_Load.
frmStoffwahl::frmStoffwahl(projekt::Projekt& projekt, stand::Laufstand& laeufe, const OffeneBank& bank,
                           shell::Dienste& dienste, QWidget* parent)
    : QWidget(parent), projekt_(projekt), laeufe_(laeufe), bank_(bank), dienste_(dienste) {
    setObjectName(QStringLiteral("frmStoffwahl"));
    aufbauen();
}

void frmStoffwahl::aufbauen() {
    const QFont fest = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    StoffListe = new QListWidget(this);
    StoffListe->setObjectName(QStringLiteral("StoffListe"));
    StoffListe->setFont(fest);
    // the header's blanks line up with the list columns in the proportional font
    Label6 = new QLabel(QStringLiteral(" lfd. #     Formel                    Stoffname"), this);
    Label6->setBuddy(StoffListe);
    Label7 = new QLabel(QStringLiteral("geladene Datenbank:"), this);
    txtDatenbank = new QLineEdit(this);
    txtDatenbank->setObjectName(QStringLiteral("txtDatenbank"));
    txtDatenbank->setReadOnly(true);
    Label7->setBuddy(txtDatenbank);

    lstSelected = new QListWidget(this);
    lstSelected->setObjectName(QStringLiteral("lstSelected"));
    lstSelected->setFont(fest);
    lstSelected->setUniformItemSizes(true);
    Label1 = new QLabel(QStringLiteral("Gemisch-Komponenten"), this);
    Label1->setBuddy(lstSelected);

    fraNr = new QFrame(this);
    fraNr->setObjectName(QStringLiteral("fraNr"));
    auto* indexSpalte = new QVBoxLayout(fraNr);
    // The top margin equal to the list's frame width puts label (1) level with the first row of
    // lstSelected.
    indexSpalte->setContentsMargins(0, lstSelected->frameWidth(), 0, 0);
    indexSpalte->setSpacing(0);
    // setFixedHeight makes this the labels' minimum height too, which cmdRightOne_Click gives each
    // selection row; a font height of 14 px gives 16 px rows, so label r stays beside row r.
    const int zeile = QFontMetrics(fest).height() + 2;
    for (int r = 0; r < 12; ++r) {
        auto* l = new QLabel(QStringLiteral("(%1)").arg(r + 1), fraNr);
        l->setObjectName(QStringLiteral("Label3_%1").arg(r));
        l->setToolTip(QStringLiteral(" Klick => Reinstoff-Datenbank "));
        l->setFixedHeight(zeile);
        l->setCursor(Qt::PointingHandCursor);
        // A click reaches Label3_Click through eventFilter; the labels stay hidden until entries
        // are chosen.
        l->installEventFilter(this);
        l->setVisible(false);
        Label3[static_cast<std::size_t>(r)] = l;
        indexSpalte->addWidget(l);
    }
    indexSpalte->addStretch(1);
    Label2 = new QLabel(QStringLiteral("Index"), this);
    Label5 = new QLabel(QStringLiteral(" Klick auf Index-Nr. = Stoffdaten sichten (hier nicht editierbar)"), this);
    Label5->setToolTip(QStringLiteral(" Editieren über Menü Daten/Datenbank-Editor möglich "));
    Label5->setWordWrap(true);

    cmdRightOne = knopf(QStringLiteral(">"), "cmdRightOne", QStringLiteral(" markierten Stoff übernehmen "), this);
    cmdLeftOne = knopf(QStringLiteral("<"), "cmdLeftOne", QStringLiteral(" markierten Stoff aus Auswahlliste entfernen "), this);
    cmdLeftAll = knopf(QStringLiteral("<<<"), "cmdLeftAll", QStringLiteral(" alle Stoffe aus Auswahlliste entfernen "), this);
    cmdUp = knopf(QStringLiteral("⇑"), "cmdUp", QStringLiteral(" Indizierung ändern "), this);
    cmdDown = knopf(QStringLiteral("⇓"), "cmdDown", QStringLiteral(" Indizierung ändern "), this);

    fraUnten = new QFrame(this);
    fraUnten->setObjectName(QStringLiteral("fraUnten"));
    Bez3 = new QLabel(QStringLiteral("Stoffname/CAS-RN:"), fraUnten);
    NameCombo = new QComboBox(fraUnten);
    NameCombo->setObjectName(QStringLiteral("NameCombo"));
    NameCombo->setEditable(true);
    NameCombo->setInsertPolicy(QComboBox::NoInsert);
    // the earlier entries are a list to choose from; Return acts on the text as typed
    NameCombo->setCompleter(nullptr);
    NameCombo->setFont(fest);
    // keys reach the combo box (its line edit has the box as focus proxy)
    NameCombo->installEventFilter(this);
    Bez3->setBuddy(NameCombo);
    Bez2 = new QLabel(QStringLiteral("VDB-Syst-Nr:"), fraUnten);
    Text1 = new QLineEdit(fraUnten);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setFont(fest);
    Text1->setMaximumWidth(90);
    // Through the filter, Return in Text1 takes the marked entry over, and focus selects its text.
    Text1->installEventFilter(this);
    Bez2->setBuddy(Text1);
    Label4 = new QLabel(fraUnten);
    Label4->setObjectName(QStringLiteral("Label4"));
    tex4 = new QLineEdit(fraUnten);
    tex4->setObjectName(QStringLiteral("tex4"));
    tex4->setReadOnly(true);
    Text2 = new QLineEdit(fraUnten);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setReadOnly(true);
    cmdBack = knopf(QString(), "cmdBack", QStringLiteral(" bei einem neuen Projekt immer Typ *.Z07 "), fraUnten);
    Hilfe = knopf(QStringLiteral("&Hilfe"), "Hilfe", QStringLiteral(" Hilfe zu \"Stoffwahl\" "), fraUnten);
    cmdStoffwahlEsc = knopf(QStringLiteral("&Abbrechen <Esc>"), "cmdStoffwahlEsc", QString(), fraUnten);
    platform::EscapeKnopf(cmdStoffwahlEsc);
    cmdGemischOK = knopf(QString(), "cmdGemischOK", QStringLiteral(" Gemisch OK "), fraUnten);

    auto* unten = new QGridLayout(fraUnten);
    unten->addWidget(Bez3, 0, 0);
    unten->addWidget(NameCombo, 0, 1);
    unten->addWidget(Bez2, 0, 2);
    unten->addWidget(Text1, 0, 3);
    unten->addWidget(Label4, 1, 0, 1, 4);
    unten->addWidget(tex4, 2, 0, 1, 4);
    unten->addWidget(Text2, 3, 0, 1, 4);
    unten->addWidget(cmdBack, 0, 5, 2, 1);
    unten->addWidget(Hilfe, 2, 5, 2, 1);
    unten->addWidget(cmdGemischOK, 0, 6, 2, 1);
    unten->addWidget(cmdStoffwahlEsc, 2, 6, 2, 1);
    unten->setColumnStretch(1, 1);
    unten->setColumnMinimumWidth(4, 20);

    auto* links = new QVBoxLayout;
    auto* bankKopf = new QHBoxLayout;
    bankKopf->addWidget(Label7);
    bankKopf->addWidget(txtDatenbank, 1);
    links->addLayout(bankKopf);
    links->addWidget(Label6);
    links->addWidget(StoffListe, 1);
    auto* mitte = new QVBoxLayout;
    mitte->addStretch(1);
    mitte->addWidget(cmdRightOne);
    mitte->addWidget(cmdLeftOne);
    mitte->addWidget(cmdLeftAll);
    mitte->addStretch(1);
    auto* gewaehlt = new QGridLayout;
    gewaehlt->addWidget(Label2, 0, 0);
    gewaehlt->addWidget(Label1, 0, 1);
    gewaehlt->addWidget(fraNr, 1, 0);
    gewaehlt->addWidget(lstSelected, 1, 1);
    gewaehlt->addWidget(Label5, 2, 0, 1, 2);
    gewaehlt->setRowStretch(1, 1);
    gewaehlt->setColumnStretch(1, 1);
    auto* pfeile = new QVBoxLayout;
    pfeile->addStretch(1);
    pfeile->addWidget(cmdUp);
    pfeile->addWidget(cmdDown);
    pfeile->addStretch(1);
    auto* oben = new QHBoxLayout;
    oben->addLayout(links, 1);
    oben->addLayout(mitte);
    oben->addLayout(gewaehlt, 1);
    oben->addLayout(pfeile);
    auto* aussen = new QVBoxLayout(this);
    aussen->addLayout(oben, 1);
    aussen->addWidget(fraUnten);

    // Every change of the marked row refreshes the name, number and CAS fields below.
    connect(StoffListe, &QListWidget::currentRowChanged, this, [this] { StoffListe_Click(); });
    // a row selected without the mouse (assistive technology) becomes the current row, which
    // the buttons act on
    for (QListWidget* liste : {StoffListe, lstSelected})
        connect(liste, &QListWidget::itemSelectionChanged, this, [liste] {
            const QList<QListWidgetItem*> markiert = liste->selectedItems();
            if (markiert.size() == 1 && markiert.front() != liste->currentItem()) liste->setCurrentItem(markiert.front());
        });
    connect(StoffListe, &QListWidget::itemDoubleClicked, this, [this] { cmdRightOne_Click(); });
    connect(lstSelected, &QListWidget::itemDoubleClicked, this, [this] { cmdLeftOne_Click(); });
    connect(Text1, &QLineEdit::textChanged, this, [this] { Text1_Change(); });
    // The filter turns Return in the bank list into a takeover of the marked row.
    StoffListe->installEventFilter(this);
    connect(cmdRightOne, &QPushButton::clicked, this, [this] { cmdRightOne_Click(); });
    connect(cmdLeftOne, &QPushButton::clicked, this, [this] { cmdLeftOne_Click(); });
    connect(cmdLeftAll, &QPushButton::clicked, this, [this] { cmdLeftAll_Click(); });
    connect(cmdUp, &QPushButton::clicked, this, [this] { cmdUp_Click(); });
    connect(cmdDown, &QPushButton::clicked, this, [this] { cmdDown_Click(); });
    connect(cmdGemischOK, &QPushButton::clicked, this, [this] { cmdGemischOK_Click(); });
    connect(cmdBack, &QPushButton::clicked, this, [this] { cmdBack_Click(); });
    connect(cmdStoffwahlEsc, &QPushButton::clicked, this, [this] { cmdStoffwahlEsc_Click(); });
    connect(Hilfe, &QPushButton::clicked, this, [this] { Hilfe_Click(); });
    platform::HilfeTaste(this, 33030);
}

// A null item gives 0, which the callers treat as no entry marked.
int frmStoffwahl::eintragVon(const QListWidgetItem* item) const {
    return item ? item->data(kEintragRolle).toInt() : 0;
}

int frmStoffwahl::markierterEintrag() const { return eintragVon(StoffListe->currentItem()); }

// Entry k sits in row k-1 because Form_Load adds one row per entry in order; numbers outside the
// list are ignored.
void frmStoffwahl::zeileMarkieren(int eintrag) {
    if (eintrag >= 1 && eintrag <= StoffListe->count()) StoffListe->setCurrentRow(eintrag - 1);
}

// A chosen entry's row shows only its number, e.g. entry 5 shows "5"; unchoosing restores the bank
// line.
void frmStoffwahl::bankZeileSetzen(int eintrag, bool gewaehlt) {
    QListWidgetItem* item = StoffListe->item(eintrag - 1);
    if (!item) return;
    item->setText(gewaehlt ? QString::number(eintrag) : zeile(BankListenZeile(liste(), eintrag)));
    item->setData(kGewaehltRolle, gewaehlt);
}

void frmStoffwahl::Form_Load() {
    auto& p = projekt_;
    // a project without bank chooses among the substances typed for it
    ohneBank_ = p.status.OhneDatenbank;
    if (ohneBank_) eigeneListe_ = EigeneStoffliste(p.komponenten);
    const projekt::Bankliste& l = liste();
    const int art = l.BankTyp;
    resize(platform::px(art == Banktypen::Z07 ? 17000 : 15000), platform::px(8000));
    anzahlGewaehlt_ = 0;
    StoffListe->clear();
    for (QLabel* l3 : Label3) l3->setVisible(false);
    cmdGemischOK->setText(QStringLiteral("weiter >\nzur Stöchiometrie"));
    cmdBack->setText(QStringLiteral("< zurück\nDatenbank laden"));
    cmdBack->setEnabled(!ohneBank_);
    setWindowTitle(QStringLiteral("Wahl der Gemischkomponenten (aus %1 Stoffen)").arg(l.BankAnzahl));
    std::string bank = art == Banktypen::Z06 ? l.BankDateiZ06 : l.BankDateiZ07;
    txtDatenbank->setText(ohneBank_ ? QStringLiteral("keine (eigene Stoffe des Projekts)") : q(shell::DateiNameAusPfad(bank)));
    // Signals stay off while rows are added, so the detail fields are not refreshed once per row;
    // the first row is then marked and shown explicitly.
    StoffListe->blockSignals(true);
    for (int i = 1; i <= l.BankAnzahl; ++i) {
        auto* item = new QListWidgetItem(zeile(BankListenZeile(l, i)), StoffListe);
        item->setData(kEintragRolle, i);
        item->setData(kGewaehltRolle, false);
    }
    StoffListe->blockSignals(false);
    Label4->setText(QStringLiteral("Eingabe mit <Enter> bestätigen, nochmaliges <Enter> = Übernahme in Gemisch-Liste"));
    if (l.BankAnzahl >= 1) {
        StoffListe->setCurrentRow(0);
        StoffListe_Click();
    }
    // Each project entry is marked and taken over in turn, so the selection repeats the project's
    // component order; without bank every own substance starts chosen. The list is also compared
    // against the new choice in cmdGemischOK_Click.
    projektEintraege_ = ProjektEintraege(p.komponenten, l);
    if (ohneBank_) {
        projektEintraege_.clear();
        for (int i = 1; i <= l.BankAnzahl; ++i) projektEintraege_.push_back(i);
    }
    for (int k : projektEintraege_) {
        zeileMarkieren(k);
        cmdRightOne_Click();
    }
    NameCombo->setFocus();
}

// stoffwahlIndex_ follows the marked entry and is 0 when none is marked, in which case the fields
// keep their text. CAS and structure come from the open bank record of the bank's type; a missing
// record leaves only the prefix.
void frmStoffwahl::StoffListe_Click() {
    auto& p = projekt_;
    const int k = markierterEintrag();
    stoffwahlIndex_ = k;
    if (k == 0) return;
    NameCombo->setEditText(q(EintragName(liste(), k)));
    // BankNr is indexed by the 1-based entry number.
    Text1->setText(QString::number(liste().BankNr.at(static_cast<std::size_t>(k))));
    const OffeneBank& bank = bank_;
    if (ohneBank_) {
        tex4->setText(QStringLiteral("CAS-RN:   ") + q(shell::RTrim(liste().BankCAS.at(static_cast<std::size_t>(k)))));
        Text2->clear();
    } else if (p.bankliste.BankTyp == Banktypen::Z07) {
        const auto satz = bank.EintragZ07(k);
        tex4->setText(QStringLiteral("CAS-RN:   ") + (satz ? q(BankFeldText(satz->CAS_NR, 12)) : QString()));
        Text2->setText(QStringLiteral("Struktur: ") + (satz ? q(BankText(satz->NAME_2)) : QString()));
    } else {
        const auto satz = bank.EintragZ06(k);
        tex4->setText(QStringLiteral(" CAS-RN: ") + (satz ? q(BankText(satz->CAS_NR)) : QString()));
        Text2->clear();
    }
}

// text1Tiefe_ drops nested calls: clearing the box or marking a row can set Text1 again and emit
// textChanged while this call runs.
void frmStoffwahl::Text1_Change() {
    if (text1Tiefe_ > 0) return;
    ++text1Tiefe_;
    const QString text = Text1->text();
    // Only texts of one to four characters are looked up; an empty or longer text changes nothing.
    if (!text.isEmpty() && text.size() <= 4) {
        // a text that is not one number is refused as a number of 0 or below is
        const int n = shell::GetippteZahl(text).value_or(0);
        if (n <= 0) {
            ui().piep();
            Text1->clear();
        } else if (const int k = IndexVonBankNr(liste(), n); k > 0) {
            stoffwahlIndex_ = k;
            NameCombo->setEditText(q(EintragName(liste(), k)));
            zeileMarkieren(k);
        } else {
            stoffwahlIndex_ = markierterEintrag();
        }
    }
    --text1Tiefe_;
}

// After a failed search, the number and name boxes show the marked row again.
void frmStoffwahl::zuruecksetzen() {
    const int j = StoffListe->currentRow();
    Text1->setText(QString::number(j + 1));
    NameCombo->setEditText(q(EintragName(liste(), j + 1)));
    stoffwahlIndex_ = j - 1;
}

// Only key code 13 with a non-empty box acts. A first press searches from stoffwahlIndex_ and
// marks the hit; a press that finds the entry already marked, or whose text equals that entry's
// name, takes it over.
void frmStoffwahl::NameCombo_KeyPress(int taste) {
    auto& p = projekt_;
    const int vorher = stoffwahlIndex_;
    QString text = NameCombo->currentText();
    if (text.isEmpty() || taste != 13) return;
    // the name the box shows for the marked entry confirms that entry
    if (vorher > 0 && text.trimmed() == q(EintragName(liste(), vorher))) {
        cmdRightOne_Click();
        return;
    }
    const SuchErgebnis e = StoffSuchen(liste(), p.umgebung, text.toStdString(), stoffwahlIndex_, SynonymDateiPfad());
    if (e.mitMeldung) symbolMelden(e.meldung);
    if (e.art == SuchErgebnis::Art::Erfolglos) {
        zuruecksetzen();
    } else {
        stoffwahlIndex_ = e.Eintrag;
        if (e.art == SuchErgebnis::Art::Synonym) {
            // A synonym hit also moves the list and the detail fields to the entry found.
            Text1->setText(QString::number(liste().BankNr.at(static_cast<std::size_t>(e.Eintrag))));
            zeileMarkieren(e.Eintrag);
            StoffListe_Click();
        }
    }
    // the same entry found again confirms it; a failed search never takes a substance over
    if (e.Gefunden && stoffwahlIndex_ == vorher) {
        cmdRightOne_Click();
        return;
    }
    // Only the part before the first ';' goes into the history, e.g. "Methan;Sumpfgas" gives
    // "Methan".
    text = text.section(QLatin1Char(';'), 0, 0);
    NameCombo->addItem(text);
    // Keeps at most eight remembered texts: when a ninth is added, the oldest is dropped.
    if (NameCombo->count() - 1 > 7) NameCombo->removeItem(0);
    if (e.Gefunden) zeileMarkieren(stoffwahlIndex_);
    // the box names what was found, as a click on the list's entry does
    NameCombo->setEditText(e.Gefunden ? q(EintragName(liste(), stoffwahlIndex_)) : text);
    NameCombo->setFocus();
    NameCombo->lineEdit()->selectAll();
}

void frmStoffwahl::indexZeigen() {
    // Labels 1 to anzahlGewaehlt_ show; only twelve labels exist, so further rows have none.
    for (int r = 0; r < 12; ++r) Label3[static_cast<std::size_t>(r)]->setVisible(r < anzahlGewaehlt_);
}

// anzahlGewaehlt_ counts the rows of lstSelected; an entry already chosen or a full selection is
// refused with a message and changes nothing.
void frmStoffwahl::cmdRightOne_Click() {
    if (StoffListe->count() == 0) return;
    QListWidgetItem* item = StoffListe->currentItem();
    if (!item) return;
    if (item->data(kGewaehltRolle).toBool()) {
        ui().meldung(QStringLiteral("Hinweis"), QStringLiteral("Dieser Stoff wurde schon gewählt"),
                     platform::Symbol::Ausruf);
        return;
    }
    if (anzahlGewaehlt_ >= projekt::kMaxStoffe) {
        ui().meldung(QStringLiteral("Ausführung nicht möglich"),
                     QStringLiteral(" maximal %1 Komponenten möglich!").arg(projekt::kMaxStoffe),
                     platform::Symbol::Fehler);
        return;
    }
    ++anzahlGewaehlt_;
    indexZeigen();
    const int k = eintragVon(item);
    auto* neu = new QListWidgetItem(zeile(GewaehltZeile(liste(), k)), lstSelected);
    neu->setData(kEintragRolle, k);
    // setFixedHeight set minimum and maximum height alike, so each row matches its label's height.
    neu->setSizeHint(QSize(0, Label3[0]->minimumHeight()));  // rows beside their index labels
    bankZeileSetzen(k, true);
    lstSelected->setCurrentItem(neu);
}

// The removed entry is marked and shown in the bank list; the row at the same position, or the new
// last row, becomes current.
void frmStoffwahl::cmdLeftOne_Click() {
    if (lstSelected->count() == 0) return;
    const int i = lstSelected->currentRow();
    if (i < 0) return;
    const int k = eintragVon(lstSelected->item(i));
    bankZeileSetzen(k, false);
    // takeItem hands the item over, so it is deleted here.
    delete lstSelected->takeItem(i);
    zeileMarkieren(k);
    StoffListe_Click();
    if (lstSelected->count() > 0) lstSelected->setCurrentRow(std::min(i, lstSelected->count() - 1));
    --anzahlGewaehlt_;
    indexZeigen();
}

// Every bank row is restored and the last one marked; on an empty selection zuletzt stays 0 and no
// row is marked.
void frmStoffwahl::cmdLeftAll_Click() {
    int zuletzt = 0;
    for (int i = 0; i < lstSelected->count(); ++i) {
        zuletzt = eintragVon(lstSelected->item(i));
        bankZeileSetzen(zuletzt, false);
    }
    lstSelected->clear();
    if (zuletzt > 0) zeileMarkieren(zuletzt);
    anzahlGewaehlt_ = 0;
    indexZeigen();
}

// The order in lstSelected is the component order, so moving a row renumbers the components; the
// index labels stay in place.
void frmStoffwahl::cmdUp_Click() {
    const int i = lstSelected->currentRow();
    if (i <= 0) return;
    lstSelected->insertItem(i - 1, lstSelected->takeItem(i));
    lstSelected->setCurrentRow(i - 1);
}

void frmStoffwahl::cmdDown_Click() {
    const int i = lstSelected->currentRow();
    if (i < 0 || i >= lstSelected->count() - 1) return;
    lstSelected->insertItem(i + 1, lstSelected->takeItem(i));
    lstSelected->setCurrentRow(i + 1);
}

// Entry numbers in the order shown, which becomes component order 1 to n.
std::vector<int> frmStoffwahl::gewaehlteEintraege() const {
    std::vector<int> e;
    for (int i = 0; i < lstSelected->count(); ++i) e.push_back(eintragVon(lstSelected->item(i)));
    return e;
}

// index is the 0-based label number; labels beyond the selection are ignored. The entry goes into
// slot 0, outside the chosen components, which StoffdatenZeigen then shows.
void frmStoffwahl::Label3_Click(int index) {
    auto& p = projekt_;
    if (index < 0 || index >= lstSelected->count()) return;
    const int k = eintragVon(lstSelected->item(index));
    // The component arrays are sized for no components when they have not been sized yet, so slot
    // 0 exists.
    if (!p.komponenten.Stoffe.dimensioniert()) projekt::KomponentenFelderDimensionieren(p.komponenten, p.modelle, 0);
    if (ohneBank_) {
        if (p.komponenten.Stoffe.hat(k)) p.komponenten.Stoffe.vorschau() = p.komponenten.Stoffe.at(k);
    } else if (p.bankliste.BankTyp == Banktypen::Z06)
        Z06SatzUebernehmen(p.komponenten, p.umgebung, bank_, 0, k, UiMelder(ui()));
    else
        Z07SatzUebernehmen(p.komponenten, p.umgebung, bank_, 0, k, UiMelder(ui()));
    shell::FensterEntladen(dienste_.fenster.frmBankEdit);
    shell::StoffdatenZeigen(dienste_.fenster, 0);
}

void frmStoffwahl::cmdGemischOK_Click() {
    auto& p = projekt_;
    const std::vector<int> eintraege = gewaehlteEintraege();
    // Fewer than two components are refused.
    if (eintraege.size() < 2) {
        ui().meldung(QStringLiteral("Ausführung nicht möglich"),
                     QStringLiteral("Erst alle Reaktions-Komponenten wählen!\r\n(vgl. <Hilfe>)"),
                     platform::Symbol::Fehler);
        return;
    }
    if (ohneBank_) {
        if (eigeneStoffeUebernehmen(eintraege)) weiterZurStoechiometrie();
        return;
    }
    // The project's data of its substances (start amounts, parameters, edited values) stay when
    // the choice is the same; a changed choice discards them only after the question.
    const bool unveraendert = !projektEintraege_.empty() && eintraege == projektEintraege_;
    if (!projektEintraege_.empty() && !unveraendert &&
        !ui().frage(QStringLiteral("Stoffwahl"),
                    QStringLiteral("Die Gemisch-Komponenten wurden geändert.\r\nDie Daten der bisherigen Stoffe "
                                   "(Anfangsmengen, binäre Parameter, geänderte Stoffdaten) werden dabei "
                                   "verworfen.\r\n\r\nFortfahren?")))
        return;
    if (!unveraendert) {
        // For entries {5, 2} this sizes two components, gives component 1 bank record 5 and
        // component 2 record 2, then loads their data from the open bank.
        p.komponenten.AnzahlStoffe = static_cast<std::int16_t>(eintraege.size());
        p.modelle.UnifacOK = true;
        projekt::KomponentenFelderDimensionieren(p.komponenten, p.modelle, p.komponenten.AnzahlStoffe);
        stand::StoffErgebnisseDimensionieren(laeufe_, p.komponenten.AnzahlStoffe);
        for (std::size_t i = 0; i < eintraege.size(); ++i) p.komponenten.Stoffe.at(i + 1).BankSatzNr = static_cast<std::int16_t>(eintraege[i]);
        KomponentenUebernehmen(p.komponenten, p.umgebung, p.bankliste, bank_, UiMelder(ui()));
    }
    weiterZurStoechiometrie();
}

// A project without bank keeps what was typed for each substance chosen; each needs its name
// and molar mass, as in the new-project dialog.
bool frmStoffwahl::eigeneStoffeUebernehmen(const std::vector<int>& eintraege) {
    auto& p = projekt_;
    // The first own substance that lacks its name or molar mass is reported, and nothing is taken
    // over.
    if (const EigenerMangel m = EigeneStoffePruefen(p.komponenten, eintraege); m.eintrag > 0) {
        ui().meldung(QStringLiteral("Ausführung nicht möglich"),
                     q(projekt::EigenerStoffErgaenzenText(p.komponenten, m.eintrag, m.mangel, p.umgebung.Zeilenumbruch)),
                     platform::Symbol::Fehler);
        return false;
    }
    // The same entries in the same order keep the project as it is.
    if (eintraege == projektEintraege_) return true;
    // Only a shorter choice, which removes substances with their data, is asked about; an equal or
    // longer one proceeds without asking.
    const bool weniger = eintraege.size() < projektEintraege_.size();
    if (weniger && !ui().frage(QStringLiteral("Stoffwahl"),
                               QStringLiteral("Die Gemisch-Komponenten wurden geändert.\r\nDie nicht mehr gewählten Stoffe "
                                              "werden mit ihren Daten aus dem Projekt entfernt.\r\n\r\nFortfahren?")))
        return false;
    EigeneStoffeUebernehmen(p.komponenten, p.modelle, eintraege);
    stand::StoffErgebnisseDimensionieren(laeufe_, p.komponenten.AnzahlStoffe);
    return true;
}

void frmStoffwahl::weiterZurStoechiometrie() {
    auto& p = projekt_;
    // a project without bank has no bank data to report on
    if (!ohneBank_) DatenVerfuegbarkeitPruefen(p.komponenten, p.modelle, p.verfuegbar);
    close();
    if (auto* h = dienste_.haupt) {
        h->schalten(shell::Arbeitsschritt::Optionen, true);
        h->schalten(shell::Arbeitsschritt::Edit, true);
        // The data-situation step is enabled only for a project with bank.
        h->schalten(shell::Arbeitsschritt::Datensituation, !ohneBank_);
    }
    shell::StoffnamenAnzeigen(dienste_.haupt);
    shell::FensterZeigen(dienste_.fenster.frmStoechioMatrix);
}

void frmStoffwahl::cmdBack_Click() {
    auto& p = projekt_;
    // BankGeladen is cleared before the bank dialog, so afterwards it tells whether that dialog
    // loaded a bank.
    const bool warGeladen = p.status.BankGeladen;
    const std::int16_t art = p.bankliste.BankTyp;
    p.status.BankGeladen = false;
    close();
    if (auto* haupt = dienste_.mdi) haupt->mnuOpenBank_Click(0);
    // a cancelled bank dialog leaves the open bank, of its kind, in use
    if (!p.status.BankGeladen) {
        p.status.BankGeladen = warGeladen;
        p.bankliste.BankTyp = art;
    }
    // The component count is reset either way; the form reopens only when the bank in use has
    // entries.
    p.komponenten.AnzahlStoffe = 0;
    if (p.bankliste.BankAnzahl > 0) shell::FensterZeigen(dienste_.fenster.frmStoffwahl);
}

void frmStoffwahl::cmdStoffwahlEsc_Click() { close(); }

void frmStoffwahl::Hilfe_Click() { ui().hilfe(33030); }

// Releases on an index label open its data; focus in a line edit or the name box selects its text;
// key code 13 on the name box searches, on the bank list or Text1 takes the marked entry over.
// Other keys pass on.
bool frmStoffwahl::eventFilter(QObject* obj, QEvent* e) {
    if (e->type() == QEvent::MouseButtonRelease) {
        for (int r = 0; r < 12; ++r)
            if (obj == Label3[static_cast<std::size_t>(r)]) {
                Label3_Click(r);
                return true;
            }
    }
    if (e->type() == QEvent::FocusIn) {
        if (auto* box = qobject_cast<QLineEdit*>(obj)) box->selectAll();
        if (obj == NameCombo) NameCombo->lineEdit()->selectAll();
        return false;
    }
    if (e->type() != QEvent::KeyPress) return QWidget::eventFilter(obj, e);
    const int taste = shell::TastenCode(static_cast<QKeyEvent*>(e));
    if (taste != 13) return false;
    if (obj == NameCombo) {
        NameCombo_KeyPress(13);
        return true;
    }
    if (obj == StoffListe || obj == Text1) {
        cmdRightOne_Click();
        return true;
    }
    return false;
}

}  // namespace vestral::databank
