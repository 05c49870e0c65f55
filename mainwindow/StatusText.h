#pragma once
// Status texts built from interface texts that a language file may replace. Such a text is
// never handed to printf as a format: a "%s" in a translation would read a number as a
// pointer. Only "%d" is filled in, left to right; any other "%" sequence stays as written.
#include <string>
#include <vector>

std::string FillNumbers(const std::string& text, const std::vector<long>& numbers);
