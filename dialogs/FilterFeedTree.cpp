/*
 * Copies a column group hierarchy into plain Node values for the filter column's "Feeds" page,
 * keeping groups at every depth and only RSS, web and plug-in columns, and can sort each level.
 * Build fills the roots first. CheckIds then marks the columns whose ids are listed, SetChecked
 * spreads a mark through a subtree, and CheckedColumnIds walks the tree depth-first to read the
 * marked column ids back. The nodes hold copies of titles and ids, so later edits to the columns
 * do not reach the tree.
 */
#include "dialogs/FilterFeedTree.h"

#include "columns/ColumnGroup.h"
#include "columns/PluginColumn.h"
#include "columns/TreeEntry.h"

#include <algorithm>
#include <cctype>

namespace {

using Node = CFilterFeedTree::Node;

// Groups first, script and aggregate columns last, otherwise by title, ignoring case.
int Rank(const Node& node) {
    if (node.group)
        return 0;
    return node.kind == ENTRY_SCRIPT_COLUMN || node.kind == ENTRY_AGGREGATE_COLUMN ? 2 : 1;
}

bool Before(const Node& a, const Node& b) {
    if (Rank(a) != Rank(b))
        return Rank(a) < Rank(b);
    // Titles are compared byte by byte through tolower, so "apple" sorts before "Banana"; the cast
    // to unsigned char keeps bytes above 127 valid for tolower.
    return std::lexicographical_compare(a.title.begin(), a.title.end(), b.title.begin(),
                                        b.title.end(), [](char x, char y) {
                                            return std::tolower(static_cast<unsigned char>(x)) <
                                                   std::tolower(static_cast<unsigned char>(y));
                                        });
}

void AddChildren(const CColumnGroup& group, std::vector<Node>& out, bool sorted) {
    for (const CTreeEntry* entry : group.GetChildren()) {
        Node node;
        node.id = entry->GetId();
        node.kind = entry->GetType();
        node.title = entry->GetTitle();
        node.expanded = entry->IsExpanded();
        if (node.kind == ENTRY_GROUP) {
            node.group = true;
            // A group's children are built and sorted at their own level before the group itself
            // is placed among its siblings.
            AddChildren(static_cast<const CColumnGroup&>(*entry), node.children, sorted);
        } else if (node.kind == ENTRY_PLUGIN_COLUMN) {
            if (const auto* plugin = dynamic_cast<const CPluginColumn*>(entry))
                node.pluginName = plugin->GetPluginName();
        } else if (node.kind != ENTRY_RSS_COLUMN && node.kind != ENTRY_WEB_COLUMN) {
            // Every other entry kind is dropped before push_back, so it never appears on the page
            // and its id can never be checked.
            continue;
        }
        out.push_back(std::move(node));
    }
    if (sorted)
        std::stable_sort(out.begin(), out.end(), Before);
}

void Check(std::vector<Node>& nodes, const std::vector<std::int32_t>& ids) {
    for (Node& node : nodes) {
        if (node.group)
            Check(node.children, ids);
        else
            node.checked = std::find(ids.begin(), ids.end(), node.id) != ids.end();
    }
}

void Collect(const std::vector<Node>& nodes, std::vector<std::int32_t>& ids) {
    for (const Node& node : nodes) {
        if (node.group)
            Collect(node.children, ids);
        else if (node.checked)
            ids.push_back(node.id);
    }
}

} // namespace

CFilterFeedTree CFilterFeedTree::Build(const CColumnGroup& root, bool sorted) {
    CFilterFeedTree tree;
    AddChildren(root, tree.m_roots, sorted);
    return tree;
}

void CFilterFeedTree::CheckIds(const std::vector<std::int32_t>& ids) {
    Check(m_roots, ids);
}

void CFilterFeedTree::SetChecked(Node& node, bool checked) {
    // Setting a column only changes that node, because a column has no children.
    node.checked = checked;
    for (Node& child : node.children)
        SetChecked(child, checked);
}

std::vector<std::int32_t> CFilterFeedTree::CheckedColumnIds() const {
    std::vector<std::int32_t> ids;
    Collect(m_roots, ids);
    return ids;
}
