#pragma once

// The guard every window handler runs under. A failure inside a handler ends it with a message
// that names the action, and the program's state is put back as it was before the handler.
// Handlers that fire inside another handler (a box set by a click) share the outer handler's
// saved state; a modal dialog's own event loop starts afresh.

#include <QApplication>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>

#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

namespace vestral::platform {

// Saves the program's state and returns what puts it back.
using Sicherung = std::function<std::function<void()>()>;
// The program's state the guard saves (none: only the message).
void zustandSicherungSetzen(Sicherung sicherung);

inline constexpr const char* kTitelNichtMoeglich = "Ausführung nicht möglich";

// Runs `handler` under the guard; `was` names the action in the message (empty: the enclosing
// handler's name). false when the handler failed.
bool geschuetzt(const QString& was, const std::function<void()>& handler);
// The same for a control's handler, named after the control.
bool geschuetzt(const QObject* quelle, const std::function<void()>& handler);

// The name of a control for the message: its text, accessible name or label, else its window's
// title or its object name.
QString handlerName(const QObject* quelle);

namespace detail {

template <class M>
struct KlasseVon;
template <class R, class K, class... A>
struct KlasseVon<R (K::*)(A...)> {
    using Typ = K;
};
template <class R, class K, class... A>
struct KlasseVon<R (K::*)(A...) const> {
    using Typ = const K;
};
template <class R, class K, class... A>
struct KlasseVon<R (K::*)(A...) noexcept> {
    using Typ = K;
};
template <class R, class K, class... A>
struct KlasseVon<R (K::*)(A...) const noexcept> {
    using Typ = const K;
};

// Connections with a unique key (sender, signal, receiver, slot) that already exist.
bool schonVerbunden(const QObject* sender, const void* signal, std::size_t signalGroesse, const QObject* ziel,
                    const void* slot, std::size_t slotGroesse);
void alsVerbundenMerken(const QObject* sender, const void* signal, std::size_t signalGroesse, const QObject* ziel,
                        const void* slot, std::size_t slotGroesse, const QMetaObject::Connection& verbindung);

template <class F>
struct Geschuetzt {
    F f;
    QPointer<const QObject> quelle;

    template <class... A>
        requires std::invocable<F&, A...>
    void operator()(A&&... a) {
        geschuetzt(quelle.data(), [&] { std::invoke(f, std::forward<A>(a)...); });
    }
};

template <class Ziel, class Methode>
struct Methodenaufruf {
    Ziel* ziel;
    Methode methode;

    template <class... A>
        requires std::invocable<Methode, Ziel*, A...>
    void operator()(A&&... a) {
        std::invoke(methode, ziel, std::forward<A>(a)...);
    }
};

}  // namespace detail

// QObject::connect with the handler under the guard.
template <class Sender, class Signal, class Ziel, class Slot>
    requires std::derived_from<Ziel, QObject>
QMetaObject::Connection verbinde(const Sender* sender, Signal signal, const Ziel* ziel, Slot slot,
                                 Qt::ConnectionType art = Qt::AutoConnection) {
    if constexpr (std::is_member_function_pointer_v<Slot>) {
        using Objekt = std::remove_const_t<typename detail::KlasseVon<Slot>::Typ>;
        auto* empfaenger = const_cast<Objekt*>(static_cast<const Objekt*>(ziel));
        detail::Geschuetzt<detail::Methodenaufruf<Objekt, Slot>> g{{empfaenger, slot}, sender};
        if (!(art & Qt::UniqueConnection)) return QObject::connect(sender, signal, ziel, std::move(g), art);
        // a wrapped slot is no longer comparable by Qt, so uniqueness is kept here
        if (detail::schonVerbunden(sender, &signal, sizeof signal, ziel, &slot, sizeof slot)) return {};
        const auto v = QObject::connect(sender, signal, ziel, std::move(g),
                                        static_cast<Qt::ConnectionType>(art & ~Qt::UniqueConnection));
        detail::alsVerbundenMerken(sender, &signal, sizeof signal, ziel, &slot, sizeof slot, v);
        return v;
    } else {
        return QObject::connect(sender, signal, ziel, detail::Geschuetzt<Slot>{std::move(slot), sender}, art);
    }
}

// A sender held by a QPointer.
template <class Sender, class... Rest>
QMetaObject::Connection verbinde(const QPointer<Sender>& sender, Rest&&... rest) {
    return verbinde(sender.data(), std::forward<Rest>(rest)...);
}

// Without a receiver the sender is the context.
template <class Sender, class Signal, class Slot>
    requires(!std::is_member_function_pointer_v<Slot>)
QMetaObject::Connection verbinde(const Sender* sender, Signal signal, Slot slot) {
    return verbinde(sender, signal, sender, std::move(slot));
}

// The application of the windowed programs: key, mouse, focus, close, show and hide events reach
// the windows' event handlers and filters under the guard; Return presses a focused push button.
class Anwendung : public QApplication {
public:
    Anwendung(int& argc, char** argv);
    bool notify(QObject* empfaenger, QEvent* ereignis) override;
};

}  // namespace vestral::platform

// In a window class: its connect() puts every handler under the guard.
#define VESTRAL_GESCHUETZTE_HANDLER                                                                                  \
    template <class... VerbindeArgs>                                                                                 \
    static QMetaObject::Connection connect(VerbindeArgs&&... a) {                                                    \
        return ::vestral::platform::verbinde(std::forward<VerbindeArgs>(a)...);                                     \
    }
