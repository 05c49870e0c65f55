#pragma once
// What the feed-tree document asks of the user interface, answered by the main frame: texts
// from the language table, questions through the program's message box, and change notices
// passed to the frame's broadcast routine.
#include "columns/TreeDocumentUi.h"

class CMainFrame;

class CFrameDocumentUi : public CTreeDocumentUi {
public:
    explicit CFrameDocumentUi(CMainFrame& frame) : m_frame(frame) {}

    std::string UiString(int id) override;
    int ShowMessage(const std::string& text, const std::string& caption, unsigned flags) override;
    void EntryChanged(int hint, CTreeEntry* entry) override;

private:
    CMainFrame& m_frame;
};
