#include "win32/look.h"
#include "win32/text.h"
#include <algorithm>
#include <iterator>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace win32ui {
namespace {

// What each face the layout names becomes on this machine.
std::map<std::string, std::wstring>& faces() {
    static std::map<std::string, std::wstring> table;
    return table;
}

bool installed(const std::wstring& face) {
    LOGFONTW lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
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
    return list.front();
}

// Whether a face shows Japanese by itself, without the system's font linking.
bool showsJapanese(const std::wstring& face) {
    HFONT font = ::CreateFontW(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, face.c_str());
    HDC dc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, font);
    const wchar_t sample[] = L"精神力体力気合";
    WORD glyphs[7] = {};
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
    loadBundledFonts();
    // Japanese faces a Windows or Wine machine may have, the bundled one last.
    const std::vector<std::wstring> japanese{L"Yu Gothic UI",     L"Meiryo UI",  L"MS UI Gothic",
                                             L"Noto Sans CJK JP", L"IPAPGothic", L"RocknRoll One"};
    auto with = [&](std::vector<std::wstring> first) {
        first.insert(first.end(), japanese.begin(), japanese.end());
        return first;
    };
    auto& t = faces();
    t["Comic Sans MS"] = t["Comic Sans Ms"] = firstInstalled({L"Comic Sans MS", L"Comic Neue"});
    t["ＭＳ Ｐゴシック"] = firstInstalled(with({L"ＭＳ Ｐゴシック", L"MS PGothic"}));
    t["ＤＦPOP体"] = firstInstalled(with({L"ＤＦPOP体", L"RocknRoll One"}));
    t["ＤＦＰPOP体"] = firstInstalled(with({L"ＤＦＰPOP体", L"RocknRoll One"}));

    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    const std::wstring ui = metrics.lfMessageFont.lfFaceName;
    t[""] = showsJapanese(ui) ? ui : firstInstalled(japanese);
}

HFONT fontFor(const model::Font& f, int dpi) {
    using Key = std::tuple<std::string, double, bool, bool, bool, int>;
    static std::map<Key, HFONT> cache;
    const Key key{f.face, f.points, f.bold, f.italic, f.underline, dpi};
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    const auto found = faces().find(f.face);
    const std::wstring face = found != faces().end() ? found->second : widen(f.face);
    const int height = -int(std::lround(f.points * dpi / 72.0));
    HFONT font = ::CreateFontW(height, 0, 0, 0, f.bold ? FW_BOLD : FW_NORMAL, f.italic, f.underline, FALSE,
                               japaneseFace(f.face) ? SHIFTJIS_CHARSET : DEFAULT_CHARSET, OUT_TT_PRECIS,
                               CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH, face.c_str());
    return cache[key] = font;
}

} // namespace win32ui
