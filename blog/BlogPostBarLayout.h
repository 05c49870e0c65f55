#pragma once
// Where the post bar puts its title edit and category box for its client width.
struct PostBarRect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

struct PostBarLayout {
    PostBarRect title;
    PostBarRect category;
};

// The client rectangle less 2 pixels on every side, its left edge 30 pixels further right
// (room for the "Title" label). The category box keeps its own size and sits 2 pixels after
// the title edit, which spans the rest; both keep their heights and share the top.
PostBarLayout LayOutPostBar(int clientWidth, int titleHeight, int categoryWidth,
                            int categoryHeight);
