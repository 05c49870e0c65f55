#include "columns/OpmlReader.h"

#include "columns/FeedListText.h"

void COpmlReader::Read(const XML::Document& document, CImportList& list) {
    const XML::Node* body = document.GetRoot()->FindChild("body");
    if (body->IsNull())
        return;
    ReadOutlines(*body, document.GetEncoding(), list, 0);
}

void COpmlReader::ReadOutlines(const XML::Node& container, const std::string& encoding,
                               CImportList& list, int depth) {
    const XML::ChildList* children = container.GetChildren();
    if (!children)
        return;
    for (const auto& child : *children) {
        const XML::Node& outline = *child;
        if (outline.GetName() != "outline")
            continue;
        const bool holdsOthers = FeedListText::HasChildElements(outline);
        // A feed's address is taken even from an outline that also holds others, so that no
        // feed of the list is dropped unseen; there it must be an address with its scheme, as
        // other readers keep words of their own there ("vfolder" over its search rules).
        const std::string feedUrl = FeedListText::Address(outline.GetAttribute("xmlurl"));
        if (!feedUrl.empty() && (!holdsOthers || feedUrl.find("://") != std::string::npos)) {
            // A blank text is as empty as a missing one.
            std::string title = FeedListText::Trimmed(outline.GetAttribute("text"));
            if (title.empty())
                title = FeedListText::Trimmed(outline.GetAttribute("title"));
            list.AddFeedDirectoryEntry(
                FeedListText::Address(outline.GetAttribute("htmlurl")), feedUrl,
                FeedListText::ShownText(outline.GetAttribute("description"), encoding),
                FeedListText::Trimmed(FeedListText::ShownText(title, encoding)));
        }
        if (!holdsOthers)
            continue;
        std::string name = FeedListText::Trimmed(outline.GetAttribute("title"));
        if (name.empty())
            name = FeedListText::Trimmed(outline.GetAttribute("text"));
        // A folder without a name gives its outlines to the folder around it.
        if (name.empty() || depth >= kMaxNesting) {
            ReadOutlines(outline, encoding, list, depth);
            continue;
        }
        // A name written wholly in a script the code page lacks comes out blank; the folder
        // and its feeds are kept all the same.
        std::string shown = FeedListText::Trimmed(FeedListText::ShownText(name, encoding));
        if (shown.empty())
            shown = kFolderFallback;
        CImportList& folder = list.AddList(shown);
        ReadOutlines(outline, encoding, folder, depth + 1);
    }
}
