#pragma once
// The ellipsis character "…" as the system code page writes it (the code page every window
// text is shown in), or "..." when that code page has no such character.
#include <string>

std::string SystemEllipsis();
