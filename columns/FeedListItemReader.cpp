/*
 * Turns each "item" under the root that has a url, title and link into a feed directory entry,
 * with decoded addresses and a display-ready title, in document order.
 */
#include "columns/FeedListItemReader.h"

#include "columns/FeedListText.h"

void CFeedListItemReader::Read(const XML::Document& document, CImportList& list) {
    const std::string encoding = document.GetEncoding();
    XML::NodeList items;
    document.GetRoot()->FindChildren("item", items);
    for (const XML::Node* item : items) {
        const XML::Node* url = item->FindChild("url");
        const XML::Node* title = item->FindChild("title");
        const XML::Node* link = item->FindChild("link");
        if (url->IsNull() || title->IsNull() || link->IsNull())
            continue;
        const std::string shown = FeedListText::ShownText(title->GetValue(), encoding);
        // Compared after decoding, so the two services' own entries are skipped however their
        // titles were encoded.
        if (shown == "Moreover" || shown == "NewsIsFree")
            continue;
        list.AddFeedDirectoryEntry(FeedListText::Address(url->GetValue()),
                                   FeedListText::Address(link->GetValue()), std::string(), shown);
    }
}
