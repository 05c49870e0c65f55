#pragma once
// The blog's long steps in the task-progress dialog: posting an entry, reloading the
// category list, sending a reply. Each task works on its own copies (a cancelled task may
// finish after the dialog has gone); what it has to tell the user is shown here, on the
// user-interface thread, once the dialog has ended.
#include "blog/BlogPostContext.h"

#include <functional>
#include <memory>
#include <string>
#include <windows.h>

class CFeedItem;

// Interface texts of the progress dialogs.
enum BlogTaskTextId : int {
    kTextBlogPosting = 540,
    kTextBlogPostingWait = 541,
    kTextReloadingCategories = 542,
    kTextReloadingCategoriesWait = 543,
    kTextPostingReply = 544,
    kTextPostingReplyWait = 545,
};

// How a task in its progress dialog ended.
enum class BlogTaskEnd {
    Finished,         // it ran to its end (its own answer counts)
    Cancelled,        // Cancel came first: nothing was sent
    SentBeforeCancel, // Cancel came after the request had gone out
};

// Runs the work on the dialog's worker. True when it ran to its end and returned true; then
// (success or failure) its messages are shown afterwards. After Cancel nothing of the context
// is read, but a context with a posting gate closes it: when the request had already been
// sent, the user is told so with `sentNotice` (the entry's notice when none: it may still be
// published) and the result is false.
bool RunBlogTask(HWND owner, const std::string& caption, const std::string& text,
                 const std::shared_ptr<CBlogPostContext>& context,
                 const std::function<bool(CBlogPostContext&)>& work, bool* finished = nullptr,
                 BlogTaskEnd* end = nullptr, const BlogMessage* sentNotice = nullptr);

// Each message in a warning box, its caption and text translated when they have ids.
void ShowBlogMessages(HWND owner, const std::vector<BlogMessage>& messages);
// For the tests: messages go to the sink (caption, text) instead of message boxes while set.
void SetBlogMessageSink(std::function<void(const std::string&, const std::string&)> sink);

// "Blog Posting": PublishBlogPost with a copy of the settings and categories; true when the
// post succeeded. Cancel before the entry is sent stops it there; after, the user is told.
bool PostBlogEntry(HWND owner, const CBlogPostContext& context, const std::string& title,
                   const std::string& body, const std::string& category);
// "Blog It" and the other openers with an outside blog tool set: the entry handed to it;
// false, the user told why, when that failed.
bool HandToOutsideBlogTool(HWND owner, const std::string& title, const std::string& body);
// "Reloading Categories List": the program's category list read again (kept as it was when
// the task is cancelled).
void ReloadCategoriesWithProgress(HWND owner, const CBlogPostContext& context);

// "Post Reply" for an item with a comment-post address; 1 when a reply was sent (also when
// Cancel came after it had gone out: the user is told it may be published), 0 when the dialog
// was cancelled or the item takes no replies, 2 when sending failed or was cancelled before
// it went out (the user has been told why). The reply goes out in UTF-8. A comment that was
// not sent is offered again by the next Post Reply to the same item, and only to it.
int PostReplyToItem(HWND owner, const CFeedItem& item);
