#pragma once
// The element writers and the flag reader of the program's own XML files: one element per
// simple value, flags "true"/"false", numbers in decimal. Texts go in as they are given;
// callers encode free text first (UrlEncode).
#include <string>

// True only for the text "true".
bool IsTrueValue(const std::string& text);
// "<name>value</name>".
std::string WriteXmlInt(const char* name, int value);
std::string WriteXmlString(const char* name, const std::string& text);
// "<name>true</name>" or "<name>false</name>".
std::string WriteXmlBool(const char* name, bool flag);
