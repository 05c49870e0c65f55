/*
 * Publishes an entry either through a blog service's XML-RPC methods or by handing it to an
 * outside editor, depending on the tool setting. PublishBlogPost picks the route and
 * PostWithBlogApi picks the service. Blogger and Movable Type first look up the account's first
 * blog id and then create the post, and Movable Type then files the post under its category. Every
 * request goes through CallBlogMethod, which turns transport, parse and fault failures into
 * context messages. MaySend checks the cancel gate before each publishing step.
 */
#include "blog/BlogPosting.h"

#include "blog/BlogContent.h"
#include "foundation/HttpExeption.h"
#include "foundation/MemoryRequest.h"
#include "foundation/XmlRpcArrayValue.h"
#include "foundation/XmlRpcResponseParser.h"
#include "foundation/XmlRpcStructValue.h"

namespace {

const char kBuiltIn[] = "built in";
const char kPosteventError[] = "postevent error";

// A text the service gave us (a blog id, a post id): UTF-8 already, sent back as it came.
XMLRPC::ValueRef Text(const std::string& text) {
    return XMLRPC::ValueRef(text);
}

// The account of the settings (the system's code page) as the request carries it.
XMLRPC::ValueRef Account(const std::string& text) {
    return XMLRPC::ValueRef(AccountText(text));
}

// The entry, UTF-8 as the editor keeps it.
XMLRPC::ValueRef Entry(const std::string& text) {
    return XMLRPC::ValueRef(EntryText(text));
}

// The string a reply holds, or the empty text for any other kind.
std::string StringOf(const XMLRPC::ValueRef& value) {
    // Any value that is not a string gives the empty text, which callers treat as failure.
    return value.GetType() == XMLRPC::TypeString ? value.AsString().GetString() : std::string();
}

} // namespace

std::string JoinBlogEndpoint(const std::string& host, const std::string& page) {
    if (host.compare(0, 7, "http://") == 0 || host.compare(0, 8, "https://") == 0)
        return host + page;
    return "http://" + host + page;
}

std::string DefaultBloggerEndpoint(const CBlogPostContext& context) {
    // Movable Type has no endpoint of its own: its host and page are always the configured ones.
    if (context.settings.service == "Movable Type" ||
        (!context.settings.host.empty() && !context.settings.page.empty()))
        return JoinBlogEndpoint(context.settings.host, context.settings.page);
    // Reached for a service other than Movable Type when the host or the page is empty.
    return context.bloggerEndpoint;
}

bool CallBlogMethod(CBlogPostContext& context, const std::string& url,
                    const XMLRPC::MethodCall& call, XMLRPC::MethodResponse& response, bool report) {
    std::string reply;
    try {
        HTTP::CMemoryRequest request;
        // Every call names the account and its password.
        request.SetCarriesPassword(true);
        // Each call is a POST of the call's XML as text/xml. The reply is parsed only when
        // Download did not throw.
        request.AddHeader("User-Agent", "XMLRPC Client 1.0");
        request.AddHeader("Content-Type", "text/xml");
        request.SetPostData(call.ToXml());
        request.Download(url);
        reply = request.TakeBody();
    } catch (const HTTP::CHttpExeption& e) {
        if (report)
            context.AddMessage(kTextPosteventError, kPosteventError, 0, e.GetText());
        return false;
    }
    // The parser fills the caller's response, so a caller that turned reporting off can still read
    // the fault string afterwards.
    XMLRPC::ResponseParser parser(response);
    if (!parser.ParseString(reply)) {
        if (report)
            context.AddMessage(kTextPosteventError, kPosteventError, kTextReplyUnreadable,
                               kReplyUnreadableText);
        return false;
    }
    // The fault string comes as UTF-8 and is converted to the system code page for the message
    // box.
    if (response.IsFault()) {
        if (report)
            context.AddMessage(kTextPosteventError, kPosteventError, 0,
                               MessageText(response.GetFaultString()));
        return false;
    }
    return true;
}

bool PublishBlogPost(CBlogPostContext& context, const std::string& title, const std::string& body,
                     const std::string& category) {
    // The names are compared exactly, so any other tool value, empty included, goes to the outside
    // editor.
    if (context.settings.tool == kBuiltIn)
        return PostWithBlogApi(context, title, body, category);
    return HandPostToOutsideEditor(context, title, body);
}

bool HandPostToOutsideEditor(CBlogPostContext& context, const std::string& title,
                             const std::string& body) {
    // Checked before anything is written, so a cancelled post writes no file and adds no message.
    if (!context.MaySend())
        return false;
    // Starts as Handed, so a false result that never set outcome falls to the not-started message.
    BloggarHandOff outcome = BloggarHandOff::Handed;
    // The outside editor reads its file in the system's code page.
    if (HandPostToBloggar(MessageText(title), MessageText(body), &outcome))
        return true;
    switch (outcome) {
    case BloggarHandOff::NotInstalled:
        context.AddMessage(kTextError, "error", kTextToolMissing, kToolMissingText);
        break;
    case BloggarHandOff::NotWritten:
        context.AddMessage(kTextError, "error", kTextToolNotWritten, kToolNotWrittenText);
        break;
    case BloggarHandOff::NotStarted:
    case BloggarHandOff::Handed:
        context.AddMessage(kTextError, "error", kTextToolNotStarted, kToolNotStartedText);
        break;
    }
    return false;
}

bool PostWithBlogApi(CBlogPostContext& context, const std::string& title, const std::string& body,
                     const std::string& category) {
    const std::string& service = context.settings.service;
    if (service == "Blogger")
        return !BloggerNewPost(context, BuildBloggerContent(title, body)).empty();
    if (service == "Movable Type")
        return MtSetPostCategories(context, BuildBloggerContent(title, body), category);
    if (service == "LiveJournal")
        return PostToLiveJournal(context, BuildJournalSubject(title), body);
    // Any other service returns false without adding a message.
    return false;
}

std::string BloggerGetUsersBlogs(CBlogPostContext& context) {
    // Asks for the account's blogs; only the first one is used.
    XMLRPC::MethodCall call("blogger.getUsersBlogs");
    call.AddParam(Text(context.applicationKey));
    call.AddParam(Account(context.settings.user));
    call.AddParam(Account(context.settings.password));
    XMLRPC::MethodResponse response;
    // A failed call has already added its message, so nothing more is added here.
    if (!CallBlogMethod(context, DefaultBloggerEndpoint(context), call, response))
        return std::string();
    const XMLRPC::ValueRef& result = response.GetValue();
    if (result.GetType() == XMLRPC::TypeArray && result.AsArray().Size() == 0) {
        // An account without a blog: the user has to be told why nothing can be posted.
        context.AddMessage(kTextPosteventError, kPosteventError, kTextNoBlogs, kNoBlogsText);
        return std::string();
    }
    std::string blogId;
    // A reply that is not an array, a first item that is not a struct, or a struct without a
    // string "blogid" all end with the unreadable-reply message and an empty id.
    if (result.GetType() == XMLRPC::TypeArray) {
        const XMLRPC::ValueRef& first = result.AsArray().At(0);
        if (first.GetType() == XMLRPC::TypeStruct)
            blogId = StringOf(first.AsStruct().Get("blogid"));
    }
    if (blogId.empty())
        context.AddMessage(kTextPosteventError, kPosteventError, kTextReplyUnreadable,
                           kReplyUnreadableText);
    return blogId;
}

std::string BloggerNewPost(CBlogPostContext& context, const std::string& content) {
    const std::string blogId = BloggerGetUsersBlogs(context);
    // Cancel is checked after the lookup and before newPost, the request that publishes. A cancel
    // at this point returns empty and adds no message.
    if (blogId.empty() || !context.MaySend())
        return std::string();
    XMLRPC::MethodCall call("blogger.newPost");
    call.AddParam(Text(context.applicationKey));
    call.AddParam(Text(blogId));
    call.AddParam(Account(context.settings.user));
    call.AddParam(Account(context.settings.password));
    call.AddParam(Entry(content));
    // The trailing true is newPost's publish flag, so the entry goes live at once.
    call.AddParam(XMLRPC::ValueRef(true));
    XMLRPC::MethodResponse response;
    if (!CallBlogMethod(context, DefaultBloggerEndpoint(context), call, response))
        return std::string();
    return StringOf(response.GetValue());
}

// Appends without clearing the list; ReloadBlogCategories clears it first.
void MtGetCategoryList(CBlogPostContext& context) {
    const std::string blogId = BloggerGetUsersBlogs(context);
    if (blogId.empty())
        return;
    XMLRPC::MethodCall call("mt.getCategoryList");
    call.AddParam(Text(blogId));
    call.AddParam(Account(context.settings.user));
    call.AddParam(Account(context.settings.password));
    XMLRPC::MethodResponse response;
    // Always uses the configured host and page.
    const std::string url = JoinBlogEndpoint(context.settings.host, context.settings.page);
    if (!CallBlogMethod(context, url, call, response))
        return;
    const XMLRPC::ValueRef& result = response.GetValue();
    // A reply that is not an array leaves the list unchanged and adds no message.
    if (result.GetType() != XMLRPC::TypeArray)
        return;
    const XMLRPC::ArrayValue& list = result.AsArray();
    for (std::size_t i = 0; i < list.Size(); ++i) {
        const XMLRPC::ValueRef& item = list.At(i);
        // Items that are not structs are skipped, and primary stays 0 for every category read
        // here.
        if (item.GetType() != XMLRPC::TypeStruct)
            continue;
        CBlogCategory category;
        // Kept as the service gave them (UTF-8): the editor shows them so, and the id goes
        // back unchanged.
        category.id = StringOf(item.AsStruct().Get("categoryId"));
        category.name = StringOf(item.AsStruct().Get("categoryName"));
        context.categories.push_back(std::move(category));
    }
}

bool MtSetPostCategories(CBlogPostContext& context, const std::string& content,
                         const std::string& category) {
    // The post is created first. With an empty category the call ends there with success.
    const std::string postId = BloggerNewPost(context, content);
    if (postId.empty())
        return false;
    if (category.empty())
        return true;
    const CBlogCategory* found = nullptr;
    // The first exact, case-sensitive name match wins, so of two categories with the same name the
    // earlier one is used.
    for (const CBlogCategory& c : context.categories) {
        if (c.name == category) {
            found = &c;
            break;
        }
    }
    // The entry is on the blog already: posting it again would publish it twice, so the post
    // counts as done and the user learns what was not set.
    if (!found || found->id.empty()) {
        context.AddMessage(kTextBlogPostingCaption, "Blog Posting", kTextCategoryUnknown,
                           kCategoryUnknownText, MessageText(category));
        return true;
    }
    XMLRPC::MethodCall call("mt.setPostCategories");
    call.AddParam(Text(postId));
    call.AddParam(Account(context.settings.user));
    call.AddParam(Account(context.settings.password));
    XMLRPC::ArrayValue ids;
    ids.Append(Text(found->id));
    call.AddParam(XMLRPC::ValueRef(ids));
    XMLRPC::MethodResponse response;
    const std::string url = JoinBlogEndpoint(context.settings.host, context.settings.page);
    // With reporting off, the generic fault message is replaced by one that names the category,
    // with the fault string on a new line when there is one. The result stays true either way.
    if (!CallBlogMethod(context, url, call, response, false)) {
        std::string detail = MessageText(category);
        if (response.IsFault() && !response.GetFaultString().empty())
            detail += "\n" + MessageText(response.GetFaultString());
        context.AddMessage(kTextBlogPostingCaption, "Blog Posting", kTextCategoryNotSet,
                           kCategoryNotSetText, detail);
    }
    return true;
}

void ReloadBlogCategories(CBlogPostContext& context) {
    // The list is cleared even when no reload follows, so other tools and services end with an
    // empty list.
    context.categories.clear();
    if (context.settings.tool == kBuiltIn && context.settings.service == "Movable Type")
        MtGetCategoryList(context);
}
