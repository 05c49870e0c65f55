#pragma once
// The character set the panes' and lists' fonts are made with: the one of the code page the
// settings' "encoding" shows text in, so that a Cyrillic feed read under a Western system
// draws as Cyrillic. The numbers are the platform's font character sets.

// 1 (the system's default) for "Automatic" and for codes that name no display code page;
// 0 Western (Windows-1252), 204 Cyrillic (-1251), 238 Central European (-1250), 186 Baltic
// (-1257), 178 Arabic (-1256).
int FontCharsetOfEncoding(int encoding);
