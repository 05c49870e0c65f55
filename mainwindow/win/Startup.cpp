/*
 * Prepares the program before its frame: data folders, the column kinds with their XML reader, and
 * the registry keys of the column file type. It also holds a thread hook that routes modal-loop
 * messages through the dialog keys, the message loop and the filter chain, and an object that
 * pairs OleInitialize with OleUninitialize.
 */
#include "mainwindow/win/Startup.h"

#include "foundation/Environment.h"
#include "columns/AggregateColumn.h"
#include "columns/ColumnXmlReader.h"
#include "columns/PluginColumn.h"
#include "columns/RssColumn.h"
#include "columns/ScriptColumn.h"
#include "columns/WebColumn.h"
#include "controls/win/MessageFilterChain.h"
#include "framework/win/DialogEditKeys.h"
#include "foundation/win/Registry.h"
#include "mainwindow/FileTypeKeys.h"
#include "framework/win/MessageLoop.h"

#include <ole2.h>

#include <string>

namespace {
// Any failure of CreateDirectoryA, an existing folder included, is ignored.
void MakeFolder(const std::string& path) {
    ::CreateDirectoryA(path.c_str(), nullptr);
}

// Strips every trailing slash or backslash, so that appending "\\Cache" gives a single separator.
std::string WithoutTrailingSeparator(std::string path) {
    while (!path.empty() && (path.back() == '\\' || path.back() == '/'))
        path.pop_back();
    return path;
}

std::string ProgramPath() {
    char path[MAX_PATH] = {};
    DWORD length = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    // A length of MAX_PATH means the path was cut, so an empty string is returned rather than a
    // truncated one; a failed call (0) gives empty too.
    return std::string(path, length < MAX_PATH ? length : 0);
}
} // namespace

void CreateDataFolders() {
    std::string data = WithoutTrailingSeparator(GetDataFolder());
    MakeFolder(data);
    MakeFolder(data + "\\Cache");
    MakeFolder(data + "\\IconCache");
    MakeFolder(GetModuleFolder() + "Feeds");
}

void RegisterColumnKinds() {
    CRssColumn::RegisterKind();
    CPluginColumn::RegisterKind();
    CWebColumn::RegisterKind();
    CScriptColumn::RegisterKind();
    CAggregateColumn::RegisterKind();
    // Column files and sets are read from now on.
    CColumnXmlReader::Install();
}

void RegisterColumnFileType() {
    // Each key's value is written as the default value of its path under HKEY_CLASSES_ROOT, and
    // the lambda's result goes back to WriteFileTypeKeys.
    WriteFileTypeKeys(ColumnFileTypeKeys(ProgramPath()), [](const FileTypeKey& key) {
        return WriteRegistryString(HKEY_CLASSES_ROOT, key.path, "", key.value);
    });
}

CModalFilterHook::CModalFilterHook()
    : m_hook(::SetWindowsHookExA(WH_MSGFILTER, HookProc, nullptr, ::GetCurrentThreadId())) {}

LRESULT CALLBACK CModalFilterHook::HookProc(int code, WPARAM wParam, LPARAM lParam) {
    // Negative codes and a null message go straight to the next hook, as the hook rules require.
    if (code >= 0 && lParam) {
        MSG* msg = reinterpret_cast<MSG*>(lParam);
        if (code == MSGF_DIALOGBOX) {
            // Returning 1 tells the modal loop the message was handled and must not be dispatched.
            if (RunDialogEditKey(*msg))
                return 1;
            if (CMessageLoop* loop = CMessageLoop::Current()) {
                if (loop->PreTranslateMessage(msg))
                    return 1;
            }
        }
        // Filters of modal loops that are not the main loop's (menus among them).
        bool handled = false;
        // This is reached when the dialog steps did not take the message, or for other filter
        // codes such as menus.
        LRESULT result = CMessageFilterChain::Instance().Dispatch(msg, code, handled);
        if (handled)
            return result;
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

// OleUninitialize runs only when OleInitialize succeeded, so each successful start has exactly one
// end.
COleSession::COleSession() : m_started(SUCCEEDED(::OleInitialize(nullptr))) {}

COleSession::~COleSession() {
    if (m_started)
        ::OleUninitialize();
}
