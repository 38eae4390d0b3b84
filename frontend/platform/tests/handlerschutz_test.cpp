#include "platform/QtTestKlassen.hpp"
#include "platform/Handlerschutz.hpp"
#include "platform/Sanduhr.hpp"
#include "platform/ScriptedUi.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

#include <stdexcept>

using namespace vestral::platform;

namespace {

// The state the guard saves in these tests, and how often it was saved.
struct Zustand {
    int wert = 0;
    int gesichert = 0;
};
Zustand g_zustand;

void sicherungAnmelden() {
    zustandSicherungSetzen([] {
        ++g_zustand.gesichert;
        const int vorher = g_zustand.wert;
        return std::function<void()>([vorher] { g_zustand.wert = vorher; });
    });
}

// A window whose connect() guards its handlers, as the program's windows do.
class Fenster : public QWidget {
    Q_OBJECT
    VESTRAL_GESCHUETZTE_HANDLER
public:
    QPushButton* los = new QPushButton(QStringLiteral("&Übernehmen"), this);
    QCheckBox* marke = new QCheckBox(QStringLiteral("Marke"), this);
    QComboBox* liste = new QComboBox(this);
    QPushButton* dialog = new QPushButton(QStringLiteral("Dialog"), this);
    QLabel* mengeText = new QLabel(QStringLiteral("&Menge:"), this);
    QLineEdit* menge = new QLineEdit(this);
    bool losScheitert = true;
    bool markeScheitert = false;
    int gewaehlt = -1;
    int markeAufrufe = 0;

    Fenster() {
        setWindowTitle(QStringLiteral("Prüffenster"));
        auto* l = new QVBoxLayout(this);
        for (QWidget* w : {static_cast<QWidget*>(los), static_cast<QWidget*>(marke), static_cast<QWidget*>(liste),
                           static_cast<QWidget*>(dialog), static_cast<QWidget*>(mengeText),
                           static_cast<QWidget*>(menge)})
            l->addWidget(w);
        mengeText->setBuddy(menge);
        connect(menge, &QLineEdit::textEdited, this, [](const QString& t) {
            if (t == QStringLiteral("x")) throw std::invalid_argument("Keine Zahl.");
        });
        liste->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        connect(los, &QPushButton::clicked, this, [this] {
            g_zustand.wert += 10;
            marke->setChecked(!marke->isChecked());  // a handler inside this one
            g_zustand.wert += 100;
            if (losScheitert) throw std::runtime_error("Die Stoffmenge ist negativ.");
        });
        connect(marke, &QCheckBox::toggled, this, &Fenster::markeGeaendert);
        connect(liste, &QComboBox::currentIndexChanged, this, [this](int i) {
            gewaehlt = i;
            if (i == 2) throw 42;
        });
        // a modal step: its own event loop, in which another button is pressed
        connect(dialog, &QPushButton::clicked, this, [this] {
            g_zustand.wert = 1;
            QEventLoop schleife;
            QTimer::singleShot(0, &schleife, [this, &schleife] {
                los->click();
                schleife.quit();
            });
            schleife.exec();
        });
    }

    void markeGeaendert(bool an) {
        ++markeAufrufe;
        g_zustand.wert += an ? 1 : -1;
        if (markeScheitert) throw std::invalid_argument("Marke nicht erlaubt.");
    }

protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() != Qt::Key_F5) return QWidget::keyPressEvent(e);
        g_zustand.wert = 7;
        throw std::runtime_error("Taste nicht belegt.");
    }
};

}  // namespace

class HandlerschutzTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        g_zustand = {};
        sicherungAnmelden();
        ui.leeren();
    }
    void cleanup() { zustandSicherungSetzen({}); }

    void fehlschlagMeldetUndSetztZurueck() {
        Fenster f;
        f.show();
        g_zustand = {5, 0};
        QTest::mouseClick(f.los, Qt::LeftButton);
        // press and release saved once each; the box's handler inside the click saved nothing
        QCOMPARE(g_zustand.gesichert, 2);
        QCOMPARE(f.markeAufrufe, 1);
        QCOMPARE(g_zustand.wert, 5);
        QCOMPARE(ui.meldungen().size(), std::size_t(1));
        const auto m = ui.meldungen()[0];
        QCOMPARE(m.titel, QStringLiteral("Ausführung nicht möglich"));
        QCOMPARE(m.symbol, Symbol::Fehler);
        QCOMPARE(m.text,
                 QStringLiteral("\u201EÜbernehmen\u201C konnte nicht ausgeführt werden:\r\nDie Stoffmenge ist negativ."));
        // the window stays usable: the next click runs and keeps its change
        f.losScheitert = false;
        QTest::mouseClick(f.los, Qt::LeftButton);
        QCOMPARE(g_zustand.wert, 5 + 10 - 1 + 100);
        QCOMPARE(ui.meldungen().size(), std::size_t(1));
    }

    void innererFehlschlagSetztDenAeusserenZurueck() {
        Fenster f;
        f.losScheitert = false;
        f.markeScheitert = true;
        g_zustand.wert = 3;
        f.los->click();
        // the outer handler went on, but the whole click is undone, with one message naming the box
        QCOMPARE(g_zustand.wert, 3);
        QCOMPARE(g_zustand.gesichert, 1);
        QCOMPARE(ui.meldungen().size(), std::size_t(1));
        QCOMPARE(ui.meldungen()[0].text,
                 QStringLiteral("\u201EMarke\u201C konnte nicht ausgeführt werden:\r\nMarke nicht erlaubt."));
        // both fail: the action is reported once, by the first failure
        f.losScheitert = true;
        f.los->click();
        QCOMPARE(g_zustand.wert, 3);
        QCOMPARE(ui.meldungen().size(), std::size_t(2));
        QVERIFY(ui.meldungen()[1].text.startsWith(QStringLiteral("\u201EMarke\u201C")));
        // the box alone: its own handler is the outer one
        f.marke->setChecked(!f.marke->isChecked());
        QCOMPARE(g_zustand.gesichert, 3);
        QCOMPARE(g_zustand.wert, 3);
    }

    void argumenteUndFremdeAusnahmen() {
        Fenster f;
        f.liste->setCurrentIndex(1);
        QCOMPARE(f.gewaehlt, 1);
        QVERIFY(ui.meldungen().empty());
        f.liste->setCurrentIndex(2);
        QCOMPARE(f.gewaehlt, 2);
        QCOMPARE(ui.meldungen().size(), std::size_t(1));
        QCOMPARE(ui.meldungen()[0].text,
                 QStringLiteral("\u201EPrüffenster\u201C konnte nicht ausgeführt werden:\r\nUnbekannter Fehler."));
        // a box is named by its label
        QTest::keyClicks(f.menge, QStringLiteral("x"));
        QCOMPARE(ui.meldungen().size(), std::size_t(2));
        QCOMPARE(ui.meldungen()[1].text,
                 QStringLiteral("\u201EMenge\u201C konnte nicht ausgeführt werden:\r\nKeine Zahl."));
    }

    void eigeneSchleifeSichertNeu() {
        Fenster f;
        f.dialog->click();
        // the button pressed inside the modal loop is a new action: saved anew and undone alone
        QCOMPARE(g_zustand.gesichert, 2);
        QCOMPARE(g_zustand.wert, 1);
        QCOMPARE(ui.meldungen().size(), std::size_t(1));
    }

    void einmaligeVerbindungBleibtEinmalig() {
        Fenster f;
        int aufrufe = 0;
        struct Ziel : QObject {
            int* n;
            void zaehlen() { ++*n; }
        } ziel;
        ziel.n = &aufrufe;
        for (int k = 0; k < 3; ++k)
            verbinde(f.los, &QPushButton::pressed, &ziel, &Ziel::zaehlen, Qt::UniqueConnection);
        f.losScheitert = false;
        f.los->click();
        QCOMPARE(aufrufe, 1);
    }

    void tastenhandlerUnterDemSchutz() {
        Fenster f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        g_zustand.wert = 2;
        QTest::keyClick(&f, Qt::Key_F5);
        QCOMPARE(g_zustand.wert, 2);
        QCOMPARE(ui.meldungen().size(), std::size_t(1));
        QVERIFY(ui.meldungen()[0].text.endsWith(QStringLiteral("Taste nicht belegt.")));
        // without registered state the guard still reports
        zustandSicherungSetzen({});
        QTest::keyClick(&f, Qt::Key_F5);
        QCOMPARE(g_zustand.wert, 7);
        QCOMPARE(ui.meldungen().size(), std::size_t(2));
    }

    // A handler that fails while busy does not leave the busy cursor behind; one that succeeds
    // keeps the busy cursors it leaves on.
    void fehlschlagBeendetSeineSanduhr() {
        ui.mauszeigerSetzen(3);
        SanduhrAn();  // busy before the handler
        QVERIFY(!geschuetzt(QStringLiteral("Rechnen"), [] {
            SanduhrAn();
            SanduhrAn();
            throw std::runtime_error("Lauf abgebrochen.");
        }));
        QCOMPARE(ui.mauszeiger(), kZeigerSanduhr);  // the outer one still runs
        SanduhrAus();
        QCOMPARE(ui.mauszeiger(), 3);
        QVERIFY(geschuetzt(QStringLiteral("Rechnen"), [] { SanduhrAn(); }));
        QCOMPARE(ui.mauszeiger(), kZeigerSanduhr);
        SanduhrAus();
        QCOMPARE(ui.mauszeiger(), 3);
    }

private:
    ScriptedUi ui;
    UiTausch tausch{ui};
};

namespace {
// Runs under Anwendung, the application the program uses, not the plain QApplication.
int laufen(int argc, char** argv) {
    Anwendung app(argc, argv);
    HandlerschutzTest t;
    return QTest::qExec(&t, argc, argv);
}
[[maybe_unused]] const bool angemeldet = vestral::testklassen::qtTestAnmelden("HandlerschutzTest", &laufen);
}  // namespace

#include "handlerschutz_test.moc"
