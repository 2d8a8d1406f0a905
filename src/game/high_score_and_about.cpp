/*
 * Opens and closes the two small windows: each is made on first use, announced once to the window
 * host if there is one, and from then on only hidden and shown again.
 */
#include "game/game.h"
#include "model/form2_form3.h"

namespace game {

void Game::Command2_Click() {
    io.sound.PlaySound(Cue::Menu);
    f.hide();
    if (!form2_) {
        form2_ = model::makeForm2();
        if (io.windows) io.windows->form2Created(*form2_);
    }
    model::Window& w = *form2_;
    w["Label5"].setCaption(records::MasterUnlocked(records()) ? "MASTER MODE" : "????????MODE");
    w.show();
    w["Label2"].setCaption(std::to_string(s.hiBeginner));
    w["Label4"].setCaption(std::to_string(s.hiNormal));
    w["Label6"].setCaption(std::to_string(s.hiMaster));
    // A star once shown stays shown.
    if (s.hiBeginner >= 40000) w["Label9"].show();
    if (s.hiNormal >= 40000) w["Label10"].show();
    if (s.hiMaster >= 40000) w["Label11"].show();
}

// form2_ must exist by now; click comes here only for a widget of that window.
void Game::Form2_Command1_Click() {
    f.show();
    form2_->hide();
}

void Game::Vol_Click() {
    // The menu calls this directly, so the test of ended_ in click does not cover it.
    if (ended_) return;
    io.sound.PlaySound(Cue::Menu);
    if (!form3_) {
        form3_ = model::makeForm3();
        if (io.windows) io.windows->form3Created(*form3_);
    }
    form3_->show();
}

void Game::Form3_cmdOK_Click() { form3_->hide(); }

} // namespace game
