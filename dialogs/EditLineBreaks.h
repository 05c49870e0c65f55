#pragma once
// An edit control shows every line break as "\r\n". A text that came in with bare "\n"
// breaks (a pattern cut from a page served that way) must go back with them, or a pattern
// that matched the page stops matching.
#include <string>

// The edited text with its "\r\n" breaks turned back into "\n" when the original text broke
// its lines with bare "\n" only; otherwise the edited text as it stands.
std::string RestoreLineBreaks(const std::string& edited, const std::string& original);
