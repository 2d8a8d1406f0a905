/*
 * Hands cues, as plain integers, and beeps to the page.
 */
#include "web/sound.h"
#include "web/page.h"

namespace webui {

void WebSound::PlaySound(game::Cue cue) { gk_play_cue(static_cast<int>(cue)); }
void WebSound::Beep() { gk_beep(); }

} // namespace webui
