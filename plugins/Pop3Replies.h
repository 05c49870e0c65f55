#pragma once
// Reading the replies of a POP3 server (the parts that do not touch the socket).
#include <cstdint>
#include <string>
#include <vector>

// "+OK" at the start, in any case.
bool IsPop3Ok(const std::string& reply);
// The most messages one update lists: a count a server claims past it is taken as this many,
// so a hostile or broken server cannot make the reader loop or reserve without end.
constexpr int kMaxPop3Messages = 10000;

// A STAT reply: "+OK" in upper case, the message count after the first blank (a negative
// count reads as 0, one past kMaxPop3Messages as kMaxPop3Messages), the mailbox size after
// the second; false without both.
bool ParsePop3Stat(const std::string& reply, int& count, int& size);
// A LIST reply (terminator cut off): after the status line, each number that follows a blank.
void ParsePop3List(const std::string& reply, std::vector<std::int32_t>& sizes);
// The text of a multi-line reply after its status line.
std::string Pop3ReplyBody(const std::string& reply);
// A login or password that could end the command early and start another.
bool HasLineBreak(const std::string& text);
