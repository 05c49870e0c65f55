/*
 * Publishes an entry to LiveJournal over XML-RPC. It builds a postevent call carrying the account,
 * the entry's subject and text, and the current local date and time. It then asks the context
 * whether sending may go ahead, posts the call and parses the reply. Every failure is reported
 * through context.AddMessage and returns false; true means the reply parsed and was not a fault.
 */
#include "blog/BlogPosting.h"

#include "blog/BlogContent.h"
#include "foundation/HttpExeption.h"
#include "foundation/LocalTime.h"
#include "foundation/MemoryRequest.h"
#include "foundation/XmlRpcResponseParser.h"
#include "foundation/XmlRpcStructValue.h"

#include <ctime>

bool PostToLiveJournal(CBlogPostContext& context, const std::string& subject,
                       const std::string& event) {
    std::tm now{};
    // tm_year counts from 1900 and tm_mon from 0, hence the +1900 and +1 below; a January entry
    // goes out as mon 1.
    LocalCalendarFields(CurrentCalendarTime(), now);
    XMLRPC::StructValue post;
    // The account is in the system's code page, the entry UTF-8; the request carries UTF-8.
    post.Set("username", XMLRPC::ValueRef(AccountText(context.settings.user)));
    post.Set("password", XMLRPC::ValueRef(AccountText(context.settings.password)));
    post.Set("event", XMLRPC::ValueRef(EntryText(event)));
    post.Set("subject", XMLRPC::ValueRef(EntryText(subject)));
    post.Set("lineendings", XMLRPC::ValueRef("pc"));
    post.Set("year", XMLRPC::ValueRef(now.tm_year + 1900));
    post.Set("mon", XMLRPC::ValueRef(now.tm_mon + 1));
    post.Set("day", XMLRPC::ValueRef(now.tm_mday));
    post.Set("hour", XMLRPC::ValueRef(now.tm_hour));
    post.Set("min", XMLRPC::ValueRef(now.tm_min));
    XMLRPC::MethodCall call("LJ.XMLRPC.postevent");
    call.AddParam(XMLRPC::ValueRef(post));

    // The call is built before this check, but nothing is sent when MaySend refuses, and no
    // message is added here in that case.
    if (!context.MaySend())
        return false;
    std::string reply;
    try {
        HTTP::CMemoryRequest request;
        // The post names the account and its password.
        request.SetCarriesPassword(true);
        request.AddHeader("User-Agent", "XMLRPC Client 1.0");
        request.AddHeader("Content-Type", "text/xml");
        request.SetPostData(call.ToXml());
        request.Download(context.journalEndpoint);
        reply = request.TakeBody();
    } catch (const HTTP::CHttpExeption& e) {
        // A refused certificate, or a redirect to a server the password does not go to, says
        // which servers and why; nothing went there.
        if (e.HasOwnText())
            context.AddMessage(kTextError, "error", 0, e.GetText());
        else
            context.AddMessage(kTextError, "error", kTextJournalFailed,
                               "LiveJournal Posting  failed");
        return false;
    }
    XMLRPC::MethodResponse response;
    XMLRPC::ResponseParser parser(response);
    // An unreadable reply gets the same generic text as a transport failure.
    if (!parser.ParseString(reply)) {
        context.AddMessage(kTextError, "error", kTextJournalFailed, "LiveJournal Posting  failed");
        return false;
    }
    // The server's fault string reaches the user through MessageText.
    if (response.IsFault()) {
        context.AddMessage(kTextPosteventError, "postevent error", 0,
                           MessageText(response.GetFaultString()));
        return false;
    }
    return true;
}
