#pragma once
// What the program sets up before its main window exists.
#include "framework/win/Handle.h"

// The user data folder with "Cache" and "IconCache" in it, and "Feeds" beside the program.
// A folder that exists already is no error; failures are left for the first write to meet.
void CreateDataFolders();

// The column kinds the tree files and column files can build.
void RegisterColumnKinds();

// The ".clm" file type, written at every start; keys that cannot be written are skipped.
void RegisterColumnFileType();

// The keys of modal loops take the same roads as those of the main loop. A dialog box's
// messages go first to its edit boxes' own keys (Ctrl+A, RunDialogEditKey), then through the
// thread's message-loop filters, where the frame places each key by the window it was typed in:
// a key typed in the dialog stays the dialog's and reaches none of the frame's commands, while
// one typed in another window of the program the dialog leaves enabled (the blog editor) works
// there as it does without a dialog. Every modal loop's messages (menus included) then pass the
// process-wide filter chain. Removed when the object goes.
class CModalFilterHook {
public:
    CModalFilterHook();
    CModalFilterHook(const CModalFilterHook&) = delete;
    CModalFilterHook& operator=(const CModalFilterHook&) = delete;

private:
    static LRESULT CALLBACK HookProc(int code, WPARAM wParam, LPARAM lParam);
    CHookHandle m_hook;
};

// OLE for this thread (COM in a single-threaded apartment, plus drag and drop and the OLE
// clipboard) for as long as the object lives.
class COleSession {
public:
    COleSession();
    ~COleSession();
    COleSession(const COleSession&) = delete;
    COleSession& operator=(const COleSession&) = delete;
    bool Started() const { return m_started; }

private:
    bool m_started;
};
