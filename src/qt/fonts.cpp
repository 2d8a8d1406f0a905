#include "qt/fonts.h"
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>

namespace qtui {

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
                ui.setFamilies({f});
                QApplication::setFont(ui);
                break;
            }
        }
    }
}

} // namespace qtui
