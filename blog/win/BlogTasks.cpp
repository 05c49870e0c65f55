#include "blog/win/BlogTasks.h"

#include "blog/BlogContent.h"
#include "blog/BlogPosting.h"
#include "blog/ReplyItem.h"
#include "columns/FeedItem.h"
#include "columns/Settings.h"
#include "controls/win/AppMessageBox.h"
#include "controls/win/LanguageTable.h"
#include "dialogs/win/PostReplyDialog.h"
#include "dialogs/win/TaskProgressDialog.h"

#include <atomic>
#include <map>
#include <memory>

namespace {

std::function<void(const std::string&, const std::string&)>& MessageSink() {
    static std::function<void(const std::string&, const std::string&)> sink;
    return sink;
}

// A reply whose Cancel came after it had gone out: only its worker, still running, learns
// whether the send failed. Its comment waits here, by item, until that is known.
enum ReplyOutcome : int { kReplyInFlight = 0, kReplySent = 1, kReplyFailed = 2 };
struct ReplyAfterCancel {
    std::string comment;
    std::shared_ptr<std::atomic<int>> outcome;
};

// User-interface thread only (the workers write the outcomes alone).
std::map<std::string, ReplyAfterCancel>& RepliesAfterCancel() {
    static std::map<std::string, ReplyAfterCancel> replies;
    return replies;
}

// A reply of the item that failed after its Cancel gives its comment back, unless a newer
// unsent one is kept already; one still on its way waits for the next time.
void SettleReplyAfterCancel(const std::string& key) {
    auto& replies = RepliesAfterCancel();
    const auto found = replies.find(key);
    if (found == replies.end())
        return;
    const int outcome = found->second.outcome->load(std::memory_order_acquire);
    if (outcome == kReplyInFlight)
        return;
    if (outcome == kReplyFailed && CPostReplyDialog::UnsentComment(key).empty())
        CPostReplyDialog::KeepUnsentComment(key, found->second.comment);
    replies.erase(found);
}

std::string UiText(int id, const char* english) {
    const std::string text = LoadUiString(id);
    return text.empty() ? std::string(english) : text;
}

} // namespace

bool RunBlogTask(HWND owner, const std::string& caption, const std::string& text,
                 const std::shared_ptr<CBlogPostContext>& context,
                 const std::function<bool(CBlogPostContext&)>& work, bool* finished,
                 BlogTaskEnd* end, const BlogMessage* sentNotice) {
    auto done = std::make_shared<std::atomic<bool>>(false);
    auto answer = std::make_shared<std::atomic<bool>>(false);
    CTaskProgressDialog dialog(caption, text, [context, work, done, answer](CTaskContext&) {
        bool ok = false;
        try {
            ok = work(*context);
        } catch (...) {
            ok = false;
        }
        answer->store(ok);
        done->store(true, std::memory_order_release);
        return ok;
    });
    dialog.DoModal(owner);
    bool ran = done->load(std::memory_order_acquire);
    bool sentBeforeCancel = false;
    if (!ran && context->gate && !context->gate->Cancel()) {
        // Too late to stop it: the entry had gone out (the task may have ended meanwhile).
        ran = done->load(std::memory_order_acquire);
        sentBeforeCancel = !ran;
    }
    if (finished)
        *finished = ran;
    if (end && ran)
        *end = BlogTaskEnd::Finished;
    else if (end)
        *end = sentBeforeCancel ? BlogTaskEnd::SentBeforeCancel : BlogTaskEnd::Cancelled;
    if (sentBeforeCancel) {
        const BlogMessage entryNotice{kTextBlogPostingCaption, "Blog Posting",
                                      kTextSentBeforeCancel, kSentBeforeCancelText, ""};
        ShowBlogMessages(owner, {sentNotice ? *sentNotice : entryNotice});
        return false;
    }
    if (!ran)
        return false;
    // It ran to its end (perhaps just as Cancel was pressed): its own answer counts.
    ShowBlogMessages(owner, context->messages);
    return answer->load();
}

void ShowBlogMessages(HWND owner, const std::vector<BlogMessage>& messages) {
    for (const BlogMessage& m : messages) {
        const std::string caption =
            m.captionId ? UiText(m.captionId, m.caption.c_str()) : m.caption;
        std::string text = m.textId ? UiText(m.textId, m.text.c_str()) : m.text;
        if (!m.detail.empty())
            text += "\n\n" + m.detail;
        if (MessageSink())
            MessageSink()(caption, text);
        else
            AppMessageBox(owner, text, caption, MB_OK | MB_ICONWARNING);
    }
}

void SetBlogMessageSink(std::function<void(const std::string&, const std::string&)> sink) {
    MessageSink() = std::move(sink);
}

bool PostBlogEntry(HWND owner, const CBlogPostContext& context, const std::string& title,
                   const std::string& body, const std::string& category) {
    auto own = std::make_shared<CBlogPostContext>(context);
    own->gate = std::make_shared<CPostingGate>();
    return RunBlogTask(owner, UiText(kTextBlogPosting, "Blog Posting"),
                       UiText(kTextBlogPostingWait, "Blog Posting, please wait..."), own,
                       [title, body, category](CBlogPostContext& c) {
                           return PublishBlogPost(c, title, body, category);
                       });
}

bool HandToOutsideBlogTool(HWND owner, const std::string& title, const std::string& body) {
    CBlogPostContext context;
    if (HandPostToOutsideEditor(context, title, body))
        return true;
    ShowBlogMessages(owner, context.messages);
    return false;
}

void ReloadCategoriesWithProgress(HWND owner, const CBlogPostContext& context) {
    auto own = std::make_shared<CBlogPostContext>(context);
    bool finished = false;
    RunBlogTask(
        owner, UiText(kTextReloadingCategories, "Reloading Categories List"),
        UiText(kTextReloadingCategoriesWait, "Reloading Categories List, please wait..."), own,
        [](CBlogPostContext& c) {
            ReloadBlogCategories(c);
            return true;
        },
        &finished);
    if (finished)
        GetBlogCategories() = own->categories;
}

int PostReplyToItem(HWND owner, const CFeedItem& item) {
    const std::string address = item.GetReply();
    if (address.empty())
        return 0;
    const std::string key = ReplyItemKey(item.GetGuid(), item.GetLink(), item.GetTitle());
    SettleReplyAfterCancel(key);
    CPostReplyDialog dialog(key);
    if (dialog.DoModal(owner) != IDOK)
        return 0;
    // The reply is an XML item without a declaration, read as UTF-8: the item's title comes
    // from its display code page, the dialog's fields from the system's, the boxes they were
    // typed in.
    const auto typed = [](const std::string& text) {
        return CodePageToUtf8(text, GetSystemCharsetKind());
    };
    const std::string reply = BuildReplyItem(
        CodePageToUtf8(item.GetTitle(), GetDisplayCharset()),
        ReplyFields{typed(CPostReplyDialog::Name()), typed(CPostReplyDialog::Email()),
                    typed(CPostReplyDialog::Url()), typed(dialog.GetComment())});
    // The same gate as a post: Cancel either stops the reply before it goes out or learns
    // that it has gone.
    auto context = std::make_shared<CBlogPostContext>();
    context->gate = std::make_shared<CPostingGate>();
    const BlogMessage sentNotice{kTextPostingReply, "Posting Reply", kTextReplySentBeforeCancel,
                                 kReplySentBeforeCancelText, ""};
    BlogTaskEnd end = BlogTaskEnd::Finished;
    auto outcome = std::make_shared<std::atomic<int>>(kReplyInFlight);
    const bool sent = RunBlogTask(
        owner, UiText(kTextPostingReply, "Posting Reply"),
        UiText(kTextPostingReplyWait, "Posting Reply, please wait..."), context,
        [address, reply, outcome](CBlogPostContext& c) {
            if (!c.MaySend()) {
                outcome->store(kReplyFailed, std::memory_order_release);
                return false;
            }
            const std::string error = SendReplyRequest(address, reply);
            outcome->store(error.empty() ? kReplySent : kReplyFailed, std::memory_order_release);
            if (error.empty())
                return true;
            c.AddMessage(kTextError, "error", 0, error);
            return false;
        },
        nullptr, &end, &sentNotice);
    // A reply that did not go out keeps its text for the next attempt at the same item; one
    // that went out is not offered again, or it would go twice. One cancelled after it went
    // out is still on its way: its comment comes back only if that send fails.
    const bool wentOut = sent || end == BlogTaskEnd::SentBeforeCancel;
    CPostReplyDialog::KeepUnsentComment(key, wentOut ? std::string() : dialog.GetComment());
    if (end == BlogTaskEnd::SentBeforeCancel)
        RepliesAfterCancel()[key] = ReplyAfterCancel{dialog.GetComment(), outcome};
    return wentOut ? 1 : 2;
}
