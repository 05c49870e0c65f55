#pragma once
// The interface texts the templates write into their pages: interface text 517 after an
// item's comments link and 518 for a script column without results. The built-in English
// texts stand until the language table hands over its own (start-up calls SetTemplateTexts).
#include <string>

std::string GetReadCommentsText();
std::string GetNoResultsText();
void SetTemplateTexts(const std::string& readComments, const std::string& noResults);
