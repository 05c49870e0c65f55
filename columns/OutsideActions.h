#pragma once
// The new-item actions of columns read from a file that came from outside (a column file, a
// set): a program to start, a file to write, an address to mail items to. Any of them runs at
// the next update with the user's rights, so the user is shown exactly what each would do
// before the columns are added, and may take the columns without them.
#include "columns/TreeDocumentUi.h"
#include "columns/TreeEntry.h"

#include <memory>
#include <string>
#include <vector>

namespace OutsideActions {

// One line per action that is switched on, in tree order: what the column would run, write or
// send, then its title (ShortTitle) (groups are searched too), in the interface's texts. Empty when
// no column has an action.
std::string Describe(const std::vector<std::unique_ptr<CTreeEntry>>& entries, CTreeDocumentUi& ui);

// Asks whether the actions may stay (the question lists them); when there are none, or the
// answer is No, they are dropped or there is nothing to drop. True when they stay.
bool Confirm(const std::vector<std::unique_ptr<CTreeEntry>>& entries, CTreeDocumentUi& ui);

// A title as the question shows it: on one line (line breaks and other control characters
// as blanks, runs of blanks as one) and cut after 40 characters with "...".
std::string ShortTitle(const std::string& title);

// The format with each "%s" replaced by the next argument, in order; the arguments are taken
// as they stand (a "%" in a path is no format).
std::string FillIn(const std::string& format, const std::vector<std::string>& arguments);

// Switches every action of every column off and forgets the program, file and address.
void Drop(const std::vector<std::unique_ptr<CTreeEntry>>& entries);

} // namespace OutsideActions
