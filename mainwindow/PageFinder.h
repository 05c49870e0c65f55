#pragma once
// Find in page, apart from the browser: the searched text, its flags and the bookmark of the
// last match, and the steps of one search over a page's text (after the last match, then once
// more from the top). The page itself is a CPageSearchSurface: the browser's document in the
// program, a plain text in the tests.
#include <string>

// The browser's findText flags.
constexpr long kFindWholeWord = 2;
constexpr long kFindMatchCase = 4;
long PageFindFlags(bool matchCase, bool wholeWord);

class CPageSearchSurface {
public:
    virtual ~CPageSearchSurface() = default;
    // A range over the page's whole text; false when there is no page to search.
    virtual bool StartAtTop() = 0;
    // A range from one character after the match of `bookmark` to the end; false when the
    // bookmark can no longer be moved to (the page changed).
    virtual bool StartAfter(const std::wstring& bookmark) = 0;
    // Searches the range; a match is selected, scrolled into view and its bookmark returned.
    virtual bool Find(const std::string& text, long flags, std::wstring& bookmark) = 0;
};

class CPageFinder {
public:
    enum Result {
        Found,
        NotFound, // the caller tells the user
        NoPage,   // nothing to search (no document, no text): nothing is said
    };

    // A new search: another text forgets the last match.
    Result FindPageText(CPageSearchSurface& page, const std::string& text, long flags);
    // The stored text again, after the last match.
    Result FindNext(CPageSearchSurface& page);

    const std::string& GetText() const { return m_text; }
    long GetFlags() const { return m_flags; }
    bool HasBookmark() const { return m_hasBookmark; }

private:
    Result Search(CPageSearchSurface& page);
    void Forget();

    std::string m_text;
    long m_flags = 0;
    std::wstring m_bookmark;
    bool m_hasBookmark = false;
};
