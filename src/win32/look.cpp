/*
 * Turns the model's colours and fonts into GDI ones. registerFonts fills a static table from the
 * layout's face names to installed faces and their size scales, and fontFor reads that table
 * whenever its cache has no matching font. The table has to be filled first: a font made earlier
 * would stay cached with the face it got then. Cached fonts are shared, so callers must not delete
 * them.
 */
#include "win32/look.h"
#include "model/face_metrics.h"
#include "win32/text.h"
#include <algorithm>
#include <iterator>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace win32ui {
namespace {

// What each face the layout names becomes on this machine, and the size scale
// the model gives that face.
struct Chosen {
    std::wstring face;
    double scale = 1;
};
std::map<std::string, Chosen>& faces() {
    static std::map<std::string, Chosen> table;
    return table;
}

bool installed(const std::wstring& face) {
    LOGFONTW lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    // Copies at most 31 characters; the zeroed structure supplies the terminator. The callback
    // below runs only for a match, and its 0 ends the enumeration at the first.
    face.copy(lf.lfFaceName, LF_FACESIZE - 1);
    bool found = false;
    HDC dc = ::GetDC(nullptr);
    ::EnumFontFamiliesExW(
        dc, &lf,
        [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM p) { return *reinterpret_cast<bool*>(p) = true, 0; },
        reinterpret_cast<LPARAM>(&found), 0);
    ::ReleaseDC(nullptr, dc);
    return found;
}

// The first installed face of the list, else the first of the list, which
// GDI then matches as best it can.
std::wstring firstInstalled(const std::vector<std::wstring>& list) {
    for (const auto& f : list)
        if (installed(f)) return f;
    // Needs a list with at least one entry. The one call that starts from an empty list has the
    // Japanese faces added to it.
    return list.front();
}

// Whether a face shows Japanese by itself, without the system's font linking.
bool showsJapanese(const std::wstring& face) {
    HFONT font = ::CreateFontW(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, face.c_str());
    HDC dc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, font);
    const wchar_t sample[] = L"精神力体力気合";
    WORD glyphs[7] = {};
    // The count 7 leaves out the terminator. A character the font lacks comes back as 0xFFFF, and
    // one such glyph is enough to fail the face.
    const bool ok = ::GetGlyphIndicesW(dc, sample, 7, glyphs, GGI_MARK_NONEXISTING_GLYPHS) == 7 &&
                    std::find(std::begin(glyphs), std::end(glyphs), WORD(0xFFFF)) == std::end(glyphs);
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    ::DeleteObject(font);
    return ok;
}

bool japaneseFace(const std::string& face) {
    for (unsigned char c : face)
        if (c >= 0x80) return true;
    return false;
}

// The bundled pop face lies in fonts\ beside the program, wherever it was unzipped.
void loadBundledFonts() {
    std::wstring exe(MAX_PATH, L'\0');
    for (;;) {
        // A truncated path returns the full buffer size, so the buffer doubles, from 260 to 520
        // and on, until the result is shorter than it.
        const DWORD n = ::GetModuleFileNameW(nullptr, exe.data(), DWORD(exe.size()));
        if (n < exe.size()) {
            exe.resize(n);
            break;
        }
        exe.resize(exe.size() * 2);
    }
    const std::wstring dir = exe.substr(0, exe.find_last_of(L"\\/") + 1);
    ::AddFontResourceExW((dir + L"fonts\\RocknRollOne-Regular.ttf").c_str(), FR_PRIVATE, nullptr);
}

} // namespace

COLORREF toColorRef(const model::Color& c) {
    switch (c.sys) {
    case model::SysColor::ButtonFace: return ::GetSysColor(COLOR_BTNFACE);
    case model::SysColor::ButtonText: return ::GetSysColor(COLOR_BTNTEXT);
    case model::SysColor::None: break;
    }
    return RGB(c.r, c.g, c.b);
}

void registerFonts() {
    // Has to precede the choices below, because installed finds the bundled face only once it has
    // been added.
    loadBundledFonts();
    // Japanese faces of the platform's own, after the model's stand-ins.
    const std::vector<std::wstring> japanese{L"Yu Gothic UI", L"Meiryo UI", L"MS UI Gothic"};
    auto& t = faces();
    auto choose = [&](const std::string& face, std::vector<std::wstring> list, bool forJapanese) {
        // Substitutes go behind the names passed in, so the real face wins where it is installed.
        // The scale is then looked up for the face found, not the one asked for.
        for (const model::Substitute& sub : model::substitutesFor(face)) list.push_back(widen(sub.family));
        if (forJapanese) list.insert(list.end(), japanese.begin(), japanese.end());
        const std::wstring f = firstInstalled(list);
        t[face] = {f, model::substituteScale(narrow(f))};
    };
    choose("Comic Sans MS", {L"Comic Sans MS"}, false);
    // The table compares names exactly, so this other spelling needs an entry of its own.
    t["Comic Sans Ms"] = t["Comic Sans MS"];
    choose("ＭＳ Ｐゴシック", {L"ＭＳ Ｐゴシック", L"MS PGothic"}, true);
    choose("ＤＦPOP体", {L"ＤＦPOP体"}, true);
    choose("ＤＦＰPOP体", {L"ＤＦＰPOP体"}, true);

    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    const std::wstring ui = metrics.lfMessageFont.lfFaceName;
    if (showsJapanese(ui)) t[""] = {ui, 1};
    else choose("", {}, true);
}

HFONT fontFor(const model::Font& f, int dpi) {
    using Key = std::tuple<std::string, double, bool, bool, bool, int>;
    static std::map<Key, HFONT> cache;
    const Key key{f.face, f.points, f.bold, f.italic, f.underline, dpi};
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    const auto found = faces().find(f.face);
    const Chosen chosen = found != faces().end() ? found->second : Chosen{widen(f.face)};
    const std::wstring& face = chosen.face;
    // A negative height asks GDI for the character height without internal leading. With scale 1,
    // 9 points give -12 at 96 DPI and -24 at 192.
    const int height = -int(std::lround(f.points * dpi / 72.0 * chosen.scale));
    HFONT font = ::CreateFontW(height, 0, 0, 0, f.bold ? FW_BOLD : FW_NORMAL, f.italic, f.underline, FALSE,
                               japaneseFace(f.face) ? SHIFTJIS_CHARSET : DEFAULT_CHARSET, OUT_TT_PRECIS,
                               CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH, face.c_str());
    return cache[key] = font;
}

} // namespace win32ui
