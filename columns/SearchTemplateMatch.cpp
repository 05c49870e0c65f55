// CSearchTemplate::Match: cutting records out of a page and merging them with the previous
// ones.
#include "columns/Column.h"
#include "columns/SameRecordIndex.h"
#include "columns/SearchTemplate.h"
#include "foundation/CharCase.h"
#include "foundation/HtmlNodeList.h"
#include "foundation/RegExp.h"

#include <algorithm>
#include <functional>
#include <optional>

namespace {

// ApplyRegexp joins only the first 256 entries of match.groups; a match reporting 300 groups
// contributes the same text as one reporting 256.
constexpr std::size_t kMaxGroups = 256;
const char kRegexpError[] = "regexp error";
const char kNoMatches[] = "no matches";

// CR and LF each count as one break, so a CRLF pair is two breaks, and each is passed over on its
// own when line breaks are ignored.
bool IsLineBreak(char c) {
    return c == '\r' || c == '\n';
}

// Hashing and comparing both go through LowerChar, so two bytes that FoldEqual calls equal always
// hash alike, as the Boyer–Moore–Horspool searcher requires.
struct FoldHash {
    std::size_t operator()(char c) const { return LowerChar(static_cast<unsigned char>(c)); }
};
struct FoldEqual {
    bool operator()(char a, char b) const {
        return LowerChar(static_cast<unsigned char>(a)) == LowerChar(static_cast<unsigned char>(b));
    }
};

// Finds one literal in a range of the page by the template's case and line-break options.
class LiteralFinder {
public:
    // With line breaks off, the breaks are stripped from the needle here and skipped on the page
    // side in Find. The searchers keep iterators into m_needle, so a finder is used where it was
    // built: FindRecords holds them behind unique_ptr or uses a temporary in place.
    LiteralFinder(const std::string& needle, bool matchCase, bool lineBreaks)
        : m_needle(needle), m_matchCase(matchCase), m_lineBreaks(lineBreaks) {
        if (!lineBreaks)
            m_needle.erase(std::remove_if(m_needle.begin(), m_needle.end(), IsLineBreak),
                           m_needle.end());
        // The searchers are built once per literal, and only for the exact-bytes path. The
        // case-folding one uses FoldHash and FoldEqual; the line-break-skipping path compares byte
        // by byte instead.
        if (lineBreaks && !m_needle.empty()) {
            if (matchCase)
                m_exact.emplace(m_needle.begin(), m_needle.end());
            else
                m_folded.emplace(m_needle.begin(), m_needle.end(), FoldHash(), FoldEqual());
        }
    }

    // The match's first byte and the byte after its last, inside [from, to).
    bool Find(const char* page, std::size_t from, std::size_t to, std::size_t& start,
              std::size_t& end) const {
        // The needle is empty for an empty literal, or for one made only of breaks with line
        // breaks off. start == end == from, so the caller's position does not move, and this
        // succeeds even at the very end of the range.
        if (m_needle.empty()) {
            // A literal made only of line breaks matches where it stands.
            start = end = from;
            return from <= to;
        }
        // An empty or inverted range cannot hold a non-empty needle.
        if (from >= to)
            return false;
        if (m_lineBreaks) {
            const char* first = page + from;
            const char* last = page + to;
            const char* hit = m_matchCase ? std::search(first, last, *m_exact)
                                          : std::search(first, last, *m_folded);
            if (hit == last)
                return false;
            start = static_cast<std::size_t>(hit - page);
            // On this path bytes match one for one, so the match is exactly as long as the needle.
            end = start + m_needle.size();
            return true;
        }
        // A match never starts on a break, and breaks inside it are stepped over. Example: needle
        // "ab" on page "a\r\nb" gives start 0, end 4. Breaks after the last matched byte are not
        // included in end.
        for (std::size_t pos = from; pos < to; ++pos) {
            if (IsLineBreak(page[pos]))
                continue;
            std::size_t p = pos;
            std::size_t i = 0;
            while (i < m_needle.size() && p < to) {
                if (IsLineBreak(page[p])) {
                    ++p;
                    continue;
                }
                if (!Same(page[p], m_needle[i]))
                    break;
                ++p;
                ++i;
            }
            if (i == m_needle.size()) {
                start = pos;
                end = p;
                return true;
            }
        }
        return false;
    }

private:
    bool Same(char a, char b) const { return m_matchCase ? a == b : FoldEqual()(a, b); }

    std::string m_needle;
    bool m_matchCase;
    bool m_lineBreaks;
    std::optional<std::boyer_moore_horspool_searcher<std::string::const_iterator>> m_exact;
    std::optional<
        std::boyer_moore_horspool_searcher<std::string::const_iterator, FoldHash, FoldEqual>>
        m_folded;
};

// A null expression means the field has none, so the text passes through unchanged. An invalid
// expression yields the error text without setting `aborted`; only a step-budget abort does.
// `aborted` is only ever set, never cleared, so callers start it at false.
std::string ApplyRegexp(const CRegExp* regexp, const std::string& text, bool& aborted) {
    if (!regexp)
        return text;
    if (!regexp->IsValid())
        return kRegexpError;
    RegExpMatch match;
    switch (regexp->Match(text, match)) {
    case RegExpStatus::NoMatch:
        return kNoMatches;
    case RegExpStatus::Aborted:
        aborted = true;
        return kRegexpError;
    case RegExpStatus::Matched:
        break;
    }
    std::string value;
    // The groups are concatenated with no separator between them.
    const std::size_t groups = std::min(match.groups.size(), kMaxGroups);
    for (std::size_t i = 0; i < groups; ++i)
        value += match.Group(text, i);
    return value;
}

// There is one plan per token, sharing the token's index. `field` is set only for field tokens.
// `regexp` is compiled once per page and is null when the field has no expression.
struct FieldPlan {
    const CTemplateField* field;
    std::unique_ptr<CRegExp> regexp;
};

} // namespace

// The expression is compiled anew on every call, whereas FindRecords compiles each field's
// expression once per page. `*aborted` is written on every call and is false for an empty
// expression.
std::string MatchRegexpField(const std::string& regexp, const std::string& text, bool* aborted) {
    bool gaveUp = false;
    std::string value;
    if (regexp.empty()) {
        value = text;
    } else {
        const CRegExp compiled(regexp, true);
        value = ApplyRegexp(&compiled, text, gaveUp);
    }
    if (aborted)
        *aborted = gaveUp;
    return value;
}

CSearchTemplate::MatchStatus CSearchTemplate::Match(const char* page, std::size_t length,
                                                    const CArchiveRule& archive,
                                                    const std::string& pageUrl, UnixTime32 now,
                                                    const std::function<bool()>& stop) {
    // Without fields or a page, nothing changes: the records, the count and the stamp stay as they
    // were.
    if (!HasFields() || !page)
        return MatchOk;
    // The time is fixed once, so the records received here and the days-based archive cut in
    // MergeRecords use the same instant.
    if (now == 0)
        now = CurrentTime32();
    std::vector<CWebResultRef> found;
    const MatchStatus status = FindRecords(page, length, pageUrl, now, stop, found);
    // On a stop, `found` is dropped and MergeRecords is skipped, so m_results, m_foundCount and
    // the stamp are left untouched.
    if (status == MatchStopped)
        return status;
    // An aborted expression still merges; its field holds the error text.
    MergeRecords(std::move(found), archive, now);
    return status;
}

bool CSearchTemplate::HasFields() const {
    return std::any_of(m_tokens.begin(), m_tokens.end(),
                       [](const CTemplateToken& t) { return t.IsField(); });
}

CSearchTemplate::MatchStatus CSearchTemplate::FindRecords(const char* page, std::size_t length,
                                                          const std::string& pageUrl,
                                                          UnixTime32 now,
                                                          const std::function<bool()>& stop,
                                                          std::vector<CWebResultRef>& found) const {
    found.clear();
    // fieldCount is later used to keep only records that hold a value for every field.
    const std::size_t fieldCount = static_cast<std::size_t>(std::count_if(
        m_tokens.begin(), m_tokens.end(), [](const CTemplateToken& t) { return t.IsField(); }));
    if (fieldCount == 0 || !page)
        return MatchOk;
    // This is repeated here because FindRecords may be called on its own, without Match.
    if (now == 0)
        now = CurrentTime32();

    // Literals and expressions are prepared once for the whole page.
    std::vector<std::unique_ptr<LiteralFinder>> finders(m_tokens.size());
    std::vector<FieldPlan> plans(m_tokens.size());
    // Index i serves both vectors: a literal token's finder is finders[i], and a field token's
    // plan is plans[i].
    for (std::size_t i = 0; i < m_tokens.size(); ++i) {
        const CTemplateToken& token = m_tokens[i];
        if (!token.IsField()) {
            finders[i] =
                std::make_unique<LiteralFinder>(token.GetLiteral(), m_matchCase, m_lineBreaks);
            continue;
        }
        plans[i].field = &token.GetField();
        if (!token.GetField().regexp.empty())
            plans[i].regexp = std::make_unique<CRegExp>(token.GetField().regexp, true);
    }

    // The prologue: its pieces between "{*}" marks, one after the other.
    std::size_t start = 0;
    std::size_t begin = 0;
    // Each piece is searched from the end of the previous one, and empty pieces (from leading,
    // trailing or doubled marks) are skipped. Example: "<ul>{*}<li>" finds "<ul>", then the first
    // "<li>" after it, and records start after that "<li>". A missing piece sets start to length,
    // so no records are found.
    while (begin <= m_prologue.size() && !m_prologue.empty()) {
        const std::size_t mark = m_prologue.find("{*}", begin);
        const std::string piece =
            m_prologue.substr(begin, mark == std::string::npos ? std::string::npos : mark - begin);
        if (!piece.empty()) {
            std::size_t s = 0;
            std::size_t e = 0;
            if (!LiteralFinder(piece, m_matchCase, m_lineBreaks).Find(page, start, length, s, e)) {
                start = length;
                break;
            }
            start = e;
        }
        if (mark == std::string::npos)
            break;
        // The 3 skips the "{*}" mark itself.
        begin = mark + 3;
    }
    std::size_t end = length;
    // The epilogue is searched only after the prologue's end. If it is absent, records run to the
    // end of the page; if found, the range ends at its first byte.
    if (!m_epilogue.empty() && start < length) {
        std::size_t s = 0;
        std::size_t e = 0;
        if (LiteralFinder(m_epilogue, m_matchCase, m_lineBreaks).Find(page, start, length, s, e))
            end = s;
    }

    // The value is cut to `length` bytes plus "..." (a negative length means no limit); for
    // example, length 5 turns "abcdefgh" into "abcde...". It is then parsed as HTML, its relative
    // addresses are resolved against the page, it is re-serialised (filtered when clean or images
    // is set), and finally it passes through the field's expression.
    auto finish = [&](std::string value, const FieldPlan& plan, bool& aborted) {
        if (plan.field->length >= 0 && value.size() > static_cast<std::size_t>(plan.field->length))
            value = value.substr(0, static_cast<std::size_t>(plan.field->length)) + "...";
        HTML::NodeList nodes;
        nodes.Parse(value);
        if (!pageUrl.empty())
            nodes.ResolveUrls(pageUrl);
        value = m_clean || m_images ? nodes.ToFilteredHtml(m_clean, m_images) : nodes.ToHtml();
        return ApplyRegexp(plan.regexp.get(), value, aborted);
    };

    MatchStatus status = MatchOk;
    std::size_t pos = start;
    bool more = true;
    // A limit of 0, or one above the cap, means kMaxResults. Example: m_maxOccure 20 keeps at most
    // 20 records.
    const std::size_t limit = m_maxOccure == 0 || m_maxOccure > kMaxResults
                                  ? static_cast<std::size_t>(kMaxResults)
                                  : static_cast<std::size_t>(m_maxOccure);
    // Each pass reads one repetition of the whole pattern, starting where the previous one ended.
    while (more && pos < end && found.size() < limit) {
        // Asked once per record, before it is read; Match then drops whatever was found.
        if (stop && stop())
            return MatchStopped;
        const std::size_t recordStart = pos;
        auto record = std::make_shared<CWebResult>();
        record->SetReceived(now);
        // A literal must be found from pos. A field takes the text up to the literal after it, and
        // that literal is consumed in the same step (++i). A field last in the pattern takes
        // everything up to the end of the range. Example: for "<b>", field, "</b>", the value is
        // the text between the tags, and pos ends after "</b>".
        for (std::size_t i = 0; i < m_tokens.size() && more; ++i) {
            std::size_t s = 0;
            std::size_t e = 0;
            if (!m_tokens[i].IsField()) {
                if (!finders[i]->Find(page, pos, end, s, e))
                    more = false;
                else
                    pos = e;
                continue;
            }
            const std::size_t fieldIndex = i;
            std::size_t valueEnd = end;
            std::size_t next = end;
            if (i + 1 < m_tokens.size() && !m_tokens[i + 1].IsField()) {
                // Without its closing literal the record cannot be completed, and matching ends.
                if (!finders[i + 1]->Find(page, pos, end, s, e)) {
                    more = false;
                    continue;
                }
                valueEnd = s;
                next = e;
                ++i;
            } else if (i + 1 < m_tokens.size()) {
                // Two fields side by side (a pattern that does not validate): the first is empty.
                valueEnd = next = pos;
            }
            bool aborted = false;
            CWebValue value;
            value.text =
                finish(std::string(page + pos, valueEnd - pos), plans[fieldIndex], aborted);
            value.important = plans[fieldIndex].field->important;
            if (aborted)
                status = MatchRegexpAborted;
            record->Values().push_back(std::move(value));
            // next is just past the literal that closed the field, or the range end for a trailing
            // field.
            pos = next;
        }
        // A literal not found ends the whole match, and the partial record is dropped.
        if (!more)
            break;
        // A record that takes no text would repeat without end.
        if (pos == recordStart)
            break;
        // Only a record with a value for every field is kept.
        if (record->Values().size() == fieldCount)
            found.push_back(std::move(record));
    }
    return status;
}

void CSearchTemplate::MergeRecords(std::vector<CWebResultRef> found, const CArchiveRule& archive,
                                   UnixTime32 now) {
    // This counts only the fresh records, before kept and archived ones are appended.
    m_foundCount = static_cast<std::int32_t>(found.size());

    // Merge with the previous records: each fresh one takes the marks of the first previous
    // record that is the same, found through a hash of the texts both sides compare.
    std::vector<CWebResultRef> previous;
    // The previous records are taken out of m_results and every one of them loses its new mark; a
    // fresh record that matches one is also set not new.
    previous.swap(m_results);
    for (const CWebResultRef& old : previous)
        old->SetNew(false);
    std::vector<bool> taken(previous.size(), false);
    // A fresh record with no match keeps the received time `now` that FindRecords gave it. `taken`
    // makes sure the unmatched previous records are sorted below.
    CSameRecordIndex index(previous);
    for (const CWebResultRef& fresh : found) {
        const std::size_t j = index.Take(*fresh);
        if (j == CSameRecordIndex::npos)
            continue;
        const CWebResult& old = *previous[j];
        fresh->SetUnread(old.IsUnread());
        fresh->SetKeep(old.IsKeep());
        fresh->SetDeleted(old.IsDeleted());
        // The first-seen time carries over, so the days-based archive ages a record from when it
        // first appeared.
        fresh->SetReceived(old.GetReceived());
        fresh->SetFlagged(old.IsFlagged());
        fresh->SetNew(false);
        taken[j] = true;
    }
    std::vector<CWebResultRef> rest;
    // Unmatched previous records marked keep are appended whatever the archive rule says; the rest
    // wait for the archive, still in their previous order.
    for (std::size_t j = 0; j < previous.size(); ++j) {
        if (taken[j])
            continue;
        if (previous[j]->IsKeep())
            found.push_back(previous[j]);
        else
            rest.push_back(previous[j]);
    }
    if (archive.enabled) {
        if (archive.type == CArchiveRule::Records) {
            // A negative depth counts as 0. Example: depth 30, 25 records so far and 10 in rest
            // gives room 5, so the first 5 of rest are appended.
            const std::size_t depth =
                archive.depth > 0 ? static_cast<std::size_t>(archive.depth) : 0;
            if (found.size() < depth) {
                const std::size_t room = std::min(depth - found.size(), rest.size());
                found.insert(found.end(), rest.begin(),
                             rest.begin() + static_cast<std::ptrdiff_t>(room));
            }
        } else {
            // The cut is computed in 64 bits so that a large depth cannot overflow. Example: now
            // 1,000,000 with depth 2 gives 827,200; records received at or after that are kept.
            const std::int64_t oldest =
                static_cast<std::int64_t>(now) - static_cast<std::int64_t>(archive.depth) * 86400;
            for (const CWebResultRef& old : rest) {
                if (old->GetReceived() >= oldest)
                    found.push_back(old);
            }
        }
    }
    // Records kept or archived past the cap go: the file could not hold them.
    if (found.size() > static_cast<std::size_t>(kMaxResults))
        found.resize(static_cast<std::size_t>(kMaxResults));
    // The fresh stamp tells any look-up built from the old records that it is stale.
    m_results.swap(found);
    m_resultsStamp = NewLineage();
}
