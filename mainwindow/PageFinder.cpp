/*
 * Runs find-in-page over a CPageSearchSurface. It keeps the text, flags and the last match's
 * bookmark between calls, so each search continues after the previous match and wraps to the top
 * once.
 */
#include "mainwindow/PageFinder.h"

long PageFindFlags(bool matchCase, bool wholeWord) {
    // Both set gives 6 (4 | 2).
    return (matchCase ? kFindMatchCase : 0) | (wholeWord ? kFindWholeWord : 0);
}

void CPageFinder::Forget() {
    m_bookmark.clear();
    m_hasBookmark = false;
}

CPageFinder::Result CPageFinder::FindPageText(CPageSearchSurface& page, const std::string& text,
                                              long flags) {
    // The same text keeps the bookmark even with new flags, so searching again moves on to the
    // next match.
    if (text != m_text)
        Forget();
    m_text = text;
    m_flags = flags;
    return Search(page);
}

CPageFinder::Result CPageFinder::FindNext(CPageSearchSurface& page) {
    return Search(page);
}

CPageFinder::Result CPageFinder::Search(CPageSearchSurface& page) {
    if (m_text.empty())
        return NoPage;
    // At most twice: after the last match, then (wrapping once) from the top.
    for (int pass = 0; pass < 2; ++pass) {
        const bool after = m_hasBookmark && page.StartAfter(m_bookmark);
        if (!after) {
            Forget();
            if (!page.StartAtTop())
                return NoPage;
        }
        std::wstring match;
        if (page.Find(m_text, m_flags, match)) {
            m_bookmark = match;
            m_hasBookmark = true;
            return Found;
        }
        // A failed search from the top has covered the whole page. A failed search after the
        // bookmark drops it, and the second pass wraps to the top.
        if (!after)
            return NotFound;
        Forget();
    }
    return NotFound;
}
