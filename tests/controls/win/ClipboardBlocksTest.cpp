// The clipboard text with its locale entry: the locale goes first and is the 4-byte locale id
// (not its digits as text), the text follows with its terminating zero; without a locale the
// text alone.
#include "controls/win/ClipboardBlocks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<UINT> Formats() {
    std::vector<UINT> formats;
    if (!::OpenClipboard(nullptr))
        return formats;
    for (UINT f = ::EnumClipboardFormats(0); f; f = ::EnumClipboardFormats(f))
        formats.push_back(f);
    ::CloseClipboard();
    return formats;
}

struct Block {
    std::size_t size = 0;
    std::string bytes;
};

Block Read(UINT format) {
    Block block;
    if (!::OpenClipboard(nullptr))
        return block;
    if (HANDLE h = ::GetClipboardData(format)) {
        block.size = ::GlobalSize(h);
        if (const char* p = static_cast<const char*>(::GlobalLock(h)))
            block.bytes.assign(p, block.size);
        ::GlobalUnlock(h);
    }
    ::CloseClipboard();
    return block;
}

} // namespace

TEST(ClipboardBlocks, LocaleEntryIsTheFourByteIdBeforeTheText) {
    const std::string text = "\xCF\xF0\xE8\xE2\xE5\xF2";
    ASSERT_TRUE(CopyTextWithLocale(nullptr, text, 0x0419));
    const std::vector<UINT> formats = Formats();
    ASSERT_GE(formats.size(), 2u);
    EXPECT_EQ(formats[0], static_cast<UINT>(CF_LOCALE));
    EXPECT_EQ(formats[1], static_cast<UINT>(CF_TEXT));

    const Block locale = Read(CF_LOCALE);
    ASSERT_GE(locale.size, sizeof(DWORD));
    DWORD id = 0;
    std::memcpy(&id, locale.bytes.data(), sizeof id);
    EXPECT_EQ(id, 0x0419u);
    // Never the digits of a number as text, which a reader would take as a garbage locale.
    EXPECT_NE(locale.bytes.substr(0, 4), "1904");

    const Block copied = Read(CF_TEXT);
    EXPECT_EQ(std::string(copied.bytes.c_str()), text);
}

TEST(ClipboardBlocks, WithoutALocaleTheTextComesFirst) {
    ASSERT_TRUE(CopyTextWithLocale(nullptr, "plain text", 0));
    const std::vector<UINT> formats = Formats();
    ASSERT_FALSE(formats.empty());
    // The system may add a locale of its own for the text, but only after it.
    EXPECT_EQ(formats[0], static_cast<UINT>(CF_TEXT));
    EXPECT_EQ(std::string(Read(CF_TEXT).bytes.c_str()), "plain text");

    // An empty text is still a terminated text.
    ASSERT_TRUE(CopyTextWithLocale(nullptr, std::string(), 0));
    EXPECT_EQ(std::string(Read(CF_TEXT).bytes.c_str()), "");
}
