/*
 * Scripted UiServices: every override appends a UiAufruf tagged with its kind string to aufrufe,
 * and modal calls take their answer from the front of their own queue. An empty queue gives false,
 * Antwort::Abbrechen or nullopt, so a test scripts only the answers it cares about. The open and
 * save choosers share the dateien queue, and the printer dialog and the default printer share
 * drucke, so answers are used in call order across each pair. UiTausch installs a double as the
 * global ui() and puts the previous one back when it goes out of scope.
 */
#include "platform/ScriptedUi.hpp"

#include <QPrinter>

namespace vestral::platform {

namespace {
// Spelled out: moving the front optional whole draws a false maybe-uninitialized from GCC.
template <class T>
std::optional<T> naechste(std::deque<std::optional<T>>& q) {
    // An empty queue is left untouched, but a scripted nullopt is popped, so each cancel used in a
    // script takes exactly one call.
    if (q.empty()) return std::nullopt;
    const bool hatWert = q.front().has_value();
    // T{} only fills the variable when there is no value; T must therefore be
    // default-constructible.
    T wert = hatWert ? *q.front() : T{};
    q.pop_front();
    if (!hatWert) return std::nullopt;
    return std::optional<T>(std::move(wert));
}
}  // namespace

void ScriptedUi::meldung(const QString& titel, const QString& text, Symbol symbol) {
    aufrufe.push_back({QStringLiteral("meldung"), titel, text, symbol, 0, {}, {}});
}

bool ScriptedUi::frage(const QString& titel, const QString& text) {
    aufrufe.push_back({QStringLiteral("frage"), titel, text, Symbol::Frage, 0, {}, {}});
    if (fragen.empty()) return false;
    const bool a = fragen.front();
    fragen.pop_front();
    return a;
}

Antwort ScriptedUi::frageMitAbbruch(const QString& titel, const QString& text, Symbol symbol) {
    aufrufe.push_back({QStringLiteral("frageMitAbbruch"), titel, text, symbol, 0, {}, {}});
    if (antworten.empty()) return Antwort::Abbrechen;
    const Antwort a = antworten.front();
    antworten.pop_front();
    return a;
}

std::optional<QString> ScriptedUi::eingabe(const QString& titel, const QString& aufforderung,
                                           const QString& vorgabe) {
    UiAufruf a{QStringLiteral("eingabe"), titel, aufforderung, Symbol::Keins, 0, {}, {}};
    // The preset text is kept in datei.dateiname, because the prompt already takes the text field.
    a.datei.dateiname = vorgabe;
    aufrufe.push_back(a);
    return naechste(eingaben);
}

std::optional<QString> ScriptedUi::dateiOeffnen(const DateiFilter& f) {
    aufrufe.push_back({QStringLiteral("oeffnen"), f.titel, f.dateiname, Symbol::Keins, 0, {}, f});
    return naechste(dateien);
}

std::optional<QString> ScriptedUi::dateiSpeichern(const DateiFilter& f) {
    aufrufe.push_back({QStringLiteral("speichern"), f.titel, f.dateiname, Symbol::Keins, 0, {}, f});
    return naechste(dateien);
}

std::optional<QColor> ScriptedUi::farbeWaehlen(const QColor& vorgabe) {
    // The preset colour is recorded by its name, so a test compares strings rather than QColor
    // values.
    aufrufe.push_back({QStringLiteral("farbe"), {}, vorgabe.name(), Symbol::Keins, 0, {}, {}});
    return naechste(farben);
}

std::optional<QFont> ScriptedUi::schriftWaehlen(const QFont& vorgabe) {
    aufrufe.push_back({QStringLiteral("schrift"), {}, vorgabe.family(), Symbol::Keins, 0, {}, {}});
    return naechste(schriften);
}

bool ScriptedUi::druckerWaehlen(const QString& titel, QPrinter& drucker) {
    aufrufe.push_back({QStringLiteral("drucker"), titel, {}, Symbol::Keins, 0, {}, {}});
    return druckerBelegen(drucker);
}

bool ScriptedUi::standardDrucker(QPrinter& drucker) {
    aufrufe.push_back({QStringLiteral("standarddrucker"), {}, {}, Symbol::Keins, 0, {}, {}});
    return druckerBelegen(drucker);
}

// A missing or nullopt answer returns false and leaves the printer as it was. Otherwise the job is
// sent to the scripted PDF file, so a print run writes a file a test can inspect.
bool ScriptedUi::druckerBelegen(QPrinter& drucker) {
    const auto antwort = naechste(drucke);
    if (!antwort) return false;
    drucker.setOutputFormat(QPrinter::PdfFormat);
    drucker.setOutputFileName(antwort->pdfDatei);
    drucker.setCopyCount(antwort->kopien);
    drucker.setPageOrientation(antwort->quer ? QPageLayout::Landscape : QPageLayout::Portrait);
    return true;
}

void ScriptedUi::hilfe(int themaId) {
    aufrufe.push_back({QStringLiteral("hilfe"), {}, {}, Symbol::Keins, themaId, {}, {}});
}

void ScriptedUi::hilfeAlleSchliessen() {
    aufrufe.push_back({QStringLiteral("hilfeSchliessen"), {}, {}, Symbol::Keins, 0, {}, {}});
}

// Both program start and web page opening report startGelingt, so one flag makes either of them
// fail.
bool ScriptedUi::programmStarten(const QString& programm, const QStringList& argumente) {
    aufrufe.push_back({QStringLiteral("start"), {}, programm, Symbol::Keins, 0, argumente, {}});
    return startGelingt;
}

bool ScriptedUi::webseiteOeffnen(const QString& adresse) {
    aufrufe.push_back({QStringLiteral("web"), {}, adresse, Symbol::Keins, 0, {}, {}});
    return startGelingt;
}

void ScriptedUi::piep() { aufrufe.push_back({QStringLiteral("piep"), {}, {}, Symbol::Keins, 0, {}, {}}); }

// Copies matching calls in their recorded order; the copies stay valid after leeren().
std::vector<UiAufruf> ScriptedUi::von(const QString& art) const {
    std::vector<UiAufruf> r;
    for (const auto& a : aufrufe)
        if (a.art == art) r.push_back(a);
    return r;
}

// The previous service is read before the swap, so guards restore properly only when destroyed in
// reverse order of creation, as nested scopes do.
UiTausch::UiTausch(UiServices& dienste) : vorher_(&ui()) { uiSetzen(&dienste); }
UiTausch::~UiTausch() { uiSetzen(vorher_); }

}  // namespace vestral::platform
