#include "framework/win/FileDialog.h"

#include "framework/QuestionGate.h"
#include "framework/win/Window.h"

#include <commdlg.h>

#include <cstring>

namespace {
// Room for many names with OFN_ALLOWMULTISELECT.
const size_t kBufferSize = 64 * 1024;

// The explorer-style dialog is the hook dialog's parent; once it is laid out it moves over its
// owner instead of the corner of the screen.
UINT_PTR CALLBACK CentreOnOwner(HWND hook, UINT msg, WPARAM, LPARAM lParam) {
    if (msg == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == CDN_INITDONE) {
        HWND dialog = ::GetParent(hook);
        CWindow(dialog).CenterWindow(::GetWindow(dialog, GW_OWNER));
    }
    return 0;
}
} // namespace

CFileDialog::CFileDialog(bool open, const std::string& filter, const std::string& defaultExtension,
                         const std::string& fileName, DWORD flags)
    : m_open(open), m_filter(filter), m_extension(defaultExtension), m_fileName(fileName),
      m_flags(flags) {
    if (!m_flags)
        m_flags = open ? OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY
                       : OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
}

INT_PTR CFileDialog::DoModal(HWND owner) {
    m_paths.clear();
    std::string filter = m_filter;
    for (char& c : filter)
        if (c == '|')
            c = '\0';
    filter.append(2, '\0');
    std::vector<char> buffer(kBufferSize, '\0');
    std::strncpy(buffer.data(), m_fileName.c_str(), buffer.size() - 1);

    OPENFILENAMEA ofn = {};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = m_filter.empty() ? nullptr : filter.c_str();
    ofn.nFilterIndex = static_cast<DWORD>(m_filterIndex);
    ofn.lpstrFile = buffer.data();
    ofn.nMaxFile = static_cast<DWORD>(buffer.size());
    ofn.lpstrTitle = m_title.empty() ? nullptr : m_title.c_str();
    ofn.lpstrInitialDir = m_folder.empty() ? nullptr : m_folder.c_str();
    ofn.lpstrDefExt = m_extension.empty() ? nullptr : m_extension.c_str();
    ofn.Flags = m_flags | OFN_EXPLORER | OFN_NOCHANGEDIR | OFN_ENABLEHOOK | OFN_ENABLESIZING;
    ofn.lpfnHook = &CentreOnOwner;
    // A modal dialog is a question like any other (framework/QuestionGate.h).
    CQuestionGate::Scope question;
    BOOL ok = m_open ? ::GetOpenFileNameA(&ofn) : ::GetSaveFileNameA(&ofn);
    if (!ok)
        return IDCANCEL;
    m_filterIndex = static_cast<int>(ofn.nFilterIndex);
    // With several files the buffer holds the folder, then each name, each ended by a zero.
    std::string first = buffer.data();
    const char* next = buffer.data() + first.size() + 1;
    if ((m_flags & OFN_ALLOWMULTISELECT) && *next) {
        std::string folder = first;
        if (!folder.empty() && folder.back() != '\\')
            folder += '\\';
        while (*next) {
            std::string name = next;
            m_paths.push_back(folder + name);
            next += name.size() + 1;
        }
    } else {
        m_paths.push_back(first);
    }
    return IDOK;
}
