#pragma once
// Small text routines shared by the parsers, views and writers. Texts are 8-bit in the system
// code page. The buffer forms work in place and return the new length; the string forms
// call them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Every run of tab, CR, LF and space becomes one space.
std::size_t CollapseWhitespace(char* text, std::size_t length);
void CollapseWhitespace(std::string& text);
// Every run of CR, LF and space becomes one space; tabs stay.
std::size_t CollapseSpaces(char* text, std::size_t length);
void CollapseSpaces(std::string& text);
// Removes empty lines, keeps at most maxLines lines (0 keeps all) and drops trailing line
// breaks. Each kept break is the first break (CRLF, CR or LF) of its run.
std::size_t LimitLines(char* text, std::size_t length, int maxLines);
void LimitLines(std::string& text, int maxLines);
// The lines between runs of CR and LF (no empty lines).
void SplitLines(const std::string& text, std::vector<std::string>& lines);
// A text shorter than maxChars stays. Otherwise it is cut at the first blank or "." from
// position maxChars on, trailing white space removed and, when asked, "..." appended. A text
// with no blank or "." past that point has no word to cut at and stays whole.
void TruncateAtWord(std::string& text, std::size_t maxChars, bool addEllipsis);

bool StartsWith(const std::string& text, const std::string& prefix);
// True when the text ends with the suffix (compared at the tail, wherever else the suffix
// occurs).
bool EndsWith(const std::string& text, const std::string& suffix);

// Index of the first occurrence of the needle, or -1. An empty needle is found at 0.
std::ptrdiff_t FindBytes(const char* needle, const char* text, std::size_t textLength,
                         std::size_t needleLength);
// Index of the first occurrence that starts outside "<" ... ">", or -1.
std::ptrdiff_t FindOutsideTags(std::size_t textLength, const char* text, const char* needle,
                               std::size_t needleLength);

// White space is blank, tab, CR, LF, vertical tab and form feed. No trail byte of a
// double-byte code page is one of these, so trimming byte-wise is safe in those code pages.
void TrimRightSpaces(std::string& text);
void TrimLeftSpaces(std::string& text);
// True when the text is empty or white space only: a name that shows nothing.
bool IsBlankText(const std::string& text);
// Index of the last occurrence of the byte, or -1.
std::ptrdiff_t ReverseFindChar(const std::string& text, char byte);

// "N MB " of whole megabytes above 1,048,576 bytes, then "N KB " of whole kilobytes of the
// rest above 1,024; "N bytes" of the rest only when neither was written.
std::string FormatByteSize(std::int64_t size);
