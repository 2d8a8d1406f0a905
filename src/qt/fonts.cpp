#include "qt/fonts.h"
#include "model/face_metrics.h"
#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QHash>

namespace qtui {
namespace {
QString qstr(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
QStringList families(std::string_view face) {
    QStringList out;
    for (const model::Substitute& s : model::substitutesFor(face)) out << qstr(s.family);
    return out;
}

// The installed family of that name as the font database spells it (Qt keeps
// substitutes in lower case), or none. The list is the system's, taken once.
QString installedFamily(const QString& name) {
    static const QStringList installed = QFontDatabase::families();
    for (const QString& f : installed)
        if (f.compare(name, Qt::CaseInsensitive) == 0) return f;
    return {};
}

// The family to ask for the user-interface face: the program's own cut of Noto Sans CJK JP
// (src/app/ui_face.py), when it was built in, which holds every character of the game's
// texts, else the whole face (some 3 MB once loaded). Alone, so that Qt sorts the fonts
// for a fallback only when a text needs one (a folder's name in a message, say).
QStringList uiFamilies(const QString& face) {
    const QString cut = ":/fonts/ui-face.otf";
    if (face != "Noto Sans CJK JP" || !QFile::exists(cut)) return {face};
    const int id = QFontDatabase::addApplicationFont(cut);
    return id < 0 ? QStringList{face} : QFontDatabase::applicationFontFamilies(id);
}

} // namespace

void registerFonts() {
    auto has = [](const QString& f) { return !installedFamily(f).isEmpty(); };
    for (const char* face : {"Comic Sans MS", "Comic Sans Ms", "ＭＳ Ｐゴシック", "ＤＦPOP体", "ＤＦＰPOP体"})
        if (!has(face)) QFont::insertSubstitutions(face, families(face));

    // Asked of the font database by name: a family it knows only as an alias (fontconfig's
    // "Sans Serif") counts as not showing Japanese, since resolving the alias would load a
    // face just to ask, and the game's own face shows every text of it.
    QFont ui = QApplication::font();
    if (!QFontDatabase::writingSystems(ui.family()).contains(QFontDatabase::Japanese)) {
        for (const QString& f : families("")) {
            if (has(f)) {
                ui.setFamilies(uiFamilies(f));
                QApplication::setFont(ui);
                break;
            }
        }
    }
}

QStringList drawnFamilies(const QString& face) {
    static QHash<QString, QStringList> found;
    auto it = found.find(face);
    if (it == found.end()) {
        QStringList out;
        for (const QString& f : QStringList{face} + QFont::substitutes(face))
            if (const QString i = installedFamily(f); !i.isEmpty()) out << i;
        it = found.insert(face, out.isEmpty() ? QStringList{face} : out);
    }
    return *it;
}

double substituteScale(const QFont& font) {
    static QHash<QString, double> resolved;
    const QString key = font.families().join(',');
    auto it = resolved.find(key);
    if (it == resolved.end()) {
        // The family the font is drawn in, from the names alone: asking Qt to resolve the
        // font would load the face, which is better left to the first paint.
        QString drawn;
        for (const QString& asked : font.families())
            if (drawn = installedFamily(drawnFamilies(asked).first()); !drawn.isEmpty()) break;
        it = resolved.insert(key, model::substituteScale(drawn.toStdString()));
    }
    return *it;
}

} // namespace qtui
