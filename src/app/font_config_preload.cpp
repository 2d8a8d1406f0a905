#include "app/font_config_preload.h"
#include <fontconfig/fontconfig.h>

// fontconfig keeps one configuration for the process: the first to ask loads it, and
// Qt's font database then finds it loaded.
std::jthread preloadFontConfig() {
    return std::jthread([] { FcInit(); });
}
