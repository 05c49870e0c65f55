#pragma once
// One category of a Movable Type blog, as mt.getCategoryList lists it.
#include <string>
#include <vector>

struct CBlogCategory {
    std::string id;
    std::string name;
    unsigned char primary = 0;
};

using BlogCategoryList = std::vector<CBlogCategory>;

// The list the editor's category box shows; read and written on the user-interface thread
// only (a posting task fills its own copy, taken over when the task has ended).
BlogCategoryList& GetBlogCategories();
