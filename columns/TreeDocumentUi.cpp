/*
 * The fallback user interface of the feed-tree document. Each text comes from the built-in table,
 * every message box is answered without being shown, and entry changes go nowhere.
 */
#include "columns/TreeDocumentUi.h"

// Several texts hold printf-style %s places; TextStartsProgram, TextWritesFile and TextMailsItems
// each hold two. Ids not listed return an empty string.
std::string CTreeDocumentUi::BuiltInString(int id) {
    switch (id) {
    case TextSameTitleExists:
        return "There is already a feed with this name.\n Replace it";
    case TextSameAddressExists:
        return "There is already a feed with this URL.\n Replace it?";
    case TextQuestion:
        return "Question";
    case TextAllFeeds:
        return "All Feeds";
    case TextRssAddressExists:
        return "There is aready rss feed with such URL\n%s";
    case TextNotification:
        return "Notification";
    case TextParseError:
        return "Error while parsing feed";
    case TextParseErrorCaption:
        return "Parsing error";
    case TextOutsideActions:
        return "This file gives feeds actions that run by themselves when new items arrive:\n\n"
               "%s\nAllow these actions? With No, the feeds are added without them.\n"
               "Their output templates are added either way; pages show them through the "
               "same filter as any feed's HTML, without scripts, frames or forms.";
    case TextStartsProgram:
        return "Starts the program: %s (feed \"%s\")";
    case TextWritesFile:
        return "Writes the file: %s (feed \"%s\")";
    case TextMailsItems:
        return "Mails its items to: %s (feed \"%s\")";
    case TextActionsInAll:
        return "Actions in all: %s";
    case TextActionsNotShown:
        return "The feeds of this file have %s actions that run by themselves when new items "
               "arrive: more than one question can show. Nothing from the file was added.";
    default:
        return std::string();
    }
}

// Being virtual, this can be overridden to hand out another text by id; the base gives only the
// built-in one.
std::string CTreeDocumentUi::UiString(int id) {
    return BuiltInString(id);
}

int CTreeDocumentUi::ShowMessage(const std::string&, const std::string&, unsigned flags) {
    // With FlagYesNo set the answer is AnswerNo, so every question the document asks is declined;
    // any other box counts as confirmed with AnswerOk.
    return (flags & FlagYesNo) ? AnswerNo : AnswerOk;
}

void CTreeDocumentUi::EntryChanged(int, CTreeEntry*) {}
