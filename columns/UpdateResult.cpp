/*
 * Turns HTTP client error codes into update results, and update results into the messages the
 * views show. A message is looked up by the result's text id in the text source, if one is set.
 * Otherwise it comes from the built-in English text. The plain variants turn every "<br>" into a
 * line feed. The detail variants add the failure's own words after the message, escaped only in
 * the HTML form.
 */
#include "columns/UpdateResult.h"

#include "foundation/HttpExeption.h"
#include "foundation/MarkupEscape.h"

// Several client codes share one result. Connect, open-request and send failures all become
// ResultOpenFailed. Any code not listed here, including one the client adds later, ends the update
// as the generic ResultError.
std::int32_t ResultFromHttpError(int httpCode) {
    switch (httpCode) {
    case HTTP::ErrorNoConnection:
        return ResultNoConnection;
    case HTTP::ErrorConnect:
    case HTTP::ErrorOpenRequest:
    case HTTP::ErrorSend:
        return ResultOpenFailed;
    case HTTP::ErrorTimeout:
        return ResultTimeout;
    case HTTP::ErrorAuthorization:
        return ResultAuthorization;
    case HTTP::ErrorProxyAuthorization:
        return ResultProxyAuthorization;
    case HTTP::ErrorForbidden:
        return ResultForbidden;
    case HTTP::ErrorNotFound:
        return ResultNotFound;
    case HTTP::ErrorGone:
        return ResultGone;
    case HTTP::ErrorInternalServer:
        return ResultInternalServer;
    case HTTP::ErrorBadRequest:
        return ResultBadRequest;
    case HTTP::ErrorServer:
        return ResultServerError;
    case HTTP::ErrorTooLarge:
        return ResultTooLarge;
    case HTTP::ErrorServerBusy:
        return ResultServerBusy;
    case HTTP::ErrorTooManyStuck:
        return ResultTooManyStuck;
    case HTTP::ErrorCertificate:
        return ResultCertificate;
    case HTTP::ErrorLoginElsewhere:
        return ResultLoginElsewhere;
    default:
        return ResultError;
    }
}

namespace {

// A function-local static, so the source exists on first use whatever the order of static
// initialisation. It stays an empty function until SetUpdateTextSource is called, and
// UpdateErrorText then skips the lookup.
std::function<std::string(int)>& TextSource() {
    static std::function<std::string(int)> source;
    return source;
}

// The fallback when the text source has no entry. ResultOk gives the empty string, and that is the
// only case here that does. A number outside the enum gets "Unknown Error".
std::string BuiltInErrorText(std::int32_t result) {
    switch (result) {
    case ResultOk:
        return std::string();
    case ResultNoConnection:
        return "No Internet Connection";
    case ResultError:
        return "Error during update";
    case ResultOpenFailed:
        return "Error opening feed";
    case ResultParseError:
        return "Error parsing column data";
    case ResultDiscovered:
        return "This is not rss column.<br> The link to RSS file was autodiscovered<br>New link "
               "will be used in next update";
    case ResultTimeout:
        return "Timeout error";
    case ResultAuthorization:
        return "Authentication failed.<br> Open column properties and enter user name and login";
    case ResultProxyAuthorization:
        return "Proxy authorization failed. <br>. Setup your proxy settings";
    case ResultForbidden:
        return "HTTP 403 Error (Forbidden). <br>You should unsubscribe from this feed or enter "
               "another url.";
    case ResultTooLarge:
        return "The download is too large to be read.<br>You should unsubscribe from this feed or "
               "enter "
               "another url.";
    case ResultNotFound:
        return "HTTP 404 Error. <br>You should unsubscribe from this feed or enter another url.";
    case ResultGone:
        return "HTTP 410 Error. <br>You should unsubscribe from this feed or enter another url.";
    case ResultInternalServer:
        return "HTTP 500 Error. <br>Probably you should try later.";
    case ResultServerError:
        return "Server Error. <br>Probably you should try later.";
    case ResultBadRequest:
        return "HTTP 400 Error. <br>Probably you should try later.";
    case ResultNoServer:
        return "Can't find server. <br>Probably you should try later.";
    case ResultNotAvailable:
        return "Plugin is not available";
    case ResultServerBusy:
        return "The server still holds an earlier request.<br>The feed is updated again once the "
               "server lets it go.";
    case ResultTooManyStuck:
        return "Too many servers hold earlier requests.<br>Probably you should try later.";
    case ResultCertificate:
        return "The server's certificate is not valid.<br>The login was not sent to it.";
    case ResultLoginElsewhere:
        return "The feed's server sent the request on to another server.<br>The login was not "
               "sent there.";
    case ResultMovedKept:
        return "The feed has moved to another server, which was not given the login.<br>The "
               "column keeps its address: enter the new one in its properties if you trust it.";
    default:
        return "Unknown Error";
    }
}

} // namespace

int UpdateErrorTextId(std::int32_t result) {
    // Results 1 to 9 are numbered in the same order as their ids. For example, ResultTimeout (6)
    // gives 548 + 6 = 554.
    if (result >= ResultNoConnection && result <= ResultForbidden)
        return 548 + result; // 549 to 557
    // The results from 160 up have their ids listed one by one. They do not follow the result
    // order: ResultBadRequest (165) takes 564, while ResultNoServer (166) takes 563.
    switch (result) {
    case ResultOk:
    case ResultNotAvailable:
        return 0;
    case ResultTooLarge:
        return 558;
    case ResultNotFound:
        return 559;
    case ResultGone:
        return 560;
    case ResultInternalServer:
        return 561;
    case ResultServerError:
        return 562;
    case ResultBadRequest:
        return 564;
    case ResultNoServer:
        return 563;
    case ResultServerBusy:
        return 572;
    case ResultTooManyStuck:
        return 573;
    case ResultCertificate:
        return 574;
    case ResultLoginElsewhere:
        return 577;
    case ResultMovedKept:
        return 587;
    // Any number not named above, such as 200, gets the generic id 565. Only ResultOk and
    // ResultNotAvailable return 0.
    default:
        return 565;
    }
}

void SetUpdateTextSource(std::function<std::string(int id)> source) {
    TextSource() = std::move(source);
}

std::string UpdateErrorText(std::int32_t result) {
    const int id = UpdateErrorTextId(result);
    // Id 0 never reaches the source, so ResultNotAvailable always shows its built-in English text.
    // An empty answer from the source also falls back to the built-in text, so a language table
    // missing an entry still gives words.
    if (id != 0 && TextSource()) {
        std::string text = TextSource()(id);
        if (!text.empty())
            return text;
    }
    return BuiltInErrorText(result);
}

std::string UpdateErrorPlainText(std::int32_t result) {
    std::string text = UpdateErrorText(result);
    const std::string br = "<br>";
    // The search restarts one past the replaced position, because the "\n" now at that position is
    // one character long. For example, "A<br>B<br>C" becomes "A\nB\nC".
    for (std::size_t at = text.find(br); at != std::string::npos; at = text.find(br, at + 1))
        text.replace(at, br.size(), "\n");
    return text;
}

// The detail is escaped before it joins the HTML message, so server-supplied words cannot add
// markup. When the message is empty (success), the detail is dropped too.
std::string UpdateErrorText(std::int32_t result, const std::string& detail) {
    std::string text = UpdateErrorText(result);
    if (!detail.empty() && !text.empty())
        text += "<br>" + EscapeHtmlText(detail);
    return text;
}

// Unlike the HTML form, the detail is added unescaped after a line feed, because the result is
// plain text.
std::string UpdateErrorPlainText(std::int32_t result, const std::string& detail) {
    std::string text = UpdateErrorPlainText(result);
    if (!detail.empty() && !text.empty())
        text += "\n" + detail;
    return text;
}
