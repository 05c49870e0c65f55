#pragma once
// The Blog Settings page's enabling rule and the host and page defaults each blog service
// brings: Blogger and Movable Type swap each other's defaults (and the empty or generic
// texts) for their own; LiveJournal keeps what is there and greys both edits.
#include <string>

extern const char* const kBloggerDefaultHost;
extern const char* const kMovableTypePlaceholderHost;
extern const char* const kBloggerDefaultPage;
extern const char* const kMovableTypeDefaultPage;

// The two lists' positions.
enum class BlogTool { BuiltIn = 0, WBloggar = 1 };
// The service list's entries in order: "Blogger", "LiveJournal", "Movable Type".
int BlogServicePosition(const std::string& service); // -1 when none matches
std::string BlogServiceText(int position);           // empty outside the list
BlogTool BlogToolOf(const std::string& storedTool);  // "built in" or empty: built in
std::string BlogToolText(BlogTool tool);             // "built in" / "w.Bloggar"

struct BlogPageState {
    std::string service;
    std::string host;
    std::string page;
    bool serviceEnabled = true; // service list, account name and password
    bool hostEnabled = true;    // host and page edits
};

// The enabling rule with the service defaults applied (built-in tool only).
BlogPageState ApplyBlogRules(BlogTool tool, BlogPageState state);
