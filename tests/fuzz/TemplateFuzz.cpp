// Search and output templates from hostile bytes: the first byte picks the options, the bytes
// up to the first zero are a search pattern (both syntaxes), up to the next zero an output
// pattern, the rest a page. The search template matches the page twice (the second time
// merging with the first), its record and the output template's record read back equal, and
// the output renders. Any crash, sanitizer report, hang or inconsistency is a bug.
#include "columns/OutputFields.h"
#include "columns/OutputTemplate.h"
#include "columns/ScriptColumn.h"
#include "columns/SearchTemplate.h"
#include "columns/WebColumn.h"
#include "columns/WebOutput.h"
#include "foundation/Archive.h"
#include "foundation/MemoryArchiveStream.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void Require(bool condition) {
    if (!condition)
        std::abort();
}

std::string NextPart(const char*& p, const char* end) {
    const void* zero = std::memchr(p, 0, static_cast<std::size_t>(end - p));
    const char* stop = zero ? static_cast<const char*>(zero) : end;
    std::string part(p, stop);
    p = zero ? stop + 1 : end;
    return part;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const unsigned options = data[0];
    const char* p = reinterpret_cast<const char*>(data) + 1;
    const char* end = reinterpret_cast<const char*>(data) + size;
    const std::string pattern = NextPart(p, end);
    const std::string outputPattern = NextPart(p, end);
    const std::string page(p, end);
    const int version = options & 1 ? 100 : 135;

    CTemplateTokenList tokens;
    int error = 0;
    if (ParseSearchPattern(pattern, version, tokens, error)) {
        Require(!tokens.empty());
        // The joined form parses again (a field value holding both kinds of quote cannot be
        // written back whole, so the tokens may differ).
        CTemplateTokenList again;
        int againError = 0;
        ParseSearchPattern(JoinSearchPattern(tokens), 135, again, againError);
        ValidateSearchPattern(tokens, error);
    }

    CSearchTemplate search;
    search.SetName("t");
    search.SetOptions(options & 2, options & 4, options & 8, options & 16);
    search.SetMaxOccure(options & 32 ? 3 : 0);
    search.SetPattern(pattern, version);
    if ((options & 64) && page.size() >= 5)
        search.SetPrologue(page.substr(0, 3) + "{*}" + page.substr(3, 2));
    CArchiveRule rule;
    rule.enabled = options & 128;
    rule.depth = 5;
    search.Match(page.data(), page.size(), rule, "http://example.com/a/", 1000);
    search.Match(page.data(), page.size(), rule, "http://example.com/a/", 2000);
    Require(static_cast<std::size_t>(search.GetFoundCount()) <= search.GetResults().size());

    SetArchiveVersion(ARCHIVE_VERSION_CURRENT);
    CMemoryArchiveStream stream;
    {
        CArchive ar(stream, CArchive::Storing);
        search.Serialize(ar);
    }
    CSearchTemplate back;
    {
        CMemoryArchiveStream in(stream.Bytes());
        CArchive ar(in, CArchive::Loading);
        back.Serialize(ar);
    }
    Require(back.GetTokens() == search.GetTokens());
    Require(back.GetResults().size() == search.GetResults().size());

    COutputTemplate output;
    output.SetPattern(outputPattern);
    // Written back and compiled again, the pattern gives the same tokens.
    COutputTokenList recompiled;
    CompileTemplate(OutputTokensText(output.GetTokens()), recompiled);
    Require(OutputTokensText(recompiled) == OutputTokensText(output.GetTokens()));
    output.SetMaxOccure(options & 32 ? 2 : 0);
    CWebOutputSource source;
    source.templates = {&search};
    std::string html;
    RenderWebOutput(output, source, html, options & 2, options & 4, options & 8);
    std::vector<std::string> list;
    RenderRecordsToList(output, search, list);

    // The page's bytes as web and script column records: damage ends in CArchiveExeption.
    for (int kind = 0; kind < 2; ++kind) {
        try {
            CMemoryArchiveStream in(page);
            CArchive ar(in, CArchive::Loading);
            if (kind == 0) {
                CWebColumn column;
                column.Load(ar);
            } else {
                CScriptColumn column;
                column.Load(ar);
            }
        } catch (const CArchiveExeption&) {
        }
    }
    return 0;
}
