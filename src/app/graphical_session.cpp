#include "app/graphical_session.h"
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QPluginLoader>
#include <cstdlib>
#include <xcb/xcb.h>

namespace {

const char* set(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

// Where Qt looks for its platform plugins: QT_PLUGIN_PATH's folders, then its own.
QStringList platformFolders() {
    QStringList folders;
    for (const QString& dir : qEnvironmentVariable("QT_PLUGIN_PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts))
        folders << dir + "/platforms";
    if (const char* dir = set("QT_QPA_PLATFORM_PLUGIN_PATH")) folders << QString::fromLocal8Bit(dir);
    folders << QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/platforms";
    return folders;
}

// A plugin's keys are read from its file, without loading it.
bool waylandPluginInstalled() {
    for (const QString& folder : platformFolders()) {
        const QDir dir(folder);
        for (const QString& file : dir.entryList(QDir::Files)) {
            const QJsonObject meta = QPluginLoader(dir.filePath(file)).metaData().value("MetaData").toObject();
            if (meta.value("Keys").toArray().contains(QStringLiteral("wayland"))) return true;
        }
    }
    return false;
}

// A connection costs a round trip to a live server and fails at once otherwise.
bool xAccepts(const char* display) {
    xcb_connection_t* x = xcb_connect(display, nullptr);
    const bool refused = xcb_connection_has_error(x) != 0;
    xcb_disconnect(x);
    return !refused;
}

} // namespace

std::optional<std::string> prepareGraphicalSession() {
    // A chosen platform (offscreen, wayland, xcb...) is the user's to answer for.
    if (set("QT_QPA_PLATFORM")) return std::nullopt;
    const char* display = set("DISPLAY");
    if (set("WAYLAND_DISPLAY")) {
        if (waylandPluginInstalled()) return std::nullopt;
        if (display && xAccepts(display)) {
            // Qt would try the missing plugin first and say so on stderr.
            setenv("QT_QPA_PLATFORM", "xcb", 1);
            return std::nullopt;
        }
        return std::string("WAYLAND_DISPLAY is set, but Qt's Wayland support is not installed (install the package "
                           "qt6-wayland), and ") +
               (display ? "no X server accepts a connection at DISPLAY=" + std::string(display) : "DISPLAY is not set");
    }
    if (!display) return "neither DISPLAY nor WAYLAND_DISPLAY is set";
    if (!xAccepts(display)) return "no X server accepts a connection at DISPLAY=" + std::string(display);
    return std::nullopt;
}
