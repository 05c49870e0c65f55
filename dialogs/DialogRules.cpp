/*
 * Rules of the small dialogs that need no window. CheckRequiredText gives each dialog's first
 * missing text and the message for it, PrefillAddressFromClipboard decides what a new-feed dialog
 * opens with, and the Filter functions convert between stored rule values and list positions.
 */
#include "dialogs/DialogRules.h"

#include "resources/StringIds.h"

namespace {
// Field list position -> the rule's field code.
const int kFieldCodes[] = {3, 4, 0, 1, 2};
// With the table above, position 0 holds code 3 and code 0 sits at position 2. The count comes
// from the table's size, so both lookups follow the table if it changes.
constexpr int kFieldCount = static_cast<int>(sizeof kFieldCodes / sizeof kFieldCodes[0]);

RequiredTextVerdict Refuse(int messageId) {
    return RequiredTextVerdict{false, messageId};
}
} // namespace

RequiredTextVerdict CheckRequiredText(RequiredTextDialog dialog, const std::string& name,
                                      const std::string& address, bool titleFromFeed) {
    switch (dialog) {
    case RequiredTextDialog::NewWebFeed:
        if (name.empty())
            return Refuse(IDS_ENTER_FEED_TITLE);
        if (address.empty())
            return Refuse(IDS_ENTER_FEED_URL);
        break;
    // Unlike the web feed, an RSS feed may leave its title empty when the title is to be taken
    // from the feed; the address is still required.
    case RequiredTextDialog::NewRssFeed:
        if (name.empty() && !titleFromFeed)
            return Refuse(IDS_ENTER_FEED_TITLE);
        if (address.empty())
            return Refuse(IDS_ENTER_FEED_URL);
        break;
    case RequiredTextDialog::FeedsGroup:
        if (name.empty())
            return Refuse(IDS_ENTER_GROUP_TITLE);
        break;
    case RequiredTextDialog::LjUserFeed:
        if (name.empty())
            return Refuse(IDS_SPECIFY_LJ_USER);
        break;
    case RequiredTextDialog::YahooGroupFeed:
        if (name.empty())
            return Refuse(IDS_SPECIFY_GROUP_TITLE);
        break;
    // Refused with id 0, so OK keeps the dialog open without showing a message.
    case RequiredTextDialog::MemoriesName:
        if (name.empty())
            return Refuse(0);
        break;
    }
    // A value outside the listed dialogs falls through the switch and is accepted.
    return RequiredTextVerdict{};
}

std::string PrefillAddressFromClipboard(const std::string& clipboardText) {
    if (clipboardText.find("http:") != std::string::npos ||
        clipboardText.find("https:") != std::string::npos)
        return clipboardText;
    return std::string();
}

// A linear search of the table; a code not in it, such as 5, gives -1.
int FilterFieldPosition(int fieldCode) {
    for (int i = 0; i < kFieldCount; ++i)
        if (kFieldCodes[i] == fieldCode)
            return i;
    return -1;
}

int FilterFieldCode(int position) {
    return position >= 0 && position < kFieldCount ? kFieldCodes[position] : -1;
}

// A condition or action position equals its stored value inside the range, so each pair of
// functions is the same check applied in both directions.
int FilterConditionPosition(int condition) {
    return condition == 0 || condition == 1 ? condition : -1;
}
int FilterConditionOf(int position) {
    return FilterConditionPosition(position);
}
int FilterActionPosition(int action) {
    return action >= 0 && action <= 2 ? action : -1;
}
int FilterActionOf(int position) {
    return FilterActionPosition(position);
}
