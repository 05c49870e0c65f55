#pragma once
// A web page search template: between a start text (prologue) and an end text (epilogue) it
// repeats a pattern of literals and named fields over the page; each repetition gives one
// record (CWebResult). The records are merged with those of the last match, so reading,
// keep and deleted states survive an update.
#include "columns/FeedMerge.h"
#include "columns/TemplateToken.h"
#include "columns/WebResult.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CArchive;
namespace XML {
class Node;
}

class CSearchTemplate {
public:
    // Where the last match ended and why.
    enum MatchStatus { MatchOk = 0, MatchRegexpAborted = 1, MatchStopped = 2 };
    // The most records one template keeps: what a tree file reads back.
    static constexpr std::int32_t kMaxResults = 1000000;

    std::int32_t GetMaxOccure() const { return m_maxOccure; }
    void SetMaxOccure(std::int32_t value) { m_maxOccure = value < 0 ? 0 : value; }
    // Records the last match found.
    std::int32_t GetFoundCount() const { return m_foundCount; }
    const std::string& GetName() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }
    const std::string& GetPattern() const { return m_pattern; }
    const std::string& GetPrologue() const { return m_prologue; }
    const std::string& GetEpilogue() const { return m_epilogue; }
    void SetPrologue(const std::string& text) { m_prologue = text; }
    void SetEpilogue(const std::string& text) { m_epilogue = text; }
    bool GetMatchCase() const { return m_matchCase; }
    // On: line breaks on the page and in the literals are compared as they stand. Off: a
    // run of line breaks on either side is passed over.
    bool GetLineBreaks() const { return m_lineBreaks; }
    bool GetClean() const { return m_clean; }
    bool GetImages() const { return m_images; }
    void SetOptions(bool matchCase, bool lineBreaks, bool clean, bool images);

    // Parses the text in the syntax of the template version (100 or 135); an empty text
    // clears the tokens. The text is kept either way; false when it did not parse or holds
    // more than kMaxSearchTokens tokens (the tokens are then empty and matching does
    // nothing).
    bool SetPattern(const std::string& text, int version);
    const CTemplateTokenList& GetTokens() const { return m_tokens; }
    std::vector<std::string> ListFieldNames() const;
    int FindFieldIndex(const std::string& name) const;
    const CTemplateToken* GetTextToken(int n) const;
    int CountTextTokens() const;

    const std::vector<CWebResultRef>& GetResults() const { return m_results; }
    CWebResultRef GetResult(std::size_t index) const;
    void SetResults(std::vector<CWebResultRef> results) {
        m_results = std::move(results);
        m_resultsStamp = NewLineage();
    }
    // Changes whenever the set of records does (never to a value another template's records
    // have had), so a look-up built from them knows when it is stale.
    std::uint64_t GetResultsStamp() const { return m_resultsStamp; }

    // Cuts the records out of the page and merges them with the previous ones (the page
    // address resolves relative addresses in the values). Regular-expression fields run under
    // a step budget; a field whose expression gave up stores "regexp error" and the status
    // says so. At most kMaxResults records are kept, the newest first. `stop` is asked
    // between records; when it answers true the match ends with MatchStopped and the
    // previous records stay as they were.
    MatchStatus Match(const char* page, std::size_t length, const CArchiveRule& archive,
                      const std::string& pageUrl = std::string(), UnixTime32 now = 0,
                      const std::function<bool()>& stop = {});
    // The two halves of Match, for a caller that cuts the records out of the page without
    // holding the lock that guards the records (a copy of the settings may do it) and then
    // merges them under that lock. FindRecords leaves `found` empty when the template has no
    // fields; MergeRecords takes the records of `now` in place of the previous ones.
    bool HasFields() const;
    MatchStatus FindRecords(const char* page, std::size_t length, const std::string& pageUrl,
                            UnixTime32 now, const std::function<bool()>& stop,
                            std::vector<CWebResultRef>& found) const;
    void MergeRecords(std::vector<CWebResultRef> found, const CArchiveRule& archive,
                      UnixTime32 now);

    void CopyFrom(const CSearchTemplate& other);
    // Everything but the records and their count.
    void CopySettingsFrom(const CSearchTemplate& other);
    std::unique_ptr<CSearchTemplate> Clone() const;
    // A new template has a lineage of its own; a clone (or a template copied over with
    // CopyFrom) takes the lineage of the one it was copied from. An edited copy finds by it
    // the template it stands for, whose records may have changed since the copy was taken.
    std::uint64_t GetLineage() const { return m_lineage; }

    // One chunk; see the file formats notes.
    void Serialize(CArchive& ar);
    // The "search" element of a column element.
    void WriteXml(std::string& out, int indent) const;
    // Reads a "search" element; `decode` takes the texts out of the column files' percent
    // form. False when its pattern holds more tokens than a tree file reads back.
    bool ReadXml(const XML::Node& element, int version, bool decode);

private:
    static std::uint64_t NewLineage();

    std::uint64_t m_lineage = NewLineage();
    std::uint64_t m_resultsStamp = NewLineage();
    std::int32_t m_maxOccure = 0;
    std::int32_t m_foundCount = 0;
    std::string m_name;
    std::string m_pattern;
    std::string m_prologue;
    std::string m_epilogue;
    CTemplateTokenList m_tokens;
    std::vector<CWebResultRef> m_results;
    bool m_matchCase = false;
    bool m_lineBreaks = true;
    bool m_clean = false;
    bool m_images = false;
};

// The value of a field's regular expression over an extracted text: the text itself for an
// empty expression, "regexp error" when it does not parse or gives up, "no matches" when it
// does not match, else its groups joined (at most 256).
std::string MatchRegexpField(const std::string& regexp, const std::string& text,
                             bool* aborted = nullptr);
