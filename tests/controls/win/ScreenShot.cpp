/*
 * Captures a window or a rectangle of the screen into 32-bit top-down pixels and saves them as an
 * RGB PNG in a screenshots folder. Capture picks one of three sources: the window's own DC, the
 * screen DC at the rectangle's origin, or the window painting itself through WM_PRINT. WritePng
 * turns those rows into PNG scanlines, deflates them with zlib and wraps them in IHDR, IDAT and
 * IEND chunks. Each public function calls Capture and then WritePng, except PrintWindowPixels,
 * which returns the raw pixel bytes instead of a file.
 */
#include "tests/controls/win/ScreenShot.h"

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

// PNG integers are big-endian, so the most significant byte goes first; for example, 300 becomes
// the bytes 00 00 01 2C.
void Put32(std::string& out, std::uint32_t v) {
    out += static_cast<char>(v >> 24);
    out += static_cast<char>(v >> 16);
    out += static_cast<char>(v >> 8);
    out += static_cast<char>(v);
}

// The length counts only the data, but the CRC-32 covers the type and the data together; for IEND
// the data is empty, so the length is 0 and the CRC covers just the four type bytes.
void Chunk(std::string& png, const char* type, const std::string& data) {
    Put32(png, static_cast<std::uint32_t>(data.size()));
    std::string body = std::string(type, 4) + data;
    png += body;
    Put32(png, static_cast<std::uint32_t>(
                   ::crc32(0, reinterpret_cast<const Bytef*>(body.data()), body.size())));
}

// BGRX rows, top-down, into an RGB PNG.
bool WritePng(const std::string& path, int width, int height,
              const std::vector<std::uint8_t>& bgrx) {
    std::string raw;
    for (int y = 0; y < height; ++y) {
        // Each scanline starts with filter byte 0, so a row takes 1 + 3 * width bytes; a 2x1 image
        // gives 7 raw bytes.
        raw += '\0';
        for (int x = 0; x < width; ++x) {
            // Each source pixel is 4 bytes wide, and the offset is computed in size_t.
            const std::uint8_t* p = &bgrx[(static_cast<size_t>(y) * width + x) * 4];
            // The bytes are stored as B, G, R, X, so reading indices 2, 1, 0 yields R, G, B and
            // drops the fourth byte.
            raw += static_cast<char>(p[2]);
            raw += static_cast<char>(p[1]);
            raw += static_cast<char>(p[0]);
        }
    }
    // compressBound gives the worst-case output size; compress writes the actual length back into
    // size, and resize then trims the buffer to it.
    uLongf size = ::compressBound(raw.size());
    std::string packed(size, '\0');
    if (::compress(reinterpret_cast<Bytef*>(&packed[0]), &size,
                   reinterpret_cast<const Bytef*>(raw.data()), raw.size()) != Z_OK)
        return false;
    packed.resize(size);
    std::string png = "\x89PNG\r\n\x1a\n";
    std::string header;
    Put32(header, static_cast<std::uint32_t>(width));
    Put32(header, static_cast<std::uint32_t>(height));
    // These are bit depth 8, colour type 2 (truecolour RGB), and zero for compression, filter and
    // interlace.
    header += std::string("\x08\x02\x00\x00\x00", 5);
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", packed);
    Chunk(png, "IEND", std::string());
    ::CreateDirectoryA("screenshots", nullptr);
    // The folder creation above ignores its result, so a folder that already exists is fine; the
    // path is relative to the current directory.
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    // Both a complete write and a successful close are needed; the close runs even after a short
    // write.
    bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    return std::fclose(f) == 0 && ok;
}

// The rectangle is in screen coordinates and comes from area or from the window. The width and
// height outputs are set even when the function returns false, while bits is filled only on
// success.
bool Capture(HWND window, bool fromScreen, int& width, int& height, std::vector<std::uint8_t>& bits,
             const RECT* area = nullptr) {
    RECT rc;
    if (area)
        rc = *area;
    else
        ::GetWindowRect(window, &rc);
    width = rc.right - rc.left;
    height = rc.bottom - rc.top;
    // An empty or inverted rectangle returns before any GDI object is made.
    if (width <= 0 || height <= 0)
        return false;
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // A negative height makes the DIB top-down, which is the row order WritePng expects.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* pixels = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    bool ok = bitmap != nullptr;
    if (ok) {
        HGDIOBJ old = ::SelectObject(memory, bitmap);
        // With a window, the copy starts at 0,0 of the window DC and includes the non-client area;
        // with no window, it comes from the screen at rc.left/rc.top.
        if (fromScreen && window) {
            // The window's own DC: also works while a menu loop holds the pointer.
            HDC own = ::GetWindowDC(window);
            ::BitBlt(memory, 0, 0, width, height, own, 0, 0, SRCCOPY);
            ::ReleaseDC(window, own);
        } else if (fromScreen) {
            ::BitBlt(memory, 0, 0, width, height, screen, rc.left, rc.top, SRCCOPY);
        } else
            ::SendMessageA(window, WM_PRINT, reinterpret_cast<WPARAM>(memory),
                           PRF_CLIENT | PRF_NONCLIENT | PRF_CHILDREN | PRF_ERASEBKGND);
        ::GdiFlush();
        // The GdiFlush call above finishes batched drawing before the DIB memory is read directly.
        const auto* p = static_cast<const std::uint8_t*>(pixels);
        // The bytes are copied out before DeleteObject, because pixels points into the section's
        // own memory.
        bits.assign(p, p + static_cast<size_t>(width) * height * 4);
        ::SelectObject(memory, old);
        ::DeleteObject(bitmap);
    }
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    // The result tells only whether the bitmap was made; the BitBlt and WM_PRINT results do not
    // change it.
    return ok;
}

} // namespace

// && short-circuits, so no file is written when the capture fails; the file is
// screenshots\<name>.png.
bool SaveScreenShot(HWND window, const std::string& name) {
    int w = 0, h = 0;
    std::vector<std::uint8_t> bits;
    return Capture(window, true, w, h, bits) &&
           WritePng("screenshots\\" + name + ".png", w, h, bits);
}

// Passing a null window makes Capture copy from the screen DC at the area's top-left corner.
bool SaveScreenArea(const RECT& area, const std::string& name) {
    int w = 0, h = 0;
    std::vector<std::uint8_t> bits;
    return Capture(nullptr, true, w, h, bits, &area) &&
           WritePng("screenshots\\" + name + ".png", w, h, bits);
}

bool SavePrintedWindow(HWND window, const std::string& name) {
    int w = 0, h = 0;
    std::vector<std::uint8_t> bits;
    return Capture(window, false, w, h, bits) &&
           WritePng("screenshots\\" + name + ".png", w, h, bits);
}

// The bytes are the raw DIB rows, 4 per pixel in B, G, R, X order, with pixel (x, y) at (y * width
// + x) * 4; they are not converted to RGB.
bool PrintWindowPixels(HWND window, int& width, int& height, std::string& pixels) {
    std::vector<std::uint8_t> bits;
    if (!Capture(window, false, width, height, bits))
        return false;
    pixels.assign(bits.begin(), bits.end());
    return true;
}
