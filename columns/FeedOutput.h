#pragma once
// The HTML of a feed column (RSS or plug-in) rendered through its output pattern, for the
// newspaper view. The prologue and epilogue are the caller's to place.
#include "columns/FeedItem.h"

#include <string>
#include <vector>

class CFeedColumn;
class CFeedChannel;

// Appends the column's items, as its pattern shows them, to the output. Nothing is written
// while the column's update runs (it swaps the items). The channel is the column's channel
// header (title, link, description, image). `written` (optional) takes every item shown.
void RenderFeedOutput(const CFeedColumn& column, const CFeedChannel& channel, std::string& out,
                      bool unreadOnly, std::vector<CItemRef>* written = nullptr);
