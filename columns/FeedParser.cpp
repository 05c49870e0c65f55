#include "columns/FeedParser.h"

#include "foundation/XmlDocument.h"
#include "foundation/XmlException.h"
#include "foundation/XmlNode.h"

#include <exception>

bool ParseFeed(CFeedChannel& channel, std::string& encoding, const char* text, std::size_t length,
               int summaryRows) {
    if (!text || length == 0)
        return false;
    // Filled apart and swapped in at the end, so that a failure leaves the caller's channel as
    // it was.
    CFeedChannel fresh;
    std::string declared;
    try {
        XML::Document doc;
        const XML::Node* root = doc.Parse(text, length);
        if (root->IsNull())
            return false;
        const bool parsed = root->GetName() == "feed" ? ParseAtom(*root, fresh, summaryRows)
                                                      : ParseRss(*root, fresh, summaryRows);
        if (!parsed)
            return false;
        declared = doc.GetEncoding();
    } catch (const XML::Exception&) {
        return false;
    } catch (const std::exception&) {
        // Out of memory on a huge document: the update reports a failed parse.
        return false;
    }
    channel.Swap(fresh);
    encoding.swap(declared);
    return true;
}

bool ParseFeed(CFeedChannel& channel, std::string& encoding, const std::string& text,
               int summaryRows) {
    return ParseFeed(channel, encoding, text.data(), text.size(), summaryRows);
}
