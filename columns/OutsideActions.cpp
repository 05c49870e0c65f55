#include "columns/OutsideActions.h"

#include "columns/ColumnGroup.h"
#include "columns/FeedColumn.h"
#include "columns/WebColumn.h"
#include "foundation/SystemEllipsis.h"

#include <string>

namespace OutsideActions {

namespace {

constexpr std::size_t kTitleShown = 40;

bool IsControl(char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
}

// Control characters (line breaks among them) shown as '?', so nothing breaks the line.
std::string VisibleText(const std::string& text) {
    std::string out = text;
    for (char& c : out)
        if (IsControl(c))
            c = '?';
    return out;
}

} // namespace

std::string ShortTitle(const std::string& title) {
    std::string out;
    for (char c : title) {
        if (IsControl(c) || c == ' ') {
            if (!out.empty() && out.back() != ' ')
                out += ' ';
            continue;
        }
        out += c;
    }
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    if (out.size() > kTitleShown) {
        out.resize(kTitleShown);
        // A multi-byte character is not cut in two.
        while (!out.empty() && (static_cast<unsigned char>(out.back()) & 0xC0) == 0x80)
            out.pop_back();
        if (!out.empty() && static_cast<unsigned char>(out.back()) >= 0xC0)
            out.pop_back();
        out += "...";
    }
    return out;
}

namespace {

// A title inside the question's quotes: a quote of its own is doubled, so the title cannot
// seem to end early and what follows it cannot pose as the question's text.
std::string Quoted(const std::string& title) {
    std::string out;
    for (char c : title) {
        out += c;
        if (c == '"')
            out += '"';
    }
    return out;
}

template <class Column>
void DescribeColumn(const Column& column, CTreeDocumentUi& ui, const std::string& ellipsis,
                    std::string& out, std::size_t& count) {
    // What would run or be written comes first on its line, the feed's title (which the file
    // chose, and which could pose as the question's own text) after it, on one line and short.
    // A long program, file or address keeps its start and its end in view.
    const std::string title = Quoted(ShortTitle(column.GetOwnTitle()));
    auto line = [&](int id, const std::string& what) {
        out +=
            FillIn(ui.UiString(id), {CutInMiddle(VisibleText(what), kWhatShown, ellipsis), title});
        out += '\n';
        ++count;
    };
    if (column.GetCallProgram())
        line(CTreeDocumentUi::TextStartsProgram, column.GetProgramPath());
    if (column.GetAutosave())
        line(CTreeDocumentUi::TextWritesFile, column.GetAutosaveFile());
    if (column.GetSendMail())
        line(CTreeDocumentUi::TextMailsItems, column.GetMailAddress());
}

template <class Column> void ForgetTexts(Column& column) {
    column.SetProgramPath(std::string());
    column.SetAutosaveFile(std::string());
    column.SetMailAddress(std::string());
}

template <class Visit> void ForEachEntry(CTreeEntry* entry, const Visit& visit) {
    visit(entry);
    if (entry->GetType() == ENTRY_GROUP) {
        for (CTreeEntry* child : static_cast<CColumnGroup*>(entry)->GetChildren())
            ForEachEntry(child, visit);
    }
}

template <class Visit>
void ForEachEntry(const std::vector<std::unique_ptr<CTreeEntry>>& entries, const Visit& visit) {
    for (const std::unique_ptr<CTreeEntry>& entry : entries)
        ForEachEntry(entry.get(), visit);
}

} // namespace

std::string FillIn(const std::string& format, const std::vector<std::string>& arguments) {
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == 's') {
            if (next < arguments.size())
                out += arguments[next++];
            ++i;
            continue;
        }
        out += format[i];
    }
    return out;
}

std::string CutInMiddle(const std::string& text, std::size_t most, const std::string& ellipsis) {
    if (text.size() <= most)
        return text;
    const std::size_t head = (most + 1) / 2;
    const std::size_t tail = most - head;
    return text.substr(0, head) + ellipsis + text.substr(text.size() - tail);
}

std::string Describe(const std::vector<std::unique_ptr<CTreeEntry>>& entries, CTreeDocumentUi& ui,
                     std::size_t* count) {
    const std::string ellipsis = SystemEllipsis();
    std::string out;
    std::size_t lines = 0;
    ForEachEntry(entries, [&](CTreeEntry* entry) {
        if (const auto* feed = dynamic_cast<const CFeedColumn*>(entry))
            DescribeColumn(*feed, ui, ellipsis, out, lines);
        else if (const auto* web = dynamic_cast<const CWebColumn*>(entry))
            DescribeColumn(*web, ui, ellipsis, out, lines);
    });
    if (count)
        *count = lines;
    return out;
}

std::string Question(const std::vector<std::unique_ptr<CTreeEntry>>& entries, CTreeDocumentUi& ui) {
    std::size_t count = 0;
    const std::string actions = Describe(entries, ui, &count);
    if (actions.empty())
        return actions;
    // How many comes first, where it is seen before any scrolling.
    return FillIn(ui.UiString(CTreeDocumentUi::TextOutsideActions),
                  {FillIn(ui.UiString(CTreeDocumentUi::TextActionsInAll), {std::to_string(count)}) +
                   "\n" + actions});
}

Verdict Confirm(const std::vector<std::unique_ptr<CTreeEntry>>& entries, CTreeDocumentUi& ui) {
    const std::string question = Question(entries, ui);
    if (question.empty())
        return Verdict::Kept;
    // A question that cannot be shown whole is not asked: Yes would allow what the user never
    // saw.
    if (question.size() > kQuestionShown) {
        std::size_t count = 0;
        Describe(entries, ui, &count);
        ui.ShowMessage(
            FillIn(ui.UiString(CTreeDocumentUi::TextActionsNotShown), {std::to_string(count)}),
            ui.UiString(CTreeDocumentUi::TextNotification),
            CTreeDocumentUi::FlagOk | CTreeDocumentUi::FlagExclamation);
        return Verdict::Refused;
    }
    const int answer =
        ui.ShowMessage(question, ui.UiString(CTreeDocumentUi::TextQuestion),
                       CTreeDocumentUi::FlagYesNo | CTreeDocumentUi::FlagExclamation |
                           CTreeDocumentUi::FlagDefaultNo);
    if (answer == CTreeDocumentUi::AnswerYes)
        return Verdict::Kept;
    Drop(entries);
    return Verdict::Dropped;
}

void Drop(const std::vector<std::unique_ptr<CTreeEntry>>& entries) {
    ForEachEntry(entries, [](CTreeEntry* entry) {
        if (auto* feed = dynamic_cast<CFeedColumn*>(entry)) {
            feed->SetActions(false, false, false, feed->GetIncludeBody());
            ForgetTexts(*feed);
        } else if (auto* web = dynamic_cast<CWebColumn*>(entry)) {
            web->SetActions(false, false, false, web->GetIncludeBody(), web->GetOnlyNew(),
                            web->GetAlways());
            ForgetTexts(*web);
        }
    });
}

} // namespace OutsideActions
