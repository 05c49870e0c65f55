#pragma once
// The feed tree as the filter column's "Feeds" page shows it: groups and the RSS, web and
// plug-in columns under them (other entries are left out), each with its entry id and a check
// mark. Checking a group sets every column inside it, at any depth; the chosen ids are the
// checked columns (never groups) in tree order.
#include <cstdint>
#include <string>
#include <vector>

class CColumnGroup;

class CFilterFeedTree {
public:
    struct Node {
        std::int32_t id = 0;
        std::int32_t kind = 0;
        std::string title;
        std::string pluginName; // plug-in columns
        bool group = false;
        bool expanded = false;
        bool checked = false;
        std::vector<Node> children;
    };

    // `sorted`: each level as the feeds tree sorts it (groups first, then by title).
    static CFilterFeedTree Build(const CColumnGroup& root, bool sorted);

    const std::vector<Node>& Roots() const { return m_roots; }
    std::vector<Node>& Roots() { return m_roots; }
    void CheckIds(const std::vector<std::int32_t>& ids);
    // Sets the node and, for a group, every node inside it.
    static void SetChecked(Node& node, bool checked);
    std::vector<std::int32_t> CheckedColumnIds() const;

private:
    std::vector<Node> m_roots;
};

// The values of the filter column's sheet.
struct CFilterColumnValues {
    std::string title;
    std::string expression;
    bool wholeWord = false;
    bool matchCase = false;
    bool refilter = false;
    int mode = 0; // 0 all feeds, 1 the chosen ones
    std::vector<std::int32_t> columnIds;
};
