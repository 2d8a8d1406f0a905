#include "qt/fonts.h"
#include "model/face_metrics.h"
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHash>

namespace qtui {
namespace {
QString qstr(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
QStringList families(std::string_view face) {
    QStringList out;
    for (const model::Substitute& s : model::substitutesFor(face)) out << qstr(s.family);
    return out;
}
} // namespace

void registerFonts() {
    const QStringList installed = QFontDatabase::families();
    auto has = [&](const QString& f) { return installed.contains(f, Qt::CaseInsensitive); };
    for (const char* face : {"Comic Sans MS", "Comic Sans Ms", "ＭＳ Ｐゴシック", "ＤＦPOP体", "ＤＦＰPOP体"})
        if (!has(face)) QFont::insertSubstitutions(face, families(face));

    QFont ui = QApplication::font();
    if (!QFontDatabase::writingSystems(QFontInfo(ui).family()).contains(QFontDatabase::Japanese)) {
        for (const QString& f : families("")) {
            if (has(f)) {
                ui.setFamilies({f});
                QApplication::setFont(ui);
                break;
            }
        }
    }
}

double substituteScale(const QFont& font) {
    static QHash<QString, double> resolved;
    const QString key = font.families().join(',') + (font.bold() ? "/b" : "");
    auto it = resolved.find(key);
    if (it == resolved.end()) it = resolved.insert(key, model::substituteScale(QFontInfo(font).family().toStdString()));
    return *it;
}

} // namespace qtui
