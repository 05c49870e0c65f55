// The real subscription lists of the corpus merged into a feed tree the way "Load Feeds From
// OPML" and the first-run import merge them: every document that parses lands in the tree
// without harm, each candidate as one RSS column, in document order, inside its folders.
#include "columns/ColumnGroup.h"
#include "columns/ColumnTree.h"
#include "columns/FeedListDocument.h"
#include "columns/ImportList.h"
#include "columns/RssColumn.h"
#include "columns/TreeVisitor.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// "folder/sub|title|address" of each feed, in order.
std::vector<std::string> CandidatesOf(CImportList& list) {
    std::vector<std::string> feeds;
    std::vector<std::string> folders;
    CTreeVisitor visitor;
    visitor.AddGroupOpened([&](const std::string& title) { folders.push_back(title); });
    visitor.AddGroupClosed([&]() {
        if (!folders.empty())
            folders.pop_back();
    });
    visitor.AddFeedFound([&](const std::string& url, const std::string& title, const std::string&) {
        std::string path;
        for (const std::string& folder : folders) {
            // An untitled outline adds to the folder around it.
            if (!folder.empty())
                path += (path.empty() ? "" : "/") + folder;
        }
        feeds.push_back(path + "|" + title + "|" + url);
    });
    list.Import(visitor);
    return feeds;
}

void FeedsOf(const CColumnGroup& group, const std::string& path, std::vector<std::string>& out) {
    for (const CTreeEntry* child : group.GetChildren()) {
        if (child->GetType() == ENTRY_GROUP) {
            const std::string inner = path + (path.empty() ? "" : "/") + child->GetOwnTitle();
            FeedsOf(static_cast<const CColumnGroup&>(*child), inner, out);
        } else if (child->GetType() == ENTRY_RSS_COLUMN) {
            out.push_back(path + "|" + child->GetOwnTitle() + "|" +
                          static_cast<const CRssColumn&>(*child).GetUrl());
        }
    }
}

} // namespace

TEST(FeedListCorpusImport, EveryListMergesIntoTheTreeWithItsFolders) {
    if (!TestSupport::HaveCorpus())
        GTEST_SKIP() << "corpus of real documents not found";
    CRssColumn::RegisterKind();
    std::size_t merged = 0, same = 0, feeds = 0;
    for (const std::string& file : TestSupport::ListFiles(TestSupport::CorpusPath("opml"))) {
        const std::string name = file.substr(file.find_last_of("/\\") + 1);
        if (name.compare(0, 8, "LICENSE-") == 0 || name == "README.md")
            continue;
        SCOPED_TRACE(file);
        CImportList list("Imported Feeds");
        if (!CFeedListDocument::Parse(TestSupport::ReadFile(file), list))
            continue;
        const std::vector<std::string> candidates = CandidatesOf(list);
        CColumnTree tree;
        tree.ImportFeedList(list);
        ++merged;
        std::vector<std::string> inTree;
        FeedsOf(tree.GetRoot(), "", inTree);
        // Every candidate is one column: the tree was empty, so none is a duplicate.
        EXPECT_EQ(inTree.size(), candidates.size());
        feeds += inTree.size();
        // In document order, each inside its folders.
        EXPECT_EQ(inTree, candidates);
        if (inTree == candidates)
            ++same;
    }
    std::printf("opml corpus into the tree: %zu lists, %zu feeds, %zu in document order\n", merged,
                feeds, same);
    EXPECT_GT(merged, 60u);
}
