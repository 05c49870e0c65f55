#include "columns/TreeDocumentUi.h"

std::string CTreeDocumentUi::BuiltInString(int id) {
    switch (id) {
    case 142:
        return "There is already a feed with this name.\n Replace it";
    case 143:
        return "There is already a feed with this URL.\n Replace it?";
    case 145:
        return "Question";
    case 406:
        return "All Feeds";
    case 407:
        return "There is aready rss feed with such URL\n%s";
    case 408:
        return "Notification";
    case 480:
        return "Error while parsing feed";
    case 481:
        return "Parsing error";
    default:
        return std::string();
    }
}

std::string CTreeDocumentUi::UiString(int id) {
    return BuiltInString(id);
}

int CTreeDocumentUi::ShowMessage(const std::string&, const std::string&, unsigned flags) {
    return (flags & FlagYesNo) ? AnswerNo : AnswerOk;
}

void CTreeDocumentUi::EntryChanged(int, CTreeEntry*) {}
