#pragma once
// The web column sheet edits a copy of its column: the pages, the template dialogs and
// "Search" change only the copy, so Cancel leaves the column as it was and no running update
// sees its templates change under it. OK hands the copy back in one step.
class CWebColumn;

// Stops an update under way, then writes the edited copy's settings, templates, filters,
// actions and archive rule into the column. What belongs to the column's updates (its
// records, their marks and counts, its last result and times, its validators) stays the
// column's own: the copy's may be older than an update that ended while the sheet was open.
void ApplyWebColumnEdits(CWebColumn& column, const CWebColumn& edited);

#include <string>

// The page the column's templates are tried on: its local file, or its cached download;
// the empty text when there is none.
std::string ReadColumnPage(const CWebColumn& column);
