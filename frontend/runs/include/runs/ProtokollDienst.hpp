#pragma once

// The results protocol as the windows and the shell write it: a failure shown in a message.

#include "stand/Laufstand.hpp"
#include "runs/Protokolldatei.hpp"
#include "shell/Declare.hpp"
#include "shell/Dienste.hpp"

#include <string>

namespace vestral::runs {

// Writes the pending table to the protocol file of the program folder. A failure is reported in
// a message and the rows stay pending (false).
bool ProtokollSchreiben(const projekt::Projekt& p, stand::ProtokollSatz& a);

// The two services as the shell calls them, on the given project and run state.
class ProtokollDienst : public shell::LaufModul {
public:
    ProtokollDienst(const projekt::Projekt& projekt, stand::Laufstand& laeufe) : projekt_(projekt), laeufe_(laeufe) {}
    std::string ProtokollDateinameBilden() override;
    bool ProtokollSchreiben() override;

private:
    const projekt::Projekt& projekt_;
    stand::Laufstand& laeufe_;
};

}  // namespace vestral::runs
