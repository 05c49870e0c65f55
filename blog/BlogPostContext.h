#pragma once
// What one posting task works with: its own copies of the blog settings, the endpoints and
// the category list (a task abandoned by its progress dialog may still be running when the
// editor has moved on), and the messages it has for the user. The messages are shown on the
// user-interface thread once the task has ended.
#include "blog/BlogCategory.h"
#include "blog/PostingGate.h"
#include "columns/Settings.h"

#include <memory>
#include <string>
#include <vector>

struct BlogMessage {
    int captionId = 0;   // interface text of the caption
    std::string caption; // its English text
    int textId = 0;      // interface text of the message, 0 when the text came from the peer
    std::string text;
    std::string detail; // shown after the text as it stands (a name, the peer's words)
};

// Interface texts of the messages.
enum BlogTextId : int {
    kTextPosteventError = 482,     // "postevent error"
    kTextError = 483,              // "error"
    kTextJournalFailed = 487,      // "LiveJournal Posting  failed"
    kTextBlogPostingCaption = 540, // "Blog Posting"
    kTextToolMissing = 3301,
    kTextToolNotWritten = 3302,
    kTextToolNotStarted = 3303,
    kTextNoBlogs = 3304,
    kTextSentBeforeCancel = 3305,
    kTextReplyUnreadable = 3306,
    kTextCategoryUnknown = 3307,
    kTextCategoryNotSet = 3308,
    kTextReplySentBeforeCancel = 3309,
};

// Their English texts (the string table holds the same).
extern const char kNoBlogsText[];
extern const char kToolMissingText[];
extern const char kToolNotWrittenText[];
extern const char kToolNotStartedText[];
extern const char kSentBeforeCancelText[];
extern const char kReplyUnreadableText[];
extern const char kCategoryUnknownText[];
extern const char kCategoryNotSetText[];
extern const char kReplySentBeforeCancelText[];

struct CBlogPostContext {
    CSettings::Blogger settings;
    int encoding = 0;
    // The Blogger service's own endpoint, used when host or page is not set.
    std::string bloggerEndpoint;
    // The user-journal service's XML-RPC interface (host and page settings do not apply).
    std::string journalEndpoint;
    // The first argument of the Blogger calls.
    std::string applicationKey;
    BlogCategoryList categories;
    std::vector<BlogMessage> messages;
    // Shared with the user's Cancel while the task runs in its progress dialog; none when the
    // task cannot be cancelled.
    std::shared_ptr<CPostingGate> gate;

    // Before the request that publishes: false when the post was cancelled (nothing is sent).
    bool MaySend() { return !gate || gate->Open(); }

    // The settings, encoding and category list of the program, the services' own endpoints.
    static CBlogPostContext FromSettings(const CSettings& settings,
                                         const BlogCategoryList& categories);
    void AddMessage(int captionId, const std::string& caption, int textId, const std::string& text,
                    const std::string& detail = std::string());
};

// The services' own endpoints and the application key.
extern const char kBloggerDefaultEndpoint[];
extern const char kJournalEndpoint[];
extern const char kBloggerApplicationKey[];
