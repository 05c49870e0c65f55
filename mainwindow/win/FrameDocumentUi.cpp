#include "mainwindow/win/FrameDocumentUi.h"

#include "columns/TreeEntry.h"
#include "controls/win/AppMessageBox.h"
#include "controls/win/LanguageTable.h"
#include "mainwindow/FrameMessages.h"
#include "mainwindow/win/MainFrame.h"

std::string CFrameDocumentUi::UiString(int id) {
    std::string text = LoadUiString(id);
    return text.empty() ? BuiltInString(id) : text;
}

int CFrameDocumentUi::ShowMessage(const std::string& text, const std::string& caption,
                                  unsigned flags) {
    return AppMessageBox(m_frame.m_hWnd, text, caption, flags);
}

void CFrameDocumentUi::EntryChanged(int hint, CTreeEntry* entry) {
    // A move is announced once the drag has finished, so the notice is posted; a posted notice
    // names the entry by id, since it may be gone by the time the notice arrives.
    if (hint == HINT_ENTRY_MOVED && m_frame.IsWindow()) {
        m_frame.PostMessage(UWM_ENTRYCHANGEDBYID, static_cast<WPARAM>(hint),
                            static_cast<LPARAM>(entry ? entry->GetId() : -1));
        return;
    }
    m_frame.BroadcastHint(hint, entry);
}
