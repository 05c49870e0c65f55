#pragma once
// The steps the RSS and plug-in columns share on their update road: folding a parsed channel
// into the column, the channel's archive record, and the completion's notices.
#include "columns/FeedChannel.h"
#include "columns/FeedColumn.h"
#include "columns/FeedMerge.h"

class CArchive;

CArchiveRule ArchiveRuleOf(const CFeedColumn& column);

// Cleans the new items' content: every item's HTML is parsed and written back through the
// HTML filter, whatever the channel's link, and its relative addresses are resolved against
// that link when the channel has one.
void ResolveChannelAddresses(CFeedChannel& channel);
// Replaces the column's items by the merge of its old items with the channel's, recounts,
// and stamps the change time when anything is new.
void FoldChannelItems(CFeedColumn& column, CFeedChannel& fresh);
// Recounts and tells the listeners of event 0 that the column's list was rebuilt.
void AnnounceItemList(CFeedColumn& column);

// The channel record: five strings, then the item list. Reading replaces the column's items
// (sorted newest first for archives below version 200, which kept no order of their own).
void SerializeChannelRecord(CArchive& ar, CFeedChannel& header, CFeedColumn& column);

// After a successful update: the new-item actions, then (popup switch on, new items, not
// silenced) the notification entry and the sound. Called before the column is marked done.
void RunCompletionNotices(CFeedColumn& column, bool pluginColumn);
