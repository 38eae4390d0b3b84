#include "platform/Handlerschutz.hpp"

#include "platform/Fenstertasten.hpp"
#include "platform/Sanduhr.hpp"
#include "platform/UiServices.hpp"

#include <QAbstractButton>
#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QThread>
#include <QWidget>

#include <exception>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace vestral::platform {

namespace {

// One running handler. The outermost handler of an event loop level holds the saved state.
struct Rahmen {
    int schleife = 0;  // event loop level it runs in
    QString was;
    QPointer<const QObject> quelle;  // names the action when `was` is empty
    Rahmen* umgebend = nullptr;      // the handler this one runs in
    bool gescheitert = false;  // itself or a handler inside it
    bool gemeldet = false;     // the outermost handler: a failure inside it was shown
    std::function<void()> zurueck;
    int sanduhrTiefe = 0;      // busy-cursor depth before the outermost handler
    Rahmen* aeusserer = this;  // the outermost handler of its event loop level
};

Sicherung& sicherung() {
    static Sicherung s;
    return s;
}

std::vector<Rahmen*>& laufende() {
    static std::vector<Rahmen*> stapel;
    return stapel;
}

QString ohneKuerzel(QString text) {
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return text.trimmed();
}

QString meldungsText(const QString& was, const QString& fehler) {
    if (was.isEmpty()) return fehler;
    return QStringLiteral("\u201E%1\u201C konnte nicht ausgeführt werden:\r\n%2").arg(was, fehler);
}

using Schluessel = std::tuple<const QObject*, std::string, const QObject*, std::string>;

std::map<Schluessel, QMetaObject::Connection>& eindeutige() {
    static std::map<Schluessel, QMetaObject::Connection> m;
    return m;
}

Schluessel schluessel(const QObject* sender, const void* signal, std::size_t signalGroesse, const QObject* ziel,
                      const void* slot, std::size_t slotGroesse) {
    return {sender, std::string(static_cast<const char*>(signal), signalGroesse), ziel,
            std::string(static_cast<const char*>(slot), slotGroesse)};
}

// Events whose handlers are the user's actions; a window's show, hide and close, not its children's.
bool handlerEreignis(const QObject* empfaenger, const QEvent* ereignis) {
    switch (ereignis->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        return true;
    case QEvent::Close:
    case QEvent::Show:
    case QEvent::Hide: {
        const auto* w = qobject_cast<const QWidget*>(empfaenger);
        return w && !w->windowTitle().isEmpty();
    }
    default:
        return false;
    }
}

// A window's show, hide and close are named by its title; other events by their control.
QString fensterName(const QObject* empfaenger, const QEvent* ereignis) {
    const auto* w = qobject_cast<const QWidget*>(empfaenger);
    const auto t = ereignis->type();
    if (w && (t == QEvent::Close || t == QEvent::Show || t == QEvent::Hide)) return w->windowTitle().trimmed();
    return {};
}

}  // namespace

void zustandSicherungSetzen(Sicherung s) { sicherung() = std::move(s); }

namespace {

// The name of the action: the handler's own, else the one of the handler it runs in.
QString name(const Rahmen* r) {
    for (; r; r = r->umgebend) {
        if (!r->was.isEmpty()) return r->was;
        if (QString n = handlerName(r->quelle.data()); !n.isEmpty()) return n;
    }
    return {};
}

bool ausfuehren(const QString& was, const QObject* quelle, const std::function<void()>& handler) {
    auto& stapel = laufende();
    const int schleife = QThread::currentThread()->loopLevel();
    const bool aussen = stapel.empty() || stapel.back()->schleife != schleife;

    Rahmen r;
    r.schleife = schleife;
    r.was = was;
    r.quelle = quelle;
    if (!aussen) {
        r.umgebend = stapel.back();
        r.aeusserer = stapel.back()->aeusserer;
    }
    if (aussen && sicherung()) r.zurueck = sicherung()();
    if (aussen) r.sanduhrTiefe = SanduhrTiefe();

    std::optional<QString> fehler;
    stapel.push_back(&r);
    try {
        handler();
    } catch (const std::exception& e) {
        fehler = QString::fromUtf8(e.what());
    } catch (...) {
        fehler = QStringLiteral("Unbekannter Fehler.");
    }
    stapel.pop_back();

    const bool gescheitert = fehler.has_value() || r.gescheitert;
    if (gescheitert && !aussen) stapel.back()->gescheitert = true;
    if (gescheitert && aussen && r.zurueck) r.zurueck();
    if (gescheitert && aussen) SanduhrBis(r.sanduhrTiefe);
    // one message per action: the first failure inside it
    if (fehler && !r.aeusserer->gemeldet) {
        r.aeusserer->gemeldet = true;
        ui().meldung(QString::fromUtf8(kTitelNichtMoeglich), meldungsText(name(&r), *fehler), Symbol::Fehler);
    }
    return !fehler;
}

}  // namespace

bool geschuetzt(const QString& was, const std::function<void()>& handler) {
    return ausfuehren(was, nullptr, handler);
}

bool geschuetzt(const QObject* quelle, const std::function<void()>& handler) {
    return ausfuehren({}, quelle, handler);
}

QString handlerName(const QObject* quelle) {
    if (!quelle) return {};
    if (const auto* b = qobject_cast<const QAbstractButton*>(quelle); b && !b->text().isEmpty())
        return ohneKuerzel(b->text());
    if (const auto* a = qobject_cast<const QAction*>(quelle); a && !a->text().isEmpty()) return ohneKuerzel(a->text());
    const auto* w = qobject_cast<const QWidget*>(quelle);
    if (w && !w->accessibleName().isEmpty()) return ohneKuerzel(w->accessibleName());
    if (w) {
        for (const QLabel* l : w->window()->findChildren<const QLabel*>())
            if (l->buddy() == w && !l->text().isEmpty()) {
                QString text = ohneKuerzel(l->text());
                if (text.endsWith(QLatin1Char(':'))) text.chop(1);
                return text;
            }
        if (const QString titel = w->window()->windowTitle().trimmed(); !titel.isEmpty()) return titel;
    }
    return quelle->objectName();
}

Anwendung::Anwendung(int& argc, char** argv) : QApplication(argc, argv) { KnopfEingabeEinrichten(); }

bool Anwendung::notify(QObject* empfaenger, QEvent* ereignis) {
    if (!handlerEreignis(empfaenger, ereignis)) return QApplication::notify(empfaenger, ereignis);
    bool ergebnis = true;  // a failed handler has taken the event
    ausfuehren(fensterName(empfaenger, ereignis), empfaenger,
               [&] { ergebnis = QApplication::notify(empfaenger, ereignis); });
    return ergebnis;
}

namespace detail {

bool schonVerbunden(const QObject* sender, const void* signal, std::size_t signalGroesse, const QObject* ziel,
                    const void* slot, std::size_t slotGroesse) {
    const auto it = eindeutige().find(schluessel(sender, signal, signalGroesse, ziel, slot, slotGroesse));
    return it != eindeutige().end() && static_cast<bool>(it->second);
}

void alsVerbundenMerken(const QObject* sender, const void* signal, std::size_t signalGroesse, const QObject* ziel,
                        const void* slot, std::size_t slotGroesse, const QMetaObject::Connection& verbindung) {
    eindeutige()[schluessel(sender, signal, signalGroesse, ziel, slot, slotGroesse)] = verbindung;
}

}  // namespace detail

}  // namespace vestral::platform
