#pragma once
// A text from outside the program (an address, a folder's or a file's name) as a menu entry
// shows it: every "&" doubled, so the menu draws it as it is and takes none of it for a
// mnemonic. The program's own menu texts keep their mnemonics and never pass through here.
#include <string>

std::string LiteralMenuText(const std::string& text);
