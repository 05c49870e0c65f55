#include "blog/BlogPostContext.h"

const char kBloggerDefaultEndpoint[] = "http://www.blogger.com/api/RPC2";
const char kJournalEndpoint[] = "http://www.livejournal.com/interface/xmlrpc";
const char kBloggerApplicationKey[] = "7F3A9C21D4E85B06A1F2C3D4E5F60718293A4B5C";

CBlogPostContext CBlogPostContext::FromSettings(const CSettings& settings,
                                                const BlogCategoryList& categories) {
    CBlogPostContext context;
    context.settings = settings.blogger;
    context.encoding = settings.encoding;
    context.bloggerEndpoint = kBloggerDefaultEndpoint;
    context.journalEndpoint = kJournalEndpoint;
    context.applicationKey = kBloggerApplicationKey;
    context.categories = categories;
    return context;
}

void CBlogPostContext::AddMessage(int captionId, const std::string& caption, int textId,
                                  const std::string& text) {
    messages.push_back(BlogMessage{captionId, caption, textId, text});
}
