#include "blog/ReplyItem.h"

#include "foundation/HtmlEntities.h"
#include "foundation/HttpExeption.h"
#include "foundation/MemoryRequest.h"

namespace {

// The UTF-8 text without the characters no XML 1.0 document may hold (control characters other
// than tab and line breaks, U+FFFE and U+FFFF): a title or a typed field may carry them, and a
// single one makes the whole reply unreadable to the service. No entity can stand for them.
std::string XmlCharacters(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r')
            continue;
        if (c == 0xEF && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0xBF &&
            (static_cast<unsigned char>(text[i + 2]) & 0xFE) == 0xBE) {
            i += 2;
            continue;
        }
        out += static_cast<char>(c);
    }
    return out;
}

void AddPart(std::string& out, const char* open, const std::string& value, const char* close) {
    const std::string text = XmlCharacters(value);
    if (text.empty())
        return;
    out += open;
    out += HTML::EncodeEntities(text);
    out += close;
}

// Where the item's one prefixed element comes from; a namespace-aware reader refuses a prefix
// that nothing declares.
const char kDublinCore[] = "http://purl.org/dc/elements/1.1/";

} // namespace

std::string BuildReplyItem(const std::string& itemTitle, const ReplyFields& fields) {
    std::string out = XmlCharacters(fields.name).empty()
                          ? std::string("<item>")
                          : std::string("<item xmlns:dc=\"") + kDublinCore + "\">";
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
