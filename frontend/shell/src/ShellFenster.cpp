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

void ProgrammsituationMelden(const projekt::Projekt& p, const Dienste& d) {
    const Situation s = ProgrammsituationErmitteln(p, d);
    platform::ui().meldung(QString::fromStdString(s.titel), QString::fromStdString(s.text),
                           s.fehler ? platform::Symbol::Fehler : platform::Symbol::Information);
}

namespace {

// The start-up window: a zero-size child of the document area, outside the window list.
class PhantomDienst : public FensterDienst {
public:
    explicit PhantomDienst(const Dienste& d) : dienste_(d) {}
    void zeigen(bool) override {
        if (!fenster_) {
            auto* haupt = dienste_.mdi;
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
    const Dienste& dienste_;
    QPointer<frmPhantom> fenster_;
};

}  // namespace

ShellFenster::ShellFenster(Sitzung& sitzung, Dienste& dienste)
    : dienste_(dienste),
      neuesProjekt_(std::make_unique<FensterDienstVon<frmR_Input>>(
          dienste, [&sitzung, &dienste] { return new frmR_Input(sitzung, dienste); })),
      phantom_(std::make_unique<PhantomDienst>(dienste)),
      optionen_(std::make_unique<FensterDienstVon<frmOptions>>(
          dienste, [&sitzung, &dienste] { return new frmOptions(sitzung.projekt, dienste); })) {
    projekt::Projekt& projekt = sitzung.projekt;
    auto& f = dienste_.fenster;
    f.frmR_Input = neuesProjekt_.get();
    f.frmPhantom = phantom_.get();
    f.frmOptions = optionen_.get();
    dienste_.DateiDialog = [&projekt, &dienste](const std::string& vorgabe, const std::string& ordner,
                                                const std::string& muster, const std::string& titel) {
        return frmCmnDlg::DateiDialog(dienste, projekt.status, projekt.bankliste, projekt.umgebung, vorgabe, ordner,
                                      muster, titel);
    };
    dienste_.ProgrammsituationMelden = [&projekt, &dienste] { ProgrammsituationMelden(projekt, dienste); };
}

ShellFenster::~ShellFenster() {
    auto& f = dienste_.fenster;
    if (f.frmR_Input == neuesProjekt_.get()) f.frmR_Input = nullptr;
    if (f.frmPhantom == phantom_.get()) f.frmPhantom = nullptr;
    if (f.frmOptions == optionen_.get()) f.frmOptions = nullptr;
    dienste_.DateiDialog = nullptr;
    dienste_.ProgrammsituationMelden = nullptr;
}

}  // namespace vestral::shell
