/*
 * Maps the settings' encoding code to a font character set: the five listed codes have their own,
 * and any other code gives 1.
 */
#include "mainwindow/FontCharset.h"

int FontCharsetOfEncoding(int encoding) {
    switch (encoding) {
    case 1:
        return 0; // ANSI_CHARSET
    case 2:
        return 204; // RUSSIAN_CHARSET
    case 5:
        return 238; // EASTEUROPE_CHARSET
    case 8:
        return 186; // BALTIC_CHARSET
    case 9:
        return 178; // ARABIC_CHARSET
    default:
        return 1; // DEFAULT_CHARSET
    }
}
