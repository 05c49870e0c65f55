#pragma once
// What the feed-tree document asks of the user interface: interface texts, message boxes and
// the change notice for the views. The feeds tree view supplies the real one; without it the
// document uses the built-in English texts, answers every question with No and tells nobody.
#include <string>

class CTreeEntry;

class CTreeDocumentUi {
public:
    // Message box flags and answers, as the platform numbers them.
    enum : unsigned {
        FlagOk = 0,
        FlagYesNo = 4,
        FlagQuestion = 32,
        FlagExclamation = 48,
        FlagDefaultNo = 0x100, // the second button (No) is the default
    };
    enum : int { AnswerOk = 1, AnswerYes = 6, AnswerNo = 7 };
    // Ids of the texts the document uses (a language file may replace them by id).
    enum TextId : int {
        TextSameTitleExists = 142,
        TextSameAddressExists = 143,
        TextQuestion = 145,
        TextAllFeeds = 406,
        TextRssAddressExists = 407,
        TextNotification = 408,
        TextParseError = 480,
        TextParseErrorCaption = 481,
        TextOutsideActions = 2981,
        TextStartsProgram = 2982,
        TextWritesFile = 2983,
        TextMailsItems = 2984,
        TextActionsInAll = 2986,
        TextActionsNotShown = 2987,
    };
    // Hint sent with an entry the user moved in the tree.
    static constexpr int kHintEntryMoved = 35;

    virtual ~CTreeDocumentUi() = default;
    // The interface text with this id.
    virtual std::string UiString(int id);
    virtual int ShowMessage(const std::string& text, const std::string& caption, unsigned flags);
    virtual void EntryChanged(int hint, CTreeEntry* entry);

    // The built-in text of an id the document uses; empty for others.
    static std::string BuiltInString(int id);
};
