#pragma once
// A list view in report form as the web column's pages use it: full-row selection and grid
// lines, titled columns, rows of texts, the selected row.
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

namespace ReportList {
// Columns as (title, width in pixels).
void Setup(HWND list, const std::vector<std::pair<std::string, int>>& columns);
void SetRows(HWND list, const std::vector<std::vector<std::string>>& rows);
// The selected row, -1 when none.
int Selection(HWND list);
// Edit controls want "\r\n" between lines.
std::string ToEditLines(const std::string& text);
} // namespace ReportList
