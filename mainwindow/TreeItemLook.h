#pragma once
// How the trees show an entry: its text with the counts, bold or not, its image in the tree
// image strip (bitmap 311), the order of a group's children when the trees sort, and the
// context menu of an entry. Pure functions over the entries, shared by the feeds tree, the
// unread tree and the memories tree.
#include <string>

class CTreeEntry;

// Image indexes of the strip.
enum TreeImage : int {
    TREE_IMAGE_GROUP = 0,
    TREE_IMAGE_GROUP_OPEN = 1,
    TREE_IMAGE_WEB = 2,
    TREE_IMAGE_WEB_BUSY = 3,
    TREE_IMAGE_WEB_FAILED = 4,
    TREE_IMAGE_RSS = 5,
    TREE_IMAGE_RSS_BUSY = 6,
    TREE_IMAGE_RSS_FAILED = 7,
    TREE_IMAGE_ROOT = 9,
    TREE_IMAGE_SCRIPT = 10,
    TREE_IMAGE_GROUP_UPDATING = 11,
    TREE_IMAGE_GROUP_UPDATING_OPEN = 12,
    TREE_IMAGE_MEMORY_FOLDER = 13,
    TREE_IMAGE_AGGREGATE = 14,
};

// "title (unread/total)" with unread items, else "title (total)"; a script column its title.
std::string TreeItemText(const CTreeEntry& entry);
bool TreeItemBold(const CTreeEntry& entry);
struct TreeItemImages {
    int normal;
    int selected;
};
// The images of an entry; `siteIcon` is the image of the column's own icon (-1 for none): the
// site icon, used by an idle RSS or web column whose last update went well, or a plug-in
// column's plug-in icon.
TreeItemImages TreeItemImage(const CTreeEntry& entry, int siteIcon = -1);
// The sorted order: groups first, then columns; script columns last, aggregate columns before
// them; then by title in byte order. Negative, zero or positive.
int CompareTreeEntries(const CTreeEntry& a, const CTreeEntry& b);
// The menu for an entry (none: the tree's empty area); several selected entries share one.
int EntryMenuId(const CTreeEntry* entry, bool several = false);
// A text dropped from another program: bounded, cut at its first zero and trimmed; the
// result is what a new column is made of.
std::string DroppedText(const char* data, std::size_t size);
// True when a dropped address names a feed file (".rss", ".rdf" or ".xml").
bool IsFeedFileAddress(const std::string& address);
// The tooltip of an RSS or web column: title, last update, next update (or "Manually") and
// the error text of a failed update; empty for other entries.
std::string TreeItemTooltip(const CTreeEntry& entry);
