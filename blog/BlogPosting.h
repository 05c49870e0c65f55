#pragma once
// Publishing one blog entry: over XML-RPC to a Blogger-style, Movable Type or user-journal
// service, or handed to the outside blog editor. Runs on a posting task's worker thread with
// the task's own context; what goes wrong is added to the context's messages.
#include "blog/BlogPostContext.h"
#include "foundation/XmlRpcMethodCall.h"
#include "foundation/XmlRpcMethodResponse.h"

#include <string>

// "http://" host page (a host that names its scheme keeps it).
std::string JoinBlogEndpoint(const std::string& host, const std::string& page);
// The configured host and page when both are set, else (for the Blogger service) the
// service's own endpoint.
std::string DefaultBloggerEndpoint(const CBlogPostContext& context);

// Posts the call with the blog client's headers. False on a fault (its "faultString" becomes
// a message), a transport failure or an HTTP error (its text becomes a message) or a reply
// that is no method response; with report off nothing is added.
bool CallBlogMethod(CBlogPostContext& context, const std::string& url,
                    const XMLRPC::MethodCall& call, XMLRPC::MethodResponse& response,
                    bool report = true);

// With the tool "built in" the service's API, with any other the outside editor.
bool PublishBlogPost(CBlogPostContext& context, const std::string& title, const std::string& body,
                     const std::string& category);
bool PostWithBlogApi(CBlogPostContext& context, const std::string& title, const std::string& body,
                     const std::string& category);
// The blog id of the first blog of the account; empty on failure.
std::string BloggerGetUsersBlogs(CBlogPostContext& context);
// The post id of the new entry; empty on failure.
std::string BloggerNewPost(CBlogPostContext& context, const std::string& content);
// Appends the blog's categories to the context's list.
void MtGetCategoryList(CBlogPostContext& context);
// Posts, then files the post under the named category. An unknown category (or one without
// an id) gives false although the entry has been posted.
bool MtSetPostCategories(CBlogPostContext& context, const std::string& content,
                         const std::string& category);
// Empties the context's list and, for the built-in tool with Movable Type, reads it again.
void ReloadBlogCategories(CBlogPostContext& context);
// The user-journal service's postevent; true when it answered without a fault.
bool PostToLiveJournal(CBlogPostContext& context, const std::string& subject,
                       const std::string& event);
// How a hand-off to the outside blog editor ended.
enum class BloggarHandOff { Handed, NotInstalled, NotWritten, NotStarted };
// The outside blog editor: the entry written into "temp.post" in its folder, then the editor
// started on it. False when it is not installed (nothing is written then), when the file
// could not be written or the editor not started; `outcome` says which.
bool HandPostToBloggar(const std::string& title, const std::string& body,
                       BloggarHandOff* outcome = nullptr);
// The same as a posting step: false (with the reason among the context's messages) when the
// entry could not be handed over, or when the post was cancelled before it was.
bool HandPostToOutsideEditor(CBlogPostContext& context, const std::string& title,
                             const std::string& body);
