/*
 * Loads bitmaps from the program's resources and hands them out at their own size or stretched to
 * a given one. fittedPicture gets its source through picture, so both follow one choice of
 * drawing. The handles stay in static caches and are shared, so a caller must not delete one.
 */
#include "win32/images.h"
#include "win32/text.h"
#include <algorithm>
#include <map>
#include <tuple>

namespace win32ui {

Picture picture(const std::string& name, double scale) {
    static std::map<std::string, Picture> cache;
    std::string id = name;
    std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    const std::string key = scale > 1.5 ? id + "_2X" : id;
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    auto load = [](const std::string& n) {
        return static_cast<HBITMAP>(
            ::LoadImageW(::GetModuleHandleW(nullptr), widen(n).c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    };
    // A picture drawn only at 1x stands in for its 2x drawing.
    if (HBITMAP bmp = key != id ? load(key) : nullptr) return cache[key] = {bmp, 2};
    // A failed load is kept too, as a null bitmap, so a missing name is not searched for again on
    // the next call.
    return cache[key] = {load(id), 1};
}

HBITMAP fittedPicture(const std::string& name, int width, int height, double scale) {
    using Key = std::tuple<std::string, int, int, bool>;
    static std::map<Key, HBITMAP> cache;
    // The scale counts only as above 1.5 or not, as in picture: 1.75 and 2 share one bitmap of
    // equal size.
    const Key key{name, width, height, scale > 1.5};
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    HBITMAP source = picture(name, scale).bitmap;
    if (!source || width <= 0 || height <= 0) return cache[key] = nullptr;
    BITMAP info{};
    ::GetObjectW(source, sizeof info, &info);
    HDC screen = ::GetDC(nullptr);
    HDC from = ::CreateCompatibleDC(screen), to = ::CreateCompatibleDC(screen);
    HBITMAP fitted = ::CreateCompatibleBitmap(screen, width, height);
    // The old bitmaps go back in before the contexts are deleted, which leaves both pictures free
    // to be selected elsewhere.
    HGDIOBJ oldFrom = ::SelectObject(from, source), oldTo = ::SelectObject(to, fitted);
    // One pixel more than the drawing stays sharp; HALFTONE would blur it.
    ::SetStretchBltMode(to, COLORONCOLOR);
    ::StretchBlt(to, 0, 0, width, height, from, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
    ::SelectObject(from, oldFrom);
    ::SelectObject(to, oldTo);
    ::DeleteDC(from);
    ::DeleteDC(to);
    ::ReleaseDC(nullptr, screen);
    return cache[key] = fitted;
}

} // namespace win32ui
