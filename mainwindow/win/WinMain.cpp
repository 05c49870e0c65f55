// The program's entry: one copy at a time, the platform set up, the main frame created and the
// message loop run; everything undone in reverse order.
#include "framework/win/Handle.h"
#include "framework/win/MessageLoop.h"
#include "mainwindow/CommandLine.h"
#include "mainwindow/FrameMessages.h"
#include "mainwindow/win/MainFrame.h"
#include "mainwindow/win/RunningCopy.h"
#include "mainwindow/win/Startup.h"

#include "blog/win/ScintillaWnd.h"
#include "columns/Settings.h"
#include "columns/UpdateResult.h"
#include "controls/win/LanguageSelection.h"
#include "controls/win/LanguageTable.h"
#include "framework/win/DialogImpl.h"
#include "foundation/EventRegistry.h"
#include "foundation/SmtpClient.h"
#include "foundation/win/SentMessages.h"

#include <commctrl.h>

#include <memory>

namespace {

int Run(int showCommand) {
    CMessageLoop loop;
    // Listeners called on update workers may send to our windows while this thread waits
    // in an Unsubscribe: it keeps answering them.
    CEventRegistry::SetThreadWaitHook(&ServeSentMessages);
    CreateDataFolders();
    RegisterColumnFileType();
    RegisterColumnKinds();

    auto frame = std::make_unique<CMainFrame>();
    frame->LoadStartupSettings();
    // The language is chosen once, before any window exists; a change takes effect at the
    // next start.
    InitLanguage(g_Settings.lang);
    // Every dialog and page is translated by its resource id when it opens.
    SetDialogInitHook(TranslateDialog);
    // The update results' messages, shown by every view, come from the same table.
    SetUpdateTextSource(LoadUiString);
    RECT rc = {125, 80, 888, 671};
    if (!frame->Create(nullptr, rc, "Glimmerpost",
                       WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, WS_EX_APPWINDOW))
        return 0;
    frame->ShowRestored(showCommand);
    // The first-run import runs once the loop starts; a minimise asked for by the settings
    // comes after it.
    frame->PostMessage(UWM_IMPORTFEEDS);
    if (g_Settings.minimizeOnStart)
        frame->PostMessage(WM_SYSCOMMAND, SC_MINIMIZE);
    return loop.Run();
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int showCommand) {
    // A second copy leaves at once; the running one keeps its window. A column file the
    // second copy was started with is handed to the running one, which opens it as it opens
    // one from the shell.
    CKernelHandle mutex(::CreateMutexA(nullptr, TRUE, "Glimmerpost"));
    if (!mutex)
        return 0;
    if (::GetLastError() == ERROR_ALREADY_EXISTS) {
        HandFileToRunningCopy(commandLine ? commandLine : "", 30000);
        return 0;
    }

    int result = 0;
    {
        // OLE, not bare COM: drag and drop and the OLE clipboard need it.
        COleSession ole;
        INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_COOL_CLASSES | ICC_BAR_CLASSES |
                                                     ICC_USEREX_CLASSES | ICC_WIN95_CLASSES};
        ::InitCommonControlsEx(&icc);
        // The blog editor's and the template editors' HTML source boxes.
        RegisterEditingComponent();
        CModalFilterHook hook;
        CModuleHandle richEdit(::LoadLibraryA("RICHED20.DLL"));

        CommandLineSwitches switches = ParseCommandLine(commandLine ? commandLine : "");
        // The program registers no COM objects: registration has nothing to do, and a start
        // by COM has nothing to serve, so both end here instead of waiting for ever.
        if (!switches.regServer && !switches.unregServer && !switches.startedByCom) {
            try {
                result = Run(showCommand);
            } catch (...) {
                result = 0;
            }
        }
    }
    // Winsock was started by the frame for the mail sender and the plug-ins.
    CSmtpClient::Cleanup();
    ::ReleaseMutex(mutex);
    return result;
}
