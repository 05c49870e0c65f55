/*
 * Turns a web column's matched records into text through output templates. RenderWebOutput keeps
 * one cursor per search template and fills each repetition of the pattern from the templates'
 * current records. It advances the cursors together, so records of different templates are paired
 * by position. The global settings decide whether records are sorted and which colour marks unread
 * repetitions. The single-record forms share RecordText, which fills the pattern from one record
 * of one template without cursors, filters or highlighting.
 */
#include "columns/WebOutput.h"

#include "columns/OutputEscape.h"
#include "columns/OutputFields.h"
#include "columns/OutputTemplate.h"
#include "columns/SearchTemplate.h"
#include "columns/Settings.h"
#include "foundation/DateTime.h"
#include "foundation/HtmlNodeList.h"

#include <algorithm>

namespace {

// The value of a table field in a web column's output.
std::string ColumnFieldValue(const CWebOutputSource& source, std::int32_t code) {
    // Only the title is HTML-escaped. A code outside these three puts the literal text "Invalid
    // token" into the output.
    switch (code) {
    case FieldColumnName:
        return EscapeHtmlText(source.title);
    case FieldColumnLastUpdate:
        return FormatDateTime(source.lastUpdate, DateFormatMDYTime12);
    case FieldColumnLastChange:
        return FormatDateTime(source.lastChange, DateFormatMDYTime12);
    default:
        return "Invalid token";
    }
}

// One record's pattern text. False when a reference names a field the template lacks.
bool RecordText(const COutputTemplate& output, const CWebOutputSource* source,
                const CSearchTemplate& search, const CWebResult& record, std::string& text) {
    // Text goes onto the caller's string as the tokens are read, so on a false return the part of
    // the pattern before the unknown field is already there.
    for (const COutputToken& token : output.GetTokens()) {
        switch (token.GetKind()) {
        case COutputToken::Literal:
            text += token.GetText();
            break;
        case COutputToken::Field:
            // Without a source the column fields add nothing. A record with fewer values than the
            // field index also adds empty text but does not fail.
            if (source)
                text += ColumnFieldValue(*source, token.GetCode());
            break;
        case COutputToken::Unresolved: {
            const int index = search.FindFieldIndex(token.GetField());
            if (index < 0)
                return false;
            if (static_cast<std::size_t>(index) < record.Values().size())
                text += record.Values()[static_cast<std::size_t>(index)].text;
            break;
        }
        }
    }
    return true;
}

// next is the first record not yet shown. current is reset to -1 before each repetition and holds
// the picked record, so several references to one template in a pattern take the same record.
struct Cursor {
    CSearchTemplate* search = nullptr;
    std::vector<CWebResultRef> records; // in the order shown
    std::size_t next = 0;
    std::ptrdiff_t current = -1; // the record this repetition shows
};

} // namespace

void RenderWebOutput(const COutputTemplate& output, const CWebOutputSource& source,
                     std::string& out, bool lineBreaks, bool highlight, bool unreadOnly,
                     std::vector<CWebResultRef>* written) {
    std::vector<Cursor> cursors;
    for (CSearchTemplate* search : source.templates) {
        Cursor c;
        c.search = search;
        c.records = search->GetResults();
        // The sort works on a copy of the references: new records first, then unread, then by
        // received time, newest first. stable_sort keeps the template's order among equal records.
        if (g_Settings.sortedOutput) {
            std::stable_sort(c.records.begin(), c.records.end(),
                             [](const CWebResultRef& a, const CWebResultRef& b) {
                                 if (a->IsNew() != b->IsNew())
                                     return a->IsNew();
                                 if (a->IsUnread() != b->IsUnread())
                                     return a->IsUnread();
                                 return a->GetReceived() > b->GetReceived();
                             });
        }
        cursors.push_back(std::move(c));
    }
    // The next record of a template that may be shown, from its cursor on.
    auto pick = [&](Cursor& c) -> CWebResult* {
        if (c.current >= 0)
            return c.records[static_cast<std::size_t>(c.current)].get();
        for (std::size_t i = c.next; i < c.records.size(); ++i) {
            CWebResult& r = *c.records[i];
            if (r.IsDeleted() || (unreadOnly && !r.IsUnread()))
                continue;
            bool markRead = false;
            // The filters run when a record is picked, and a rule may mark it read then, even if
            // the repetition later stops and shows nothing.
            if (source.filters && !ApplyWebFilterRules(*source.filters, r.ValueTexts(), markRead))
                continue;
            if (markRead)
                r.SetUnread(false);
            c.current = static_cast<std::ptrdiff_t>(i);
            return &r;
        }
        return nullptr;
    };

    out += output.GetPrologue();
    if (lineBreaks)
        out += "\n";
    const std::int32_t maxOccure = output.GetMaxOccure();
    // maxOccure 0 means no limit; with 3 the loop shows at most repetitions 1 to 3.
    for (std::int32_t repetition = 1;; ++repetition) {
        if (maxOccure != 0 && repetition > maxOccure)
            break;
        std::string text;
        bool unread = false;
        bool stop = false;
        for (Cursor& c : cursors)
            c.current = -1;
        for (const COutputToken& token : output.GetTokens()) {
            if (token.GetKind() == COutputToken::Literal) {
                text += token.GetText();
                continue;
            }
            if (token.GetKind() == COutputToken::Field) {
                text += ColumnFieldValue(source, token.GetCode());
                continue;
            }
            auto found = std::find_if(cursors.begin(), cursors.end(), [&](const Cursor& c) {
                return c.search->GetName() == token.GetSection();
            });
            const int index =
                found == cursors.end() ? -1 : found->search->FindFieldIndex(token.GetField());
            CWebResult* record = index < 0 ? nullptr : pick(*found);
            // The output ends at a reference whose section names no template, whose field the
            // template lacks, whose template has no record left, or whose record has too few
            // values. The half-built repetition is dropped.
            if (!record || static_cast<std::size_t>(index) >= record->Values().size()) {
                stop = true;
                break;
            }
            text += record->Values()[static_cast<std::size_t>(index)].text;
            unread = unread || record->IsUnread();
        }
        if (stop)
            break;
        bool used = false;
        bool atEnd = false;
        for (Cursor& c : cursors) {
            if (c.current < 0)
                continue;
            used = true;
            // Only completed repetitions reach written and move the cursors past the shown record.
            if (written)
                written->push_back(c.records[static_cast<std::size_t>(c.current)]);
            c.next = static_cast<std::size_t>(c.current) + 1;
            // The first template to run out ends the loop after this repetition, so templates with
            // 3 and 5 records give at most 3 repetitions.
            atEnd = atEnd || c.next >= c.records.size();
        }
        // A pattern that references no template produces no repetition, only the prologue and the
        // epilogue.
        if (!used)
            break;
        // The repetition's text is parsed and written back as HTML so the unread colour can
        // replace its font colours.
        HTML::NodeList nodes;
        nodes.Parse(text);
        if (highlight && unread)
            nodes.ReplaceFontColor(g_Settings.unreadColor);
        out += nodes.ToHtml();
        if (lineBreaks)
            out += "\n";
        if (atEnd)
            break;
    }
    out += output.GetEpilogue();
}

bool RenderOneRecord(const COutputTemplate& output, const CWebOutputSource& source,
                     const CSearchTemplate& search, const CWebResult& record, std::string& out) {
    // Built in a local string, so out is untouched when the pattern fails.
    std::string text = output.GetPrologue();
    if (!RecordText(output, &source, search, record, text))
        return false;
    out += text + output.GetEpilogue();
    return true;
}

bool RenderRecordPattern(const COutputTemplate& output, const CSearchTemplate& search,
                         const CWebResult& record, std::string& out) {
    return RecordText(output, nullptr, search, record, out);
}

void RenderNewRecords(const COutputTemplate& output, const CSearchTemplate& search,
                      std::string& out) {
    // Records are taken in the template's stored order. The first record the pattern cannot fill
    // ends the rendering, and the text of earlier new records stays.
    for (const CWebResultRef& record : search.GetResults()) {
        if (!record->IsNew())
            continue;
        std::string text;
        if (!RecordText(output, nullptr, search, *record, text))
            return;
        out += text;
    }
}

void RenderRecordsToList(const COutputTemplate& output, const CSearchTemplate& search,
                         std::vector<std::string>& list) {
    const std::int32_t maxOccure = output.GetMaxOccure();
    for (const CWebResultRef& record : search.GetResults()) {
        // The cap is checked before each record, so with maxOccure 2 and five records the list
        // gets two texts. Deleted records are not skipped here.
        if (maxOccure != 0 && list.size() >= static_cast<std::size_t>(maxOccure))
            return;
        std::string text;
        if (!RecordText(output, nullptr, search, *record, text))
            return;
        list.push_back(std::move(text));
    }
}
