// Search templates: both pattern syntaxes with every error code, field attributes, matching
// (repetitions, limits, prologue with skips, epilogue, lengths, regular expressions, options),
// the merge with the previous records, and the record and XML forms across version gates.
#include "columns/SearchTemplate.h"
#include "foundation/Archive.h"
#include "foundation/MemoryArchiveStream.h"
#include "foundation/XmlDocument.h"

#include <gtest/gtest.h>

namespace {

// Renders tokens as "F" plus the field's text form or "L:" plus the literal, joined by "|". For
// example, "<b>{title}</b>" becomes "L:<b>|F{title}|L:</b>".
std::string Describe(const CTemplateTokenList& tokens) {
    std::string out;
    for (const CTemplateToken& t : tokens) {
        if (!out.empty())
            out += "|";
        out += t.IsField() ? "F" + t.GetText() : "L:" + t.GetLiteral();
    }
    return out;
}

// Each row gives the text, the pattern version, whether parsing succeeds and with what code, the
// tokens, and whether validation succeeds and with what code. At 135 a field is "{name}" and "{*}"
// leaves no token. At 100 literals and "%"-marked fields each sit in braces, and text outside them
// is dropped. The same text fails at 120.
TEST(SearchPattern, BothSyntaxesAndErrors) {
    const struct {
        const char* text;
        int version;
        bool parses;
        int parseError;
        const char* tokens;
        bool valid;
        int validError;
    } cases[] = {
        {"<b>{title}</b>", 135, true, 0, "L:<b>|F{title}|L:</b>", true, 0},
        {"<a href=\"{link}\">{title}</a>", 135, true, 0,
         "L:<a href=\"|F{link}|L:\">|F{title}|L:</a>", true, 0},
        {"<td>{*}<b>{x length=5}</b>", 135, true, 0, "L:<td>|L:<b>|F{x length=5}|L:</b>", true, 0},
        {"{a}{b}", 135, true, 0, "F{a}|F{b}", false, 2},
        {"only text", 135, true, 0, "L:only text", false, 4},
        {"{*}", 135, false, 1, "", false, 1},
        {"<b>{title", 135, false, 3, "", false, 1},
        {"{t regexp='a}b'}!", 135, true, 0, "F{t regexp=\"a}b\"}|L:!", true, 0},
        {"", 135, false, 0, "", false, 1},
        {"<b>{title}</b>", 120, false, 0, "", false, 1},
        {"ignored{<b>}{%title}{</b>}", 100, true, 0, "L:<b>|F{title}|L:</b>", true, 0},
        {"{<b>}{%t important=false}{'}'}", 100, true, 0, "L:<b>|F{t important=false}|L:'}'", true,
         0},
        {"{<b>{%title}}", 100, false, 3, "", false, 1},
        {"{<b>", 100, false, 3, "", false, 1},
        {"no braces", 100, false, 1, "", false, 1},
        {"{%a}{%b}", 100, true, 0, "F{a}|F{b}", false, 2},
    };
    // Rows that fail to parse still go through validation with the empty token list, which always
    // gives code 1 in this table.
    for (const auto& c : cases) {
        CTemplateTokenList tokens;
        // Starting at -1 proves the parser writes the code even on success, where it must become
        // 0.
        int error = -1;
        EXPECT_EQ(ParseSearchPattern(c.text, c.version, tokens, error), c.parses) << c.text;
        EXPECT_EQ(error, c.parseError) << c.text;
        // A failed parse leaves no tokens: every failing row expects "".
        EXPECT_EQ(Describe(tokens), c.tokens) << c.text;
        // Also starts at -1, so a passing validation must write 0.
        int validError = -1;
        EXPECT_EQ(ValidateSearchPattern(tokens, validError), c.valid) << c.text;
        EXPECT_EQ(validError, c.validError) << c.text;
    }
}

// Each attribute string must print as the expected text. That text is then parsed again without
// its braces and must give an equal field, so the text form round-trips. The rows show several
// things: a bare first word is the name; "important=yes" comes out as important=false; single or
// double quotes are accepted; and values holding a double quote are written in single quotes.
TEST(SearchPattern, FieldAttributesAndTextForm) {
    const struct {
        const char* attributes;
        const char* text;
    } cases[] = {
        {"title", "{title}"},
        {"name=title length=10", "{title length=10}"},
        {"title important=false", "{title important=false}"},
        {"title important=yes", "{title important=false}"},
        {"t regexp=\"{\\d+}\" left='<' right=\">\"",
         "{t regexp=\"{\\d+}\" left=\"<\" right=\">\"}"},
        {"t regexp='say \"hi\"'", "{t regexp='say \"hi\"'}"},
        {"'quoted name'", "{name=\"quoted name\"}"},
        {"", "{}"},
    };
    for (const auto& c : cases) {
        CTemplateField field;
        field.ParseAttributes(c.attributes);
        EXPECT_EQ(field.ToString(), c.text) << c.attributes;
        CTemplateField again;
        const std::string text = field.ToString();
        // substr(1, size - 2) drops the outer braces. Even the empty case prints "{}", so the size
        // is at least 2.
        again.ParseAttributes(text.substr(1, text.size() - 2));
        EXPECT_EQ(again, field) << c.attributes;
    }
    CTemplateTokenList tokens;
    int error = 0;
    // "{*}" makes no token of its own, yet the joined text puts it back where it stood.
    ASSERT_TRUE(ParseSearchPattern("<i>{*}<b>{x}</b>", 135, tokens, error));
    EXPECT_EQ(JoinSearchPattern(tokens), "<i>{*}<b>{x}</b>");
}

// One string per result, its values joined by "|", e.g. "one|1". A result with one value gives
// just that value.
std::vector<std::string> Values(const CSearchTemplate& t) {
    std::vector<std::string> out;
    for (const CWebResultRef& r : t.GetResults()) {
        std::string row;
        for (const CWebValue& v : r->Values())
            row += (row.empty() ? "" : "|") + v.text;
        out.push_back(row);
    }
    return out;
}

using Rows = std::vector<std::string>;

// The page holds four bold/italic pairs: three list items and one footer pair after "</ul>". The
// line breaks sit between the items.
TEST(SearchMatch, Table) {
    const std::string page = "<html><h1>News</h1><ul>"
                             "<li><b>one</b> <i>1</i></li>\n"
                             "<li><b>two</b> <i>2</i></li>\n"
                             "<li><b>THREE</b> <i>3</i></li>\n"
                             "</ul><p>footer <b>four</b> <i>4</i></p></html>";
    // Each row sets a pattern, prologue, epilogue, result limit (0 for none), case matching and
    // line-break handling, then lists the expected rows.
    const struct {
        const char* pattern;
        const char* prologue;
        const char* epilogue;
        int maxOccure;
        bool matchCase;
        bool lineBreaks;
        Rows rows;
    } cases[] = {
        {"<b>{t}</b> <i>{n}</i>", "", "", 0, false, true, {"one|1", "two|2", "THREE|3", "four|4"}},
        {"<b>{t}</b> <i>{n}</i>", "", "</ul>", 0, false, true, {"one|1", "two|2", "THREE|3"}},
        {"<b>{t}</b> <i>{n}</i>", "", "</ul>", 2, false, true, {"one|1", "two|2"}},
        {"<b>{t}</b> <i>{n}</i>", "", "", 1, false, true, {"one|1"}},
        {"<b>{t}</b> <i>{n}</i>",
         "<ul>{*}</li>",
         "",
         0,
         false,
         true,
         {"two|2", "THREE|3", "four|4"}},
        {"<b>{t}</b> <i>{n}</i>", "<nothere>", "", 0, false, true, {}},
        {"<b>{t}</b> <i>{n}</i>",
         "",
         "<nothere>",
         0,
         false,
         true,
         {"one|1", "two|2", "THREE|3", "four|4"}},
        {"<B>{t}</B>", "", "</ul>", 0, false, true, {"one", "two", "THREE"}},
        {"<B>{t}</B>", "", "", 0, true, true, {}},
        {"</li><li>{t}</li>", "", "", 0, false, true, {}},
        {"</li><li>{t}</li>", "", "", 0, false, false, {"<b>two</b> <i>2</i>"}},
        {"<li>{all}",
         "",
         "</ul>",
         0,
         false,
         true,
         // The value is HTML again: the stray end tag goes.
         {"<b>one</b> <i>1</i>\n<li><b>two</b> <i>2</i></li>\n<li><b>THREE</b> "
          "<i>3</i></li>\n"}},
        {"<b>{t length=2}</b>", "", "</ul>", 0, false, true, {"on...", "tw...", "TH..."}},
        {"<i>{n regexp=\"{\\d}\"}</i>", "", "", 0, false, true, {"1", "2", "3", "4"}},
        {"<li>{x regexp=\"<b>{\\w}</b> <i>{\\d}\"}</li>",
         "",
         "",
         0,
         false,
         true,
         {"one1", "two2", "THREE3"}},
        {"<b>{t regexp=\"{\\d}\"}</b>",
         "",
         "</ul>",
         0,
         false,
         true,
         {"no matches", "no matches", "no matches"}},
        {"<b>{t regexp=\"{(\"}</b>",
         "",
         "</ul>",
         0,
         false,
         true,
         {"regexp error", "regexp error", "regexp error"}},
    };
    // A fresh template per row keeps earlier results from merging into the next row.
    for (const auto& c : cases) {
        CSearchTemplate t;
        // The first argument is case matching. With the second true, "</li><li>" cannot cross the
        // newline between items; with it false, the match does cross.
        t.SetOptions(c.matchCase, c.lineBreaks, false, false);
        ASSERT_TRUE(t.SetPattern(c.pattern, 135)) << c.pattern;
        // A prologue not found on the page gives no rows. An epilogue not found lets matching run
        // to the end.
        t.SetPrologue(c.prologue);
        t.SetEpilogue(c.epilogue);
        // With a limit of 2 matching stops after "two", even though "</ul>" would have allowed
        // three.
        t.SetMaxOccure(c.maxOccure);
        // The default CArchiveRule is used, since a fresh template has no earlier records to
        // archive.
        t.Match(page.data(), page.size(), CArchiveRule());
        EXPECT_EQ(Values(t), c.rows) << c.pattern << " / " << c.prologue << " / " << c.epilogue;
        // The found count equals the rows only because nothing is carried over from a previous
        // match.
        EXPECT_EQ(t.GetFoundCount(), static_cast<int>(c.rows.size())) << c.pattern;
    }
}

// "/a" resolves against the host root, while "i.png" resolves against the page's directory "dir/".
// The onclick attribute must not survive in the value.
TEST(SearchMatch, ValuesAreHtmlWithAddressesResolved) {
    const std::string page = "<p><a href='/a' onclick='x()'>A &amp; B</a><img src=i.png></p>";
    CSearchTemplate t;
    t.SetPattern("<p>{v}</p>", 135);
    t.Match(page.data(), page.size(), CArchiveRule(), "http://example.com/dir/page.html");
    ASSERT_EQ(Values(t).size(), 1u);
    const std::string value = Values(t)[0];
    EXPECT_NE(value.find("http://example.com/a"), std::string::npos) << value;
    EXPECT_NE(value.find("http://example.com/dir/i.png"), std::string::npos) << value;
    EXPECT_EQ(value.find("onclick"), std::string::npos) << value;
    // The fourth option set removes the <img> tag from the value.
    t.SetOptions(false, true, false, true);
    t.Match(page.data(), page.size(), CArchiveRule(), "http://example.com/");
    EXPECT_EQ(Values(t)[0].find("<img"), std::string::npos) << Values(t)[0];
}

TEST(SearchMatch, NothingToMatchEndsAtOnce) {
    // Literals made of line breaks only consume nothing when line breaks are passed over.
    CSearchTemplate t;
    // The second option is off, so literals of line breaks alone consume nothing. The match must
    // still end rather than loop on the same spot.
    t.SetOptions(false, false, false, false);
    t.SetPattern("\n{v}\r\n", 135);
    const std::string page = "abc";
    t.Match(page.data(), page.size(), CArchiveRule());
    // At most one result is allowed, which is enough to show no repeated matches at the same spot.
    EXPECT_LE(t.GetResults().size(), 1u);
    CSearchTemplate none;
    // A pattern with no field gives no results rather than an endless or failing match.
    none.SetPattern("only text", 135);
    none.Match(page.data(), page.size(), CArchiveRule());
    EXPECT_TRUE(none.GetResults().empty());
}

// "(a*)*b" against 3000 'a's and a '!' has no 'b' to find and backtracks explosively. Match
// reports MatchRegexpAborted and the value becomes "regexp error".
TEST(SearchMatch, ARunawayExpressionIsAnErrorNotAHang) {
    std::string page = "<b>" + std::string(3000, 'a') + "!</b>";
    CSearchTemplate t;
    t.SetPattern("<b>{v regexp=\"{(a*)*b}\"}</b>", 135);
    EXPECT_EQ(t.Match(page.data(), page.size(), CArchiveRule()),
              CSearchTemplate::MatchRegexpAborted);
    EXPECT_EQ(Values(t), Rows{"regexp error"});
    bool aborted = false;
    // The same expression through MatchRegexpField sets the aborted flag.
    EXPECT_EQ(MatchRegexpField("{(a*)*b}", std::string(3000, 'a') + "!", &aborted), "regexp error");
    EXPECT_TRUE(aborted);
    // An empty expression returns the text unchanged.
    EXPECT_EQ(MatchRegexpField("", "x"), "x");
}

// The first match at time 1000 makes four results, all new, unread and received at 1000. The marks
// set below must follow records found again on the second page.
TEST(SearchMerge, StatesCarryOverByImportantFields) {
    const std::string first = "<i>a</i><u>1</u><i>b</i><u>2</u><i>c</i><u>3</u><i>d</i><u>4</u>";
    CSearchTemplate t;
    t.SetPattern("<i>{name}</i><u>{count important=false}</u>", 135);
    t.Match(first.data(), first.size(), CArchiveRule(), "", 1000);
    ASSERT_EQ(t.GetResults().size(), 4u);
    for (const CWebResultRef& r : t.GetResults()) {
        EXPECT_TRUE(r->IsNew());
        EXPECT_TRUE(r->IsUnread());
        EXPECT_EQ(r->GetReceived(), 1000);
    }
    t.GetResults()[0]->SetUnread(false);
    t.GetResults()[1]->SetDeleted(true);
    t.GetResults()[2]->SetKeep(true);
    // b and a come back (a with another count, which is not important), c vanishes but is
    // kept, d vanishes, e is new.
    const std::string second = "<i>b</i><u>2</u><i>a</i><u>99</u><i>e</i><u>5</u>";
    // Records are matched on the important name alone. So "a" with count 99 is still the old "a"
    // and keeps its read state and received time.
    t.Match(second.data(), second.size(), CArchiveRule(), "", 2000);
    // Fresh results come in page order, and the kept "c" is appended after them. "d" is dropped
    // because it carries no keep mark.
    EXPECT_EQ(Values(t), (Rows{"b|2", "a|99", "e|5", "c|3"}));
    const auto& r = t.GetResults();
    EXPECT_TRUE(r[0]->IsDeleted());
    EXPECT_FALSE(r[0]->IsNew());
    EXPECT_FALSE(r[1]->IsUnread());
    EXPECT_EQ(r[1]->GetReceived(), 1000);
    EXPECT_TRUE(r[2]->IsNew());
    EXPECT_EQ(r[2]->GetReceived(), 2000);
    EXPECT_TRUE(r[3]->IsKeep());
    EXPECT_FALSE(r[3]->IsNew());
    // Only records found on the page are counted. The kept "c" makes four results but a count of
    // three.
    EXPECT_EQ(t.GetFoundCount(), 3);

    // The same page again: nothing is new and nothing changes.
    t.Match(second.data(), second.size(), CArchiveRule(), "", 3000);
    EXPECT_EQ(Values(t), (Rows{"b|2", "a|99", "e|5", "c|3"}));
    for (const CWebResultRef& x : t.GetResults())
        EXPECT_FALSE(x->IsNew());
}

// Three results come from the first page, two of them copies of "a".
TEST(SearchMerge, CopiesAndAChangedPatternTakeTheFirstSameRecordEach) {
    CSearchTemplate t;
    t.SetPattern("<i>{name}</i><u>{count important=false}</u>", 135);
    const std::string first = "<i>a</i><u>1</u><i>a</i><u>2</u><i>b</i><u>3</u>";
    t.Match(first.data(), first.size(), CArchiveRule(), "", 1000);
    ASSERT_EQ(t.GetResults().size(), 3u);
    t.GetResults()[0]->SetUnread(false);
    t.GetResults()[1]->SetFlagged(true);

    // The count becomes important: the previous records still compare on the name alone, so
    // the first two copies of "a" take their marks in order and the third is new.
    t.SetPattern("<i>{name}</i><u>{count}</u>", 135);
    // "a" now appears three times. The two earlier "a" records are taken in order, one per copy.
    const std::string second = "<i>a</i><u>5</u><i>a</i><u>6</u><i>a</i><u>7</u><i>b</i><u>3</u>";
    t.Match(second.data(), second.size(), CArchiveRule(), "", 2000);
    EXPECT_EQ(Values(t), (Rows{"a|5", "a|6", "a|7", "b|3"}));
    const auto& r = t.GetResults();
    // r[0] takes the first old "a", which is read and not flagged. r[1] takes the second, which is
    // unread and flagged.
    EXPECT_FALSE(r[0]->IsUnread());
    EXPECT_FALSE(r[0]->IsFlagged());
    EXPECT_TRUE(r[1]->IsUnread());
    EXPECT_TRUE(r[1]->IsFlagged());
    EXPECT_TRUE(r[2]->IsNew());
    EXPECT_EQ(r[2]->GetReceived(), 2000);
    // "b|3" is found again and keeps received 1000.
    EXPECT_FALSE(r[3]->IsNew());
    EXPECT_EQ(r[3]->GetReceived(), 1000);

    // Now both fields count: each record finds itself whatever the order.
    const std::string third = "<i>a</i><u>7</u><i>b</i><u>3</u><i>a</i><u>6</u><i>a</i><u>5</u>";
    // Both fields are important now. "a|7" finds the record made new at 2000, "a|6" the flagged
    // one and "a|5" the read one, despite the new order.
    t.Match(third.data(), third.size(), CArchiveRule(), "", 3000);
    EXPECT_EQ(Values(t), (Rows{"a|7", "b|3", "a|6", "a|5"}));
    const auto& again = t.GetResults();
    EXPECT_EQ(again[0]->GetReceived(), 2000);
    EXPECT_TRUE(again[2]->IsFlagged());
    EXPECT_FALSE(again[3]->IsUnread());
    for (const CWebResultRef& x : again)
        EXPECT_FALSE(x->IsNew());
}

// Four records are made at 1000, and then only "x" is found at the given time. The rule decides
// which vanished records stay. Records depth 3 keeps "x" plus two; depth 1 keeps only "x". Days
// depth 1 keeps records exactly 86400 seconds old and drops them one second later.
TEST(SearchMerge, ArchiveRuleForVanishedRecords) {
    const std::string first = "<i>a</i><i>b</i><i>c</i><i>d</i>";
    const std::string second = "<i>x</i>";
    const struct {
        bool enabled;
        std::uint8_t type;
        std::int32_t depth;
        UnixTime32 now;
        Rows rows;
    } cases[] = {
        {false, CArchiveRule::Records, 10, 2000, {"x"}},
        {true, CArchiveRule::Records, 3, 2000, {"x", "a", "b"}},
        {true, CArchiveRule::Records, 1, 2000, {"x"}},
        {true, CArchiveRule::Records, 10, 2000, {"x", "a", "b", "c", "d"}},
        {true, CArchiveRule::Days, 1, 1000 + 86400, {"x", "a", "b", "c", "d"}},
        {true, CArchiveRule::Days, 1, 1001 + 86400, {"x"}},
        {true, CArchiveRule::Days, 0, 1000, {"x", "a", "b", "c", "d"}},
    };
    // Each row starts from a fresh template, so only that row's rule acts on the four first
    // records.
    for (const auto& c : cases) {
        CSearchTemplate t;
        t.SetPattern("<i>{v}</i>", 135);
        t.Match(first.data(), first.size(), CArchiveRule(), "", 1000);
        CArchiveRule rule;
        rule.enabled = c.enabled;
        rule.type = c.type;
        rule.depth = c.depth;
        t.Match(second.data(), second.size(), rule, "", c.now);
        EXPECT_EQ(Values(t), c.rows) << c.enabled << int(c.type) << c.depth;
    }
}

// The record as a program of version `version` wrote it.
std::string WriteRecord(int version, const CSearchTemplate& t) {
    // Writes the fields in the order Serialize reads them, leaving out what a program of that
    // version did not write.
    CMemoryArchiveStream stream;
    CArchive ar(stream, CArchive::Storing);
    ar.BeginChunk();
    ar.WriteInt(t.GetMaxOccure());
    ar.WriteInt(t.GetFoundCount());
    ar.WriteString(t.GetName());
    // Before 127 the stored text is "stale". The reader must rebuild the pattern from the tokens
    // instead of trusting it.
    ar.WriteString(version < 127 ? "stale" : t.GetPattern());
    ar.WriteString(t.GetPrologue());
    ar.WriteString(t.GetEpilogue());
    // The token count comes first, then each token's kind followed by a chunk holding either field
    // attributes or the literal.
    ar.WriteInt(static_cast<std::int32_t>(t.GetTokens().size()));
    for (const CTemplateToken& token : t.GetTokens()) {
        ar.WriteInt(token.GetKind());
        ar.BeginChunk();
        if (token.IsField()) {
            const CTemplateField& f = token.GetField();
            ar.WriteString(f.name);
            ar.WriteInt(f.length);
            ar.WriteByte(f.important);
            ar.WriteByte(f.flag);
            ar.WriteString(f.regexp);
            // Left and right exist only from 209 on.
            if (version >= 209) {
                ar.WriteString(f.left);
                ar.WriteString(f.right);
            }
        } else {
            ar.WriteString(token.GetLiteral());
        }
        ar.EndChunk();
    }
    ar.WriteInt(static_cast<std::int32_t>(t.GetResults().size()));
    for (const CWebResultRef& r : t.GetResults()) {
        ar.BeginChunk();
        ar.WriteByte(r->IsUnread());
        ar.WriteInt(r->GetReceived());
        ar.WriteInt(static_cast<std::int32_t>(r->Values().size()));
        for (const CWebValue& v : r->Values()) {
            ar.BeginChunk();
            ar.WriteString(v.text);
            ar.WriteByte(v.important);
            ar.WriteByte(v.flag);
            ar.EndChunk();
        }
        // Keep and deleted marks are written only from 140 on.
        if (version >= 140) {
            ar.WriteByte(r->IsKeep());
            ar.WriteByte(r->IsDeleted());
        }
        ar.EndChunk();
    }
    // Case and line-break options start at 141, clean is always written, and images starts at 205.
    if (version >= 141) {
        ar.WriteByte(t.GetMatchCase());
        ar.WriteByte(t.GetLineBreaks());
    }
    ar.WriteByte(t.GetClean());
    if (version >= 205)
        ar.WriteByte(t.GetImages());
    ar.EndChunk();
    return stream.Bytes();
}

// The template matches at 1234 with case off and line breaks on. Prologue and options change only
// after the match, so the record holds values different from those used. Result 0 is marked keep
// and result 1 deleted and read.
std::unique_ptr<CSearchTemplate> MakeTemplate() {
    auto t = std::make_unique<CSearchTemplate>();
    t->SetName("it's <mine>");
    t->SetMaxOccure(5);
    t->SetEpilogue("</ul>");
    // The field "t" is token 1, after the literal "<li>"; the record checks read its left and
    // regexp there.
    t->SetPattern(
        "<li>{t length=9 regexp=\"{\\w}\" left=\"[\" right=\"]\"}</li><i>{n important=false}</i>",
        135);
    const std::string page = "<ul><li>x</li><i>1</i><li>y</li><i>2</i></ul>";
    t->SetOptions(false, true, false, false);
    t->Match(page.data(), page.size(), CArchiveRule(), "", 1234);
    t->SetPrologue("<body>{*}<ul>");
    t->SetOptions(true, false, true, true);
    t->GetResults()[0]->SetKeep(true);
    t->GetResults()[1]->SetDeleted(true);
    t->GetResults()[1]->SetUnread(false);
    return t;
}

// Each version sets the global archive version, writes a record the way that version did, and
// reads it back. A field missing before its gate must return to its default.
TEST(SearchRecord, EveryVersionGate) {
    const auto t = MakeTemplate();
    for (int version : {126, 127, 139, 140, 141, 204, 205, 208, 209, 212}) {
        SetArchiveVersion(version);
        const std::string bytes = WriteRecord(version, *t);
        CMemoryArchiveStream stream(bytes);
        CArchive ar(stream, CArchive::Loading);
        CSearchTemplate back;
        back.Serialize(ar);
        EXPECT_EQ(back.GetName(), t->GetName());
        EXPECT_EQ(back.GetMaxOccure(), 5);
        EXPECT_EQ(back.GetFoundCount(), 2);
        EXPECT_EQ(back.GetPattern(),
                  version < 127 ? JoinSearchPattern(back.GetTokens()) : t->GetPattern())
            << version;
        EXPECT_NE(back.GetPattern(), "stale");
        EXPECT_EQ(back.GetTokens()[1].GetField().left, version >= 209 ? "[" : "") << version;
        EXPECT_EQ(back.GetTokens()[1].GetField().regexp, "{\\w}");
        // Before 141, case matching is false and line breaks true, the opposite of what
        // MakeTemplate set.
        EXPECT_EQ(back.GetMatchCase(), version >= 141) << version;
        EXPECT_EQ(back.GetLineBreaks(), version < 141) << version;
        EXPECT_TRUE(back.GetClean());
        EXPECT_EQ(back.GetImages(), version >= 205) << version;
        ASSERT_EQ(back.GetResults().size(), 2u);
        EXPECT_EQ(back.GetResults()[0]->IsKeep(), version >= 140) << version;
        EXPECT_EQ(back.GetResults()[1]->IsDeleted(), version >= 140) << version;
        EXPECT_FALSE(back.GetResults()[1]->IsUnread());
        // Nothing marking a record as new is written, so loaded records are never new.
        EXPECT_FALSE(back.GetResults()[0]->IsNew());
        EXPECT_EQ(back.GetResults()[0]->GetReceived(), 1234);
        EXPECT_EQ(Values(back), Values(*t));
        // At 212 writing back must give the very same bytes, tying Serialize's output to
        // WriteRecord's layout.
        if (version == 212) {
            CMemoryArchiveStream out;
            CArchive w(out, CArchive::Storing);
            back.Serialize(w);
            EXPECT_EQ(out.Bytes(), bytes);
        }
    }
    // The archive version is global, so it is restored for the tests that follow.
    SetArchiveVersion(ARCHIVE_VERSION_CURRENT);
}

TEST(SearchRecord, DamagedCountsAndKindsAreCaught) {
    // Sets the version explicitly so this test does not depend on the previous one restoring it.
    SetArchiveVersion(ARCHIVE_VERSION_CURRENT);
    const auto t = MakeTemplate();
    std::string bytes = WriteRecord(212, *t);
    // The found count is bounded by the records held.
    bytes[12] = 100;
    {
        CMemoryArchiveStream stream(bytes);
        CArchive ar(stream, CArchive::Loading);
        CSearchTemplate back;
        back.Serialize(ar);
        // A found count above the two records held is read back as 2.
        EXPECT_EQ(back.GetFoundCount(), 2);
    }
    // Every seventh prefix length, from 0 up, must throw CArchiveExeption instead of reading past
    // the end.
    for (std::size_t cut = 0; cut < bytes.size(); cut += 7) {
        CMemoryArchiveStream stream(bytes.substr(0, cut));
        CArchive ar(stream, CArchive::Loading);
        CSearchTemplate back;
        EXPECT_THROW(back.Serialize(ar), CArchiveExeption) << cut;
    }
}

// The name's quote and angle brackets are written percent-escaped, and the options appear as case,
// linebreak, clean and images attributes.
TEST(SearchXml, WritesEscapedAndReadsBack) {
    const auto t = MakeTemplate();
    std::string xml;
    t->WriteXml(xml, 0);
    EXPECT_EQ(xml.substr(0, xml.find('\n')),
              "<search name='it%27s %3Cmine%3E' maxoccure='5' case='true' linebreak='false' "
              "clean='true' images='true'>");
    XML::Document doc;
    ASSERT_TRUE(doc.Parse(xml));
    CSearchTemplate back;
    // Reading the XML back at version 135 must restore name, prologue, epilogue, tokens and both
    // options.
    back.ReadXml(*doc.GetRoot(), 135, true);
    EXPECT_EQ(back.GetName(), t->GetName());
    EXPECT_EQ(back.GetPrologue(), t->GetPrologue());
    EXPECT_EQ(back.GetEpilogue(), t->GetEpilogue());
    EXPECT_EQ(back.GetTokens(), t->GetTokens());
    EXPECT_TRUE(back.GetMatchCase());
    EXPECT_FALSE(back.GetLineBreaks());

    // Attributes left out take defaults: case false, line breaks true, clean and images false, and
    // maxoccure 0.
    XML::Document bare;
    ASSERT_TRUE(bare.Parse("<search name='x'><pattern>{a}!</pattern></search>"));
    CSearchTemplate defaults;
    defaults.ReadXml(*bare.GetRoot(), 135, true);
    EXPECT_FALSE(defaults.GetMatchCase());
    EXPECT_TRUE(defaults.GetLineBreaks());
    EXPECT_FALSE(defaults.GetClean());
    EXPECT_FALSE(defaults.GetImages());
    EXPECT_EQ(defaults.GetMaxOccure(), 0);
}

} // namespace
