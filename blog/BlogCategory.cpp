/*
 * Holds one category list for the whole program, built on the first call and kept until exit.
 */
#include "blog/BlogCategory.h"

BlogCategoryList& GetBlogCategories() {
    static BlogCategoryList categories;
    return categories;
}
