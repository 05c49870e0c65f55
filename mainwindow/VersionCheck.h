#pragma once
// The version check's reading of "gpversion.txt": the first line holds the dotted version,
// the second the build, the third the latest changes. A new version is offered only when the
// first two lines differ from this program's version text and the version is 2.6 or later.
#include <string>
#include <vector>

constexpr char kProgramVersionText[] = "2.5.3 build 646";

// The body's lines without their line ends.
std::vector<std::string> SplitVersionLines(const std::string& body);

// True when the lines name a version worth offering to a program of version `current`.
bool ShouldOfferVersion(const std::vector<std::string>& lines, const std::string& current);

// The message of the offer: the header text, "Version: <line 1> <line 2>", the changes
// title and the third line.
std::string MakeVersionMessage(const std::vector<std::string>& lines, const std::string& header,
                               const std::string& changesTitle);
