#pragma once
// The new-item actions of columns read from a file that came from outside (a column file, a
// set): a program to start, a file to write, an address to mail items to. Any of them runs at
// the next update with the user's rights, so the user is shown exactly what each would do
// before the columns are added, and may take the columns without them.
#include "columns/TreeDocumentUi.h"
#include "columns/TreeEntry.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace OutsideActions {

// What became of the actions of the entries read from a file.
enum class Verdict {
    Kept,    // none at all, or the user allowed them
    Dropped, // the user said No: the entries come without them
    Refused, // more than the question can show: nothing of the file may be added
};

// The longest program, file or address shown whole; a longer one is shown as its start and its
// end with the ellipsis between (CutInMiddle), so what it names stays in view.
constexpr std::size_t kWhatShown = 120;
// The longest question that is asked; a file whose actions take more is refused (the box's
// scrolling text holds this much under every system version).
constexpr std::size_t kQuestionShown = 30000;

// One line per action that is switched on, in tree order: what the column would run, write or
// send (CutInMiddle), then its title (ShortTitle, its own quotes doubled) (groups are searched
// too), in the interface's texts. Empty when no column has an action. `count` (when given)
// gets the number of lines.
std::string Describe(const std::vector<std::unique_ptr<CTreeEntry>>& entries, CTreeDocumentUi& ui,
                     std::size_t* count = nullptr);

// The whole question: how many actions there are in all, every one of them (Describe), and
// what Yes and No do. Empty when no column has an action.
std::string Question(const std::vector<std::unique_ptr<CTreeEntry>>& entries, CTreeDocumentUi& ui);

// Asks whether the actions may stay (the question lists them all). Without actions nothing is
// asked (Kept); No drops them (Dropped); a question longer than kQuestionShown is not asked:
// the user is told that the file's actions cannot all be shown (Refused), and the caller adds
// nothing from the file.
Verdict Confirm(const std::vector<std::unique_ptr<CTreeEntry>>& entries, CTreeDocumentUi& ui);

// A title as the question shows it: on one line (line breaks and other control characters
// as blanks, runs of blanks as one) and cut after 40 characters with "...".
std::string ShortTitle(const std::string& title);

// The text whole when it has at most `most` bytes; otherwise its first and last bytes with
// `ellipsis` between, `most` bytes in all besides the ellipsis.
std::string CutInMiddle(const std::string& text, std::size_t most, const std::string& ellipsis);

// The format with each "%s" replaced by the next argument, in order; the arguments are taken
// as they stand (a "%" in a path is no format).
std::string FillIn(const std::string& format, const std::vector<std::string>& arguments);

// Switches every action of every column off and forgets the program, file and address.
void Drop(const std::vector<std::unique_ptr<CTreeEntry>>& entries);

} // namespace OutsideActions
