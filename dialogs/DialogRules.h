#pragma once
// The rules of the small dialogs that do not depend on their windows: which message a
// required text gives on OK, the address taken from the clipboard, and the list positions of
// the filter rule dialog.
#include <string>

// Dialogs whose OK checks a required text.
enum class RequiredTextDialog {
    NewWebFeed,
    NewRssFeed,
    FeedsGroup,
    LjUserFeed,
    YahooGroupFeed,
    MemoriesName,
};

// What OK does with the texts: accept, or stay open with a message (its string id) or
// silently. Nothing is trimmed: a text of blanks passes.
struct RequiredTextVerdict {
    bool accept = true;
    int messageId = 0; // 0: no message
};
RequiredTextVerdict CheckRequiredText(RequiredTextDialog dialog, const std::string& name,
                                      const std::string& address = std::string(),
                                      bool titleFromFeed = false);

// The address a new-feed dialog opens with: the whole clipboard text when it holds "http:" or
// "https:" anywhere, else nothing.
std::string PrefillAddressFromClipboard(const std::string& clipboardText);

// Filter Properties lists. Each returns -1 (no selection / leave the value) outside its table.
int FilterFieldPosition(int fieldCode);
int FilterFieldCode(int position);
int FilterConditionPosition(int condition);
int FilterConditionOf(int position);
int FilterActionPosition(int action);
int FilterActionOf(int position);
