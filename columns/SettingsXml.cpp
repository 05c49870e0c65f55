/*
 * Element writers for the program's XML files: the number and flag forms turn their value into
 * text and pass it on to WriteXmlString.
 */
#include "columns/SettingsXml.h"

bool IsTrueValue(const std::string& text) {
    return text == "true";
}

std::string WriteXmlInt(const char* name, int value) {
    return WriteXmlString(name, std::to_string(value));
}

std::string WriteXmlString(const char* name, const std::string& text) {
    std::string out;
    // Reserves the exact length, which is the text, five bracket and slash characters and the name
    // twice; "lang" with "en" gives 2+5+8 = 15 for "<lang>en</lang>".
    out.reserve(text.size() + 5 + 2 * std::char_traits<char>::length(name));
    out += '<';
    out += name;
    out += '>';
    out += text;
    out += "</";
    out += name;
    out += '>';
    return out;
}

std::string WriteXmlBool(const char* name, bool flag) {
    return WriteXmlString(name, flag ? "true" : "false");
}
