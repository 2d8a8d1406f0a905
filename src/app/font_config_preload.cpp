#include "app/font_config_preload.h"
#include <fontconfig/fontconfig.h>

// fontconfig keeps one configuration for the process: the first to ask loads it, and
// Qt's font database then finds it loaded.
FontConfigPreload::FontConfigPreload() : loading_([] { FcInit(); }) {}

void FontConfigPreload::wait() {
    if (loading_.joinable()) loading_.join();
}
