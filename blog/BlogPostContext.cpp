/*
 * Holds the message texts and fixed endpoints that posting uses, and fills a posting task's
 * context from the program settings. FromSettings copies the blog settings, encoding and category
 * list into a fresh context, so the task works only on its copies. AddMessage queues the messages
 * that are shown once the task has ended.
 */
#include "blog/BlogPostContext.h"

const char kBloggerDefaultEndpoint[] = "http://www.blogger.com/api/RPC2";
const char kJournalEndpoint[] = "http://www.livejournal.com/interface/xmlrpc";
const char kNoBlogsText[] = "This account has no blogs: there is nowhere to post the entry.";
const char kToolMissingText[] = "w.Bloggar is not installed: the entry could not be handed to it.";
const char kToolNotWrittenText[] = "The entry could not be written for w.Bloggar.";
const char kToolNotStartedText[] = "w.Bloggar could not be started.";
const char kSentBeforeCancelText[] =
    "The entry had already been sent when Posting was cancelled, so the blog may publish it. "
    "It stays in the editor.";
const char kReplyUnreadableText[] = "The blog service's reply could not be read.";
const char kCategoryUnknownText[] =
    "The entry was published, but without its category: the category is not in the blog's list "
    "(Load Categories reads the list again). Category:";
const char kCategoryNotSetText[] =
    "The entry was published, but the blog service did not file it under its category. "
    "Category:";
const char kReplySentBeforeCancelText[] =
    "The reply had already been sent when Posting was cancelled, so it may be published. Its "
    "comment is offered again only if the sending fails.";
const char kBloggerApplicationKey[] = "7F3A9C21D4E85B06A1F2C3D4E5F60718293A4B5C";

// The new context has no messages and no gate, so MaySend allows sending until a caller attaches a
// gate.
CBlogPostContext CBlogPostContext::FromSettings(const CSettings& settings,
                                                const BlogCategoryList& categories) {
    CBlogPostContext context;
    context.settings = settings.blogger;
    context.encoding = settings.encoding;
    // Both endpoints are the fixed constants. DefaultBloggerEndpoint uses bloggerEndpoint only
    // when the configured host or page is empty.
    context.bloggerEndpoint = kBloggerDefaultEndpoint;
    context.journalEndpoint = kJournalEndpoint;
    context.applicationKey = kBloggerApplicationKey;
    context.categories = categories;
    return context;
}

void CBlogPostContext::AddMessage(int captionId, const std::string& caption, int textId,
                                  const std::string& text, const std::string& detail) {
    // Messages are kept in the order they were added.
    messages.push_back(BlogMessage{captionId, caption, textId, text, detail});
}
