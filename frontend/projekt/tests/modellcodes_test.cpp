/*
 * Tests how the model codes map to the integers stored in the project and run files, and the
 * predicates built on them. Each table row is checked in both directions, number to code and code
 * to number. The remaining tests pin which models take binary or pair parameters, which codes are
 * computed and which a project may store, the lookup of activity-model names by code, and the
 * position of a code in a list.
 */
#include "projekt/Modellcodes.hpp"
#include "projekt/Projekt.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

using namespace vestral::projekt;

namespace {

// One table row: the file number, the code it must map to, and a description that names the row in
// failures.
template <class C>
struct Zeile {
    std::int16_t zahl;  // as the project and run files store it
    C code;
    const char* bedeutung;
};

template <class C>
void hinUndZurueck(const std::vector<Zeile<C>>& tabelle) {
    for (const auto& z : tabelle) {
        // SCOPED_TRACE adds the description to any failure in this iteration, so a broken row is
        // named.
        SCOPED_TRACE(z.bedeutung);
        EXPECT_EQ(AusKennzahl<C>(z.zahl), z.code);
        EXPECT_EQ(Kennzahl(z.code), z.zahl);
    }
}

}  // namespace

// The numbers of the files and what they mean.
TEST(Modellcodes, ZahlCodeZahl) {
    using D = Dampfphasenmodell;
    // -1 is a valid number here: no vapour model is stored as -1, not as 0.
    hinUndZurueck<D>({{-1, D::KeinModell, "no vapour model chosen"},
                      {0, D::Idealgas, "ideal gas"},
                      {1, D::Virialgleichung, "virial equation"},
                      {2, D::VirialKreuzdaten, "virial, cross coefficients from cross critical data, k(ij) = 0"},
                      {3, D::VirialKreuzdatenKij, "virial, cross coefficients from cross critical data, k(ij)(T)"},
                      {4, D::SoaveRedlichKwong, "Soave-Redlich-Kwong"},
                      {5, D::PengRobinson, "Peng-Robinson"}});
    using M = Mischungsregel;
    hinUndZurueck<M>({{0, M::Ungesetzt, "no rule yet"},
                      {1, M::Lewis, "Lewis rule"},
                      {2, M::VanDerWaals, "van der Waals, all k(ij) = 0"},
                      {3, M::VanDerWaalsMitKij, "van der Waals, some k(ij) <> 0"},
                      {4, M::Chueh, "Chueh, all k(ij) = 0"},
                      {5, M::ChuehMitKij, "Chueh, some k(ij) <> 0"}});
    using A = Aktivitaetsmodell;
    // The numbers 3, 7 and 8 have no row, so only the listed numbers are pinned.
    hinUndZurueck<A>({{0, A::IdealeMischung, "ideal solution"},
                      {1, A::Wilson, "Wilson"},
                      {2, A::NRTL, "NRTL"},
                      {4, A::RedlichKister, "Redlich-Kister"},
                      {5, A::OriginalUnifac, "original UNIFAC"},
                      {6, A::ModifiedUnifac, "modified UNIFAC"},
                      {9, A::Uniquac, "UNIQUAC"}});
    using E = GEParameterEinheit;
    hinUndZurueck<E>({{0, E::JouleProMol, "J/mol"},
                      {1, E::KalorienProMol, "cal/mol"},
                      {2, E::Dimensionslos, "dimensionless"},
                      {3, E::Kelvin, "K"}});
    using U = UlichNaeherung;
    hinUndZurueck<U>({{0, U::CpFunktionen, "cp(T) functions at every temperature"},
                      {1, U::ErsteNaeherung, "first Ulich approximation, delta(R)cp = 0"},
                      {2, U::ZweiteNaeherung, "second Ulich approximation, cp at 298.15 K"},
                      {3, U::DritteNaeherung, "third Ulich approximation, cp at the mean temperature"},
                      {4, U::KonstantBeiTUlich, "cp held constant at TUlich"},
                      {5, U::CpFunktionenSpezial, "cp(T) functions, constant above their upper limit"}});
    using V = Verdampfungsenthalpie;
    hinUndZurueck<V>({{1, V::Datenbankfunktion, "data-bank function"},
                      {2, V::AusDampfdruckfunktionen, "from the vapour-pressure functions"},
                      {3, V::Chen, "Chen"},
                      {4, V::Kobayashi, "Kobayashi"}});
    using N = Normierungsart;
    hinUndZurueck<N>({{1, N::Bildungsgroessen, "standard formation quantities"}, {2, N::Konventionell, "conventional"}});
    using G = GMinVerfahren;
    hinUndZurueck<G>({{1, G::Newton, "Newton"}, {2, G::Naphtali, "Naphtali"}});
}

// Which models take a mixing rule and binary parameters: the files hold the pair parameters
// only for them.
TEST(Modellcodes, ModelleMitParametern) {
    using D = Dampfphasenmodell;
    struct DFall {
        D d;
        bool virial, kubisch;
    };
    // Realgasmodell is expected exactly for the virial and the cubic models; ideal gas and no
    // model are neither.
    for (const auto& f : {DFall{D::KeinModell, false, false}, DFall{D::Idealgas, false, false},
                          DFall{D::Virialgleichung, true, false}, DFall{D::VirialKreuzdaten, true, false},
                          DFall{D::VirialKreuzdatenKij, true, false}, DFall{D::SoaveRedlichKwong, false, true},
                          DFall{D::PengRobinson, false, true}}) {
        SCOPED_TRACE(Kennzahl(f.d));
        EXPECT_EQ(Virialgleichung(f.d), f.virial);
        EXPECT_EQ(KubischeZustandsgleichung(f.d), f.kubisch);
        EXPECT_EQ(Realgasmodell(f.d), f.virial || f.kubisch);
    }
    using A = Aktivitaetsmodell;
    struct AFall {
        A a;
        bool binaer, unifac;
    };
    // The two UNIFAC models take no binary parameters, while Redlich-Kister and UNIQUAC do,
    // although the next test shows a project cannot store them.
    for (const auto& f : {AFall{A::IdealeMischung, false, false}, AFall{A::Wilson, true, false},
                          AFall{A::NRTL, true, false}, AFall{A::RedlichKister, true, false},
                          AFall{A::OriginalUnifac, false, true}, AFall{A::ModifiedUnifac, false, true},
                          AFall{A::Uniquac, true, false}}) {
        SCOPED_TRACE(Kennzahl(f.a));
        EXPECT_EQ(MitBinaerparametern(f.a), f.binaer);
        EXPECT_EQ(Unifac(f.a), f.unifac);
    }
}

// Which codes the programs compute and which a project stores, from the programs' table.
TEST(Modellcodes, BerechnetUndImProjekt) {
    using A = Aktivitaetsmodell;
    using D = Dampfphasenmodell;
    for (A a : {A::IdealeMischung, A::Wilson, A::NRTL, A::OriginalUnifac, A::ModifiedUnifac}) {
        SCOPED_TRACE(Kennzahl(a));
        EXPECT_TRUE(Berechnet(a));
        EXPECT_TRUE(ImProjekt(a));
    }
    for (A a : {A::RedlichKister, A::Uniquac}) {
        SCOPED_TRACE(Kennzahl(a));
        EXPECT_FALSE(Berechnet(a));
        EXPECT_FALSE(ImProjekt(a));
    }
    // Computed and stored differ both ways: no vapour model may be stored but is not computed, and
    // vapour code 3 is computed but not stored, so codeAus in the project reader refuses it.
    EXPECT_FALSE(Berechnet(D::KeinModell));
    EXPECT_TRUE(ImProjekt(D::KeinModell));
    EXPECT_TRUE(Berechnet(D::VirialKreuzdatenKij));
    EXPECT_FALSE(ImProjekt(D::VirialKreuzdatenKij));
    // The project reader therefore refuses mixing rule 0.
    EXPECT_FALSE(ImProjekt(Mischungsregel::Ungesetzt));
    // 3 is no listed Normierungsart number; AusKennzahl still yields a value, and it counts as not
    // computed.
    EXPECT_FALSE(Berechnet(AusKennzahl<Normierungsart>(3)));
}

// The activity-model names stand at the place of their code; a code beyond the table has none.
TEST(Modellcodes, GEModellNameNachCode) {
    Namentabellen t;
    // Empty strings fill codes 3 and 4; the table has seven entries, so UNIQUAC (9) and -1 lie
    // beyond it and get an empty name.
    t.GEModellName = {"ideale Mischung", "Wilson", "NRTL", "", "", "Original UNIFAC", "Modified UNIFAC (Dortmund)"};
    EXPECT_EQ(GEModellNameVon(t, Aktivitaetsmodell::IdealeMischung), "ideale Mischung");
    EXPECT_EQ(GEModellNameVon(t, Aktivitaetsmodell::NRTL), "NRTL");
    EXPECT_EQ(GEModellNameVon(t, Aktivitaetsmodell::OriginalUnifac), "Original UNIFAC");
    EXPECT_EQ(GEModellNameVon(t, Aktivitaetsmodell::ModifiedUnifac), "Modified UNIFAC (Dortmund)");
    EXPECT_EQ(GEModellNameVon(t, Aktivitaetsmodell::Uniquac), "");
    EXPECT_EQ(GEModellNameVon(t, AusKennzahl<Aktivitaetsmodell>(-1)), "");
}

// Position of a code in a list of codes.
TEST(Modellcodes, PositionInListe) {
    constexpr std::array liste{GMinVerfahren::Naphtali, GMinVerfahren::Newton};
    // Position is the index in the list, not the code's number: Naphtali stands first and gives 0.
    EXPECT_EQ(Position(liste, GMinVerfahren::Naphtali), 0);
    EXPECT_EQ(Position(liste, GMinVerfahren::Newton), 1);
    // A value-initialised code matches no entry and gives -1.
    EXPECT_EQ(Position(liste, GMinVerfahren{}), -1);
}
