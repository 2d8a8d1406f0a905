#include "qt/fonts.h"
#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHash>

namespace qtui {

namespace {

// The families to ask for the user-interface face: first the program's own cut of Noto
// Sans CJK JP (src/app/ui_face.py), when it was built in, which holds the characters of the
// game's texts; Qt opens the whole face, some 3 MB once loaded, only for another character.
QStringList uiFamilies(const QString& face) {
    const QString cut = ":/fonts/ui-face.otf";
    if (face != "Noto Sans CJK JP" || !QFile::exists(cut)) return {face};
    const int id = QFontDatabase::addApplicationFont(cut);
    return id < 0 ? QStringList{face} : QFontDatabase::applicationFontFamilies(id) + QStringList{face};
}

} // namespace

void registerFonts() {
    const QStringList installed = QFontDatabase::families();
    auto has = [&](const QString& f) { return installed.contains(f, Qt::CaseInsensitive); };
    const QStringList japanese{"Noto Sans CJK JP", "IPAPGothic"};
    const struct {
        QString face;
        QStringList substitutes;
    } table[] = {
        {"Comic Sans MS", {"Comic Neue"}},
        {"Comic Sans Ms", {"Comic Neue"}},
        {"ＭＳ Ｐゴシック", {"IPAPGothic", "Noto Sans CJK JP"}},
        {"ＤＦPOP体", {"RocknRoll One", "Noto Sans CJK JP"}},
        {"ＤＦＰPOP体", {"RocknRoll One", "Noto Sans CJK JP"}},
    };
    for (const auto& row : table)
        if (!has(row.face)) QFont::insertSubstitutions(row.face, row.substitutes);

    QFont ui = QApplication::font();
    if (!QFontDatabase::writingSystems(QFontInfo(ui).family()).contains(QFontDatabase::Japanese)) {
        for (const QString& f : japanese) {
            if (has(f)) {
                ui.setFamilies(uiFamilies(f));
                QApplication::setFont(ui);
                break;
            }
        }
    }
}

double substituteScale(const QFont& font) {
    // Comic Neue is narrower than the face it replaces; RocknRoll One draws its
    // symbols a little larger than the em square the layout's boxes allow for.
    static const QHash<QString, double> scales{{"Comic Neue", 1.1}, {"RocknRoll One", 0.85}};
    static QHash<QString, double> resolved;
    const QString key = font.families().join(',') + (font.bold() ? "/b" : "");
    auto it = resolved.find(key);
    if (it == resolved.end()) it = resolved.insert(key, scales.value(QFontInfo(font).family(), 1.0));
    return *it;
}

} // namespace qtui
