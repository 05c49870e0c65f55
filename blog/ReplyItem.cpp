#include "blog/ReplyItem.h"

#include "foundation/HtmlEntities.h"
#include "foundation/HttpExeption.h"
#include "foundation/MemoryRequest.h"

namespace {

void AddPart(std::string& out, const char* open, const std::string& value, const char* close) {
    if (value.empty())
        return;
    out += open;
    out += HTML::EncodeEntities(value);
    out += close;
}

} // namespace

std::string BuildReplyItem(const std::string& itemTitle, const ReplyFields& fields) {
    std::string out = "<item>";
    AddPart(out, "<title>RE: ", itemTitle, "</title>");
    AddPart(out, "<author>", fields.email, "</author>");
    AddPart(out, "<dc:creator>", fields.name, "</dc:creator>");
    AddPart(out, "<link>", fields.address, "</link>");
    AddPart(out, "<description>", fields.comment, "</description>");
    return out + "</item>";
}

std::string ReplyItemKey(const std::string& guid, const std::string& link,
                         const std::string& title) {
    // A zero byte cannot occur in any of them, so the parts never run together.
    return guid + '\0' + link + '\0' + title;
}

std::string SendReplyRequest(const std::string& address, const std::string& replyText) {
    try {
        HTTP::CMemoryRequest request;
        request.SetPostData(replyText);
        request.Download(address);
        const int status = request.GetStatusCode();
        if (status < 200 || status > 299)
            return "The reply was not accepted (HTTP status " + std::to_string(status) + ").";
    } catch (const HTTP::CHttpExeption& e) {
        return e.GetText();
    }
    return std::string();
}
