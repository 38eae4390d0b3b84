#include "shell/ShellFenster.hpp"

#include "shell/Fenster.hpp"
#include "shell/Programmsituation.hpp"
#include "shell/frmCmnDlg.hpp"
#include "shell/frmOptions.hpp"
#include "shell/frmPhantom.hpp"
#include "shell/frmR_Input.hpp"
#include "shell/mdiVestral.hpp"

#include <QMdiArea>

namespace vestral::shell {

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

ShellFenster::ShellFenster() {
    fenster_.emplace_back("frmR_Input", std::make_unique<FensterDienstVon<frmR_Input>>());
    fenster_.emplace_back("frmPhantom", std::make_unique<PhantomDienst>());
    fenster_.emplace_back("frmOptions", std::make_unique<FensterDienstVon<frmOptions>>());
    for (const auto& [name, dienst] : fenster_) dienste().fenster[name] = dienst.get();
    dienste().DateiDialog = frmCmnDlg::DateiDialog;
    dienste().ProgrammsituationMelden = ProgrammsituationMelden;
}

ShellFenster::~ShellFenster() {
    auto& f = dienste().fenster;
    for (const auto& [name, dienst] : fenster_)
        if (const auto it = f.find(name); it != f.end() && it->second == dienst.get()) f.erase(it);
    dienste().DateiDialog = nullptr;
    dienste().ProgrammsituationMelden = nullptr;
}

}  // namespace vestral::shell
