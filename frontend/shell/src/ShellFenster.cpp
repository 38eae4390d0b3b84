#include "shell/ShellFenster.hpp"

#include "platform/UiServices.hpp"
#include "shell/Fenster.hpp"
#include "shell/Programmsituation.hpp"
#include "shell/frmCmnDlg.hpp"
#include "shell/frmOptions.hpp"
#include "shell/frmPhantom.hpp"
#include "shell/frmR_Input.hpp"
#include "shell/mdiVestral.hpp"

#include <QMdiArea>

namespace vestral::shell {

void ProgrammsituationMelden(const projekt::Projekt& p) {
    const Situation s = ProgrammsituationErmitteln(p);
    platform::ui().meldung(QString::fromStdString(s.titel), QString::fromStdString(s.text),
                           s.fehler ? platform::Symbol::Fehler : platform::Symbol::Information);
}

namespace {

// The start-up window: a zero-size child of the document area, outside the window list.
class PhantomDienst : public FensterDienst {
public:
    void zeigen(bool) override {
        if (!fenster_) {
            auto* haupt = mdiVestral::instanz();
            fenster_ = new frmPhantom(haupt ? haupt->mdiBereich() : nullptr);
            fenster_->Form_Load();
        }
        fenster_->show();
    }
    void entladen() override {
        if (fenster_) fenster_->close();
    }
    bool geladen() const override { return fenster_ && fenster_->isVisible(); }

private:
    QPointer<frmPhantom> fenster_;
};

}  // namespace

ShellFenster::ShellFenster(Sitzung& sitzung)
    : neuesProjekt_(std::make_unique<FensterDienstVon<frmR_Input>>([&sitzung] { return new frmR_Input(sitzung); })),
      phantom_(std::make_unique<PhantomDienst>()),
      optionen_(std::make_unique<FensterDienstVon<frmOptions>>([&sitzung] { return new frmOptions(sitzung.projekt); })) {
    projekt::Projekt& projekt = sitzung.projekt;
    auto& f = fenster();
    f.frmR_Input = neuesProjekt_.get();
    f.frmPhantom = phantom_.get();
    f.frmOptions = optionen_.get();
    dienste().DateiDialog = [&projekt](const std::string& vorgabe, const std::string& ordner,
                                       const std::string& muster, const std::string& titel) {
        return frmCmnDlg::DateiDialog(projekt.status, projekt.bankliste, projekt.umgebung, vorgabe, ordner, muster, titel);
    };
    dienste().ProgrammsituationMelden = [&projekt] { ProgrammsituationMelden(projekt); };
}

ShellFenster::~ShellFenster() {
    auto& f = fenster();
    if (f.frmR_Input == neuesProjekt_.get()) f.frmR_Input = nullptr;
    if (f.frmPhantom == phantom_.get()) f.frmPhantom = nullptr;
    if (f.frmOptions == optionen_.get()) f.frmOptions = nullptr;
    dienste().DateiDialog = nullptr;
    dienste().ProgrammsituationMelden = nullptr;
}

}  // namespace vestral::shell
