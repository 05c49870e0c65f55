#pragma once
// A page's text as a UTF-8 view shows it, converted once from the code page the page is in,
// and the way between places in the two forms: a place in the view back to the byte of the
// page it stands at, and a byte of the page forward to the view. The page's bytes stay what
// every search over the page works on; the view only shows them.
//
// A byte the page's code page leaves undefined, and in a UTF-8 page every byte that is no part
// of a legal sequence, shows as U+FFFD: never as another letter.
#include "foundation/Charset.h"

#include <cstddef>
#include <string>
#include <vector>

class CUtf8PageText {
public:
    CUtf8PageText() = default;
    // `charset`: the page's code page (Automatic: the system's).
    CUtf8PageText(const std::string& page, CharsetKind charset);

    const std::string& Text() const { return m_text; }

    // A place inside one character (a view's place inside a UTF-8 sequence, or a page's inside
    // a multibyte character) stands at the character's start, or past its end with `roundUp`
    // (the end of a range, so that a character partly in it is taken whole). A place past the
    // end stands at the end.
    std::size_t ToPage(std::size_t shown, bool roundUp = false) const;
    std::size_t ToShown(std::size_t page, bool roundUp = false) const;

private:
    // A character whose forms are not one and the same byte; between two of them every byte
    // stands for itself.
    struct Wide {
        std::size_t page;
        std::size_t shown;
        unsigned char pageLength;
        unsigned char shownLength;
    };
    using Place = std::size_t Wide::*;
    using Length = unsigned char Wide::*;
    std::size_t Map(std::size_t at, bool roundUp, Place from, Length fromLength, Place to,
                    Length toLength, std::size_t fromSize, std::size_t toSize) const;

    std::string m_text;
    std::size_t m_pageSize = 0;
    std::vector<Wide> m_wide;
};
