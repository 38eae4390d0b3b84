/*
 * Turns a read project header into the texts and flags of the open-file preview, and formats the
 * line naming the active bank. bankRot marks a bank line needing attention; okMoeglich is false
 * for a faulty file and, for a bank missing from the working directory, follows whether a bank is
 * loaded.
 */
#include "shell/ProjektVorschau.hpp"

#include "common/number_text.hpp"
#include "shell/Routinen.hpp"

namespace vestral::shell {

ProjektVorschau VorschauBilden(const ProjektKopf& kopf, bool bankGeladen) {
    ProjektVorschau v;
    if (!kopf.ok) {  // the loader would refuse the file: nothing of it is shown, and it cannot be loaded
        v.bank = " fehlerhaftes Projektfile";
        v.bankRot = true;
        v.okMoeglich = false;
        return v;
    }
    v.stoffe = kopf.substanceList + " ";
    v.kommentar = kopf.comment;
    v.datum = " vom " + kopf.saveDate;
    // A readable project bank is shown upper-cased and shortened to about 45 characters.
    if (kopf.projectBankReadable) {
        v.bank = GrossBuchstaben(PfadKuerzen(kopf.bankFile, 45));
    } else if (!kopf.bankFile.empty()) {
        std::string name = kopf.bankFile;
        v.bank = " " + GrossBuchstaben(DateiNameAusPfad(name)) + " nicht im VESTRAL-Arbeitsverzeichnis";
        v.bankRot = true;
        v.okMoeglich = bankGeladen;
    } else {
        v.bank = " Projekt ohne Datenbankunterstützung";
        v.bankRot = true;
    }
    v.reaktionen = printNumber(kopf.reactions);
    // The active count is added only when it differs and there are several reactions, e.g. 4
    // reactions with 2 active add the 2 in parentheses.
    if (kopf.reactions != kopf.activeReactions && kopf.reactions > 1)
        v.reaktionen += " (" + printNumber(kopf.activeReactions) + " ausgewählt)";
    return v;
}

std::string AktiveBankZeile(const projekt::Bankliste& bankliste) {
    const std::string bank = ProjektBankEintrag(bankliste);
    return "aktive Datenbank: " + (bank.empty() ? std::string(" keine") : PfadKuerzen(bank, 45));
}

}  // namespace vestral::shell
