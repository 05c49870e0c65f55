/*
 * Places the title edit and the category box for a given client width.
 */
#include "blog/BlogPostBarLayout.h"

PostBarLayout LayOutPostBar(int clientWidth, int titleHeight, int categoryWidth,
                            int categoryHeight) {
    const int left = 2 + 30;
    const int top = 2;
    const int right = clientWidth - 2;
    PostBarLayout layout;
    // With width 300 and category 100, right is 298, the title spans 32 to 196 and the category
    // 198 to 298. When the width is too small, the title shrinks to zero width at 32 and the
    // category can run past the right edge.
    int titleRight = right - categoryWidth - 2;
    if (titleRight < left)
        titleRight = left;
    layout.title = {left, top, titleRight, top + titleHeight};
    layout.category = {titleRight + 2, top, titleRight + 2 + categoryWidth, top + categoryHeight};
    return layout;
}
