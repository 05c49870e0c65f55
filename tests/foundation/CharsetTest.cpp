// Charset conversions: a table of conversions between the code pages and UTF-8, with the
// unmappable code points and the invalid UTF-8 sequences that must end as blanks.
#include "foundation/Charset.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Builds a byte string from integer values, so a case can spell out bytes above 0x7F and zero
// bytes. A string literal would end at the first zero. Each int is narrowed to char, so only
// values 0 to 255 give the byte meant.
std::string B(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes)
        s += static_cast<char>(b);
    return s;
}

// Renders every byte as two upper-case hex digits and a space, so a failed comparison prints
// readable bytes rather than raw high characters. For example, 0xC3 gives 12 and 3, which is "C3
// ". Iterating as unsigned char keeps bytes above 0x7F from going negative before the shift.
std::string Hex(const std::string& s) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : s) {
        out += digits[c >> 4];
        out += digits[c & 15];
        out += ' ';
    }
    return out;
}

// One row of the conversion table. The input is converted in place from source to target and must
// then equal expected byte for byte. The name is streamed with a failure to tell which row broke.
struct ConvertCase {
    const char* name;
    CharsetKind source;
    CharsetKind target;
    std::string input;
    std::string expected;
};

} // namespace

TEST(Charset, ConversionTable) {
    const ConvertCase cases[] = {
        // KOI8-R to Windows-1251, whatever the target.
        {"koi8 lower a b", CharsetKoi8r, CharsetCp1252, B({0xC1, 0xC2}), B({0xE0, 0xE1})},
        {"koi8 upper YA, yo", CharsetKoi8r, CharsetCp1251, B({0xF1, 0xA3, 0xB3}),
         B({0xDF, 0xB8, 0xA8})},
        {"koi8-u letters", CharsetKoi8r, CharsetCp1251, B({0xA4, 0xA6, 0xAD, 0xBD, 0xAE}),
         B({0xBA, 0xB3, 0xB4, 0xA5, 0xA2})},
        {"koi8 box drawing has no 1251 byte", CharsetKoi8r, CharsetCp1251, B({0x80, 'a', 0x95}),
         B({' ', 'a', ' '})},
        // UTF-8 to each code page.
        {"A with cyrillic to 1251", CharsetUtf8, CharsetCp1251, B({0xD0, 0x90}), B({0xC0})},
        {"cyrillic to 1252 is a blank", CharsetUtf8, CharsetCp1252, B({0xD0, 0x90}), " "},
        {"euro to 1251", CharsetUtf8, CharsetCp1251, B({0xE2, 0x82, 0xAC}), B({0x88})},
        {"euro to 1250", CharsetUtf8, CharsetCp1250, B({0xE2, 0x82, 0xAC}), B({0x80})},
        {"euro to 1252", CharsetUtf8, CharsetCp1252, B({0xE2, 0x82, 0xAC}), B({0x80})},
        {"euro to 1256", CharsetUtf8, CharsetCp1256, B({0xE2, 0x82, 0xAC}), B({0x80})},
        {"euro to 1257", CharsetUtf8, CharsetCp1257, B({0xE2, 0x82, 0xAC}), B({0x80})},
        {"e acute to 1252", CharsetUtf8, CharsetCp1252, B({'c', 'a', 'f', 0xC3, 0xA9}),
         B({'c', 'a', 'f', 0xE9})},
        {"curly quotes to 1252", CharsetUtf8, CharsetCp1252,
         B({0xE2, 0x80, 0x9C, 0xE2, 0x80, 0x9D}), B({0x93, 0x94})},
        {"S caron to 1250", CharsetUtf8, CharsetCp1250, B({0xC5, 0xA0}), B({0x8A})},
        {"caron accent to 1250", CharsetUtf8, CharsetCp1250, B({0xCB, 0x87}), B({0xA1})},
        {"a ogonek to 1257", CharsetUtf8, CharsetCp1257, B({0xC4, 0x85}), B({0xE0})},
        {"arabic alef to 1256", CharsetUtf8, CharsetCp1256, B({0xD8, 0xA7}), B({0xC7})},
        {"arabic to 1252 is a blank", CharsetUtf8, CharsetCp1252, B({0xD8, 0xA7}), " "},
        {"U+0100 to 1252 is a blank, not 0x00", CharsetUtf8, CharsetCp1252, B({0xC4, 0x80}), " "},
        {"U+0141 to 1252 is a blank, not 0x41", CharsetUtf8, CharsetCp1252, B({0xC5, 0x81}), " "},
        {"U+0080 to 1251 is a blank", CharsetUtf8, CharsetCp1251, B({0xC2, 0x80}), " "},
        {"emoji is one blank", CharsetUtf8, CharsetCp1251, B({'x', 0xF0, 0x9F, 0x98, 0x80, 'y'}),
         "x y"},
        {"automatic is the system kind", CharsetUtf8, CharsetAutomatic, B({0xC3, 0xA9}),
         std::string(1, static_cast<char>(GetSystemCharsetKind() == CharsetCp1251 ? ' ' : 0xE9))},
        // Invalid UTF-8: each offending byte is one blank, the rest survives.
        {"lone lead at end", CharsetUtf8, CharsetCp1252, B({'a', 0xC3}), "a "},
        {"bad trailing byte", CharsetUtf8, CharsetCp1252, B({0xC3, 'b', 'c'}), " bc"},
        {"three-byte cut by ascii", CharsetUtf8, CharsetCp1252, B({0xE2, 0x82, 'z'}), "  z"},
        {"overlong slash", CharsetUtf8, CharsetCp1252, B({0xC0, 0xAF}), "  "},
        {"overlong three-byte", CharsetUtf8, CharsetCp1252, B({0xE0, 0x80, 0xAF}), "   "},
        {"lone continuation", CharsetUtf8, CharsetCp1252, B({0x80, 'q'}), " q"},
        {"illegal lead F8", CharsetUtf8, CharsetCp1252, B({0xF8, 0x88, 0x80, 0x80, 0x80}), "     "},
        {"surrogate", CharsetUtf8, CharsetCp1252, B({0xED, 0xA0, 0x80}), "   "},
        {"past U+10FFFF", CharsetUtf8, CharsetCp1252, B({0xF4, 0x90, 0x80, 0x80}), "    "},
        // ISO-8859-2 to Windows-1250; ISO-8859-1 is already Windows-1252.
        {"latin2 S caron, l stroke", CharsetIso88592, CharsetCp1250, B({0xA9, 0xB3, 0xE8}),
         B({0x8A, 0xB3, 0xE8})},
        {"latin2 control range blank", CharsetIso88592, CharsetCp1250, B({0x85, 'k'}), " k"},
        {"latin1 unchanged", CharsetIso88591, CharsetCp1252, B({0xE9, 0x93, 0xFF}),
         B({0xE9, 0x93, 0xFF})},
        // Already in a code page: nothing to do.
        {"1251 source untouched", CharsetCp1251, CharsetCp1252, B({0xC0, 0xFF}), B({0xC0, 0xFF})},
    };
    // Each row converts its own copy of input, so rows cannot affect one another. Comparing the
    // Hex forms instead of the raw strings makes a mismatch print as bytes.
    for (const auto& c : cases) {
        std::string text = c.input;
        ConvertCharset(text, c.source, c.target);
        EXPECT_EQ(Hex(text), Hex(c.expected)) << c.name;
    }
}

// Checks each code page's decoding into UTF-8. Bytes the page leaves undefined must become the
// three-byte replacement sequence.
TEST(Charset, CodePagesToUtf8) {
    EXPECT_EQ(Hex(Cp1250ToUtf8(B({0x8A}))), Hex(B({0xC5, 0xA0})));
    EXPECT_EQ(Hex(Cp1257ToUtf8(B({0xE0}))), Hex(B({0xC4, 0x85})));
    // ASCII passes through as one byte, while a high byte widens to two or three UTF-8 bytes, so
    // the output length is not tied to the input length.
    EXPECT_EQ(Hex(Cp1251ToUtf8(B({'A', 0xC0, 0xB9}))), Hex(B({'A', 0xD0, 0x90, 0xE2, 0x84, 0x96})));
    EXPECT_EQ(Hex(Cp1256ToUtf8(B({0xC7}))), Hex(B({0xD8, 0xA7})));
    EXPECT_EQ(Hex(Cp1252ToUtf8(B({0x80, 0xE9}))), Hex(B({0xE2, 0x82, 0xAC, 0xC3, 0xA9})));
    // Undefined bytes become the replacement character, never a zero byte that cuts the text.
    EXPECT_EQ(Hex(Cp1252ToUtf8(B({0x81, 'x'}))), Hex(B({0xEF, 0xBF, 0xBD, 'x'})));
    EXPECT_EQ(Hex(Cp1251ToUtf8(B({0x98}))), Hex(B({0xEF, 0xBF, 0xBD})));
    // A length check on growth: 1000 copies of a byte that decodes to three UTF-8 bytes must give
    // 3000. A result sized by the input length would fail here.
    EXPECT_EQ(Cp1251ToUtf8(std::string(1000, static_cast<char>(0x85))).size(), 3000u);
    // CodePageToUtf8 takes the page as a parameter and must agree with Cp1256ToUtf8 for the same
    // byte.
    EXPECT_EQ(Hex(CodePageToUtf8(B({0xC7}), CharsetCp1256)), Hex(B({0xD8, 0xA7})));
}

// For each nonzero byte of every listed page, the test decodes the byte to UTF-8 and checks that
// the result is valid. It then encodes the result back and requires the original byte, unless a
// blank came back for an undefined byte.
TEST(Charset, EveryCodePageRoundTripsThroughUtf8) {
    struct Page {
        CharsetKind kind;
        std::string (*toUtf8)(const std::string&);
        // fromUtf8 works in place on a char buffer and reports the new length through its size_t
        // reference, so the caller must shrink the string afterwards.
        void (*fromUtf8)(char*, std::size_t&);
    };
    const Page pages[] = {{CharsetCp1250, Cp1250ToUtf8, Utf8ToCp1250},
                          {CharsetCp1251, Cp1251ToUtf8, Utf8ToCp1251},
                          {CharsetCp1252, Cp1252ToUtf8, Utf8ToCp1252},
                          {CharsetCp1256, Cp1256ToUtf8, Utf8ToCp1256},
                          {CharsetCp1257, Cp1257ToUtf8, Utf8ToCp1257}};
    for (const auto& page : pages) {
        for (int b = 1; b < 256; ++b) {
            const std::string one(1, static_cast<char>(b));
            std::string utf8 = page.toUtf8(one);
            // ASSERT rather than EXPECT: the first invalid output ends the test, so fromUtf8 is
            // never fed it.
            ASSERT_TRUE(IsValidUtf8(utf8)) << page.kind << " byte " << b;
            std::size_t length = utf8.size();
            page.fromUtf8(utf8.data(), length);
            // The string keeps its old size after the in-place conversion, and resizing to the
            // reported length drops the unused tail. For example, a two-byte sequence turned back
            // into one byte leaves length 1.
            utf8.resize(length);
            // Undefined bytes come back as a blank; every defined byte comes back as itself.
            const bool undefined = utf8 == " " && b != ' ';
            if (!undefined) {
                EXPECT_EQ(Hex(utf8), Hex(one)) << page.kind << " byte " << b;
            }
        }
    }
}

// The string forms stop converting at the first zero byte and cut the string there. A source of
// converted byte, zero, byte comes back as the single converted byte, with the zero and everything
// after it gone.
TEST(Charset, StringFormsEndAtTheFirstZero) {
    std::string koi = B({0xC1, 0, 0xC2});
    ConvertKoi8rToCp1251(koi);
    EXPECT_EQ(Hex(koi), Hex(B({0xE0})));
    std::string latin2 = B({0xA9, 0, 'x'});
    ConvertIso88592ToCp1250(latin2);
    EXPECT_EQ(Hex(latin2), Hex(B({0x8A})));
    std::string latin1 = B({0xE9, 0, 'x'});
    ConvertLatin1ToCp1252(latin1);
    EXPECT_EQ(Hex(latin1), Hex(B({0xE9})));
}

TEST(Charset, Utf8Validity) {
    struct Case {
        std::string text;
        bool valid;
    };
    // Accepted sequences of one to four bytes sit beside rejected ones. The empty string counts as
    // valid.
    const Case cases[] = {
        {"", true},
        {"plain", true},
        {B({0xC3, 0xA9}), true},
        {B({0xE2, 0x82, 0xAC}), true},
        {B({0xF0, 0x9F, 0x98, 0x80}), true},
        {B({0xF4, 0x8F, 0xBF, 0xBF}), true},
        {B({0xED, 0x9F, 0xBF}), true},
        {B({0xC0, 0x80}), false},
        {B({0xC1, 0xBF}), false},
        {B({0xE0, 0x80, 0x80}), false},
        {B({0xF0, 0x80, 0x80, 0x80}), false},
        {B({0xF5, 0x80, 0x80, 0x80}), false},
        {B({0xF4, 0x90, 0x80, 0x80}), false},
        {B({0xED, 0xA0, 0x80}), false},
        {B({0xC3}), false},
        {B({0xE2, 0x82}), false},
        {B({0xC3, 0x41}), false},
        {B({0x80}), false},
        {B({0xFE}), false},
    };
    // Hex of the text is streamed on failure because most cases are not printable.
    for (const auto& c : cases)
        EXPECT_EQ(IsValidUtf8(c.text), c.valid) << Hex(c.text);
}

// EncodeUtf8Char appends to out and writes nothing for values UTF-8 cannot carry. After the three
// rejected values out is still empty, so the four-byte encoding that follows must start at offset
// 0.
TEST(Charset, EncodeSkipsWhatUtf8CannotHold) {
    std::string out;
    EncodeUtf8Char(0xD800, out);
    EncodeUtf8Char(0xDFFF, out);
    EncodeUtf8Char(0x110000, out);
    EXPECT_TRUE(out.empty());
    EncodeUtf8Char(0x1F600, out);
    EXPECT_EQ(Hex(out), Hex(B({0xF0, 0x9F, 0x98, 0x80})));
}
