/*
 * Keeps the substances of a project in a 1-based list with a separate preview entry reachable as
 * index 0. dimensionieren resets the preview and fills n empty substances, a negative n giving
 * none; at throws out_of_range outside 1..size, while oderLeer answers with a shared empty
 * substance.
 */
#include "projekt/Stoff.hpp"

#include "common/number_text.hpp"

#include <stdexcept>
#include <string>

namespace vestral::projekt {

void Stoffliste::dimensionieren(int n) {
    vorschau_ = Stoff{};
    stoffe_.assign(static_cast<std::size_t>(n < 0 ? 0 : n), Stoff{});
    dimensioniert_ = true;
}

Stoff& Stoffliste::at(int i) {
    if (!hat(i))
        throw std::out_of_range("Stoff " + std::to_string(i) + " außerhalb 1.." + std::to_string(size()));
    return stoffe_[static_cast<std::size_t>(i - 1)];
}

const Stoff& Stoffliste::at(int i) const { return const_cast<Stoffliste&>(*this).at(i); }

const Stoff& Stoffliste::oderLeer(int i) const {
    static const Stoff leer{};
    if (i == 0) return vorschau_;
    return hat(i) ? at(i) : leer;
}

double Stoffliste::molmasse(int i) const {
    return hatMitVorschau(i) ? writtenSingleValue(mitVorschau(i).Komponente.Molmasse) : 0.0;
}

std::vector<Parametersaetze> Stoffliste::parametersaetze() const {
    std::vector<Parametersaetze> v;
    v.reserve(stoffe_.size() + 1);
    // The preview comes first, so entry k of the result belongs to substance k.
    v.push_back(vorschau_.saetze());
    for (const Stoff& s : stoffe_) v.push_back(s.saetze());
    return v;
}

}  // namespace vestral::projekt
