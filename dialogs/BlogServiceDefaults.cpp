/*
 * Holds the Blog Settings page's rules as plain functions over strings and an enum. The service
 * and tool helpers convert between list positions and stored texts. ApplyBlogRules takes the
 * chosen tool and the page's current texts and returns them with enabling flags set and service
 * defaults filled in.
 */
#include "dialogs/BlogServiceDefaults.h"

// The host of the endpoint the posting uses ("http://www.blogger.com/api/RPC2").
const char* const kBloggerDefaultHost = "www.blogger.com";
const char* const kMovableTypePlaceholderHost = "www.yourhost.com";
const char* const kBloggerDefaultPage = "/api/RPC2";
const char* const kMovableTypeDefaultPage = "/yourmtfolder/mt-xmlrpc.cgi";

namespace {
// The order here is the list's position order used by BlogServicePosition and BlogServiceText.
const char* const kServices[] = {"Blogger", "LiveJournal", "Movable Type"};
const char* const kGenericPage = "/yourpath";
} // namespace

int BlogServicePosition(const std::string& service) {
    for (int i = 0; i < 3; ++i)
        if (service == kServices[i])
            return i;
    return -1;
}

std::string BlogServiceText(int position) {
    return position >= 0 && position < 3 ? kServices[position] : std::string();
}

BlogTool BlogToolOf(const std::string& storedTool) {
    // Any stored value other than empty or "built in" maps to w.Bloggar.
    return storedTool.empty() || storedTool == "built in" ? BlogTool::BuiltIn : BlogTool::WBloggar;
}

std::string BlogToolText(BlogTool tool) {
    return tool == BlogTool::BuiltIn ? "built in" : "w.Bloggar";
}

BlogPageState ApplyBlogRules(BlogTool tool, BlogPageState state) {
    // With w.Bloggar both groups are greyed and the texts are returned untouched.
    if (tool == BlogTool::WBloggar) {
        state.serviceEnabled = false;
        state.hostEnabled = false;
        return state;
    }
    state.serviceEnabled = true;
    if (state.service == "Blogger") {
        state.hostEnabled = true;
        if (state.host.empty() || state.host == kMovableTypePlaceholderHost)
            state.host = kBloggerDefaultHost;
        if (state.page.empty() || state.page == kMovableTypeDefaultPage ||
            state.page == kGenericPage)
            state.page = kBloggerDefaultPage;
    } else if (state.service == "LiveJournal") {
        // LiveJournal greys the host and page edits and keeps their texts. An unknown service
        // keeps the hostEnabled flag it came with.
        state.hostEnabled = false;
    } else if (state.service == "Movable Type") {
        state.hostEnabled = true;
        if (state.host.empty() || state.host == kBloggerDefaultHost)
            state.host = kMovableTypePlaceholderHost;
        if (state.page.empty() || state.page == kBloggerDefaultPage || state.page == kGenericPage)
            state.page = kMovableTypeDefaultPage;
    }
    return state;
}
