#pragma once
// The main window's "Settings" and "Help" commands: the program settings sheet (with the
// start-up shortcut), the help file, the keyboard page, the about box, the maker's pages and
// the feedback mails. Its map is chained into the frame's; saving the settings and showing
// them in the views belong to the frame (Host).
#include "framework/win/MessageMap.h"
#include "resources/CommandIds.h"

#include <string>

class CFrameAddressBox;

class CFrameHelp : public CMessageMap {
public:
    class Host {
    public:
        // The owner of the dialogs and message boxes.
        virtual HWND FrameWindow() const = 0;
        // settings.xml written now; false when it could not be.
        virtual bool SaveSettings() = 0;
        virtual std::string SettingsFilePath() const = 0;
        // Colours, fonts, descriptions, the page's encoding and style may have changed: every
        // view shows itself again.
        virtual void ShowSettingsChange() = 0;

    protected:
        ~Host() = default;
    };

    CFrameHelp(Host& host, CFrameAddressBox& addressBox) : m_host(host), m_addressBox(addressBox) {}
    CFrameHelp(const CFrameHelp&) = delete;
    CFrameHelp& operator=(const CFrameHelp&) = delete;

    // The sheet; on OK the settings are saved and applied at once. While another dialog is
    // open the sheet waits for it to close (that dialog is brought forward); while the sheet
    // itself is open it is only brought forward.
    void EditProgramSettings();
    // "Glimmerpost.lnk" made in (launch on start-up) or removed from the folder. A link already
    // there is kept when launching on start-up was chosen before too (`wasOn`).
    static void ApplyStartupShortcut(const std::string& startupFolder, bool wasOn = false);

    BEGIN_MSG_MAP(CFrameHelp)
    COMMAND_ID_HANDLER(ID_TOOLS_SETTINGS, OnSettings)
    COMMAND_ID_HANDLER(ID_HELP_TOPICS, OnHelpTopics)
    COMMAND_ID_HANDLER(ID_HELP_FINDER, OnHelpTopics)
    COMMAND_ID_HANDLER(ID_HELP_KEYBOARD, OnHelpKeyboard)
    COMMAND_ID_HANDLER(ID_APP_ABOUT, OnAppAbout)
    COMMAND_ID_HANDLER(ID_HELP_WEB, OnHelpWeb)
    COMMAND_ID_HANDLER(ID_HELP_FAQ, OnHelpWeb)
    COMMAND_ID_HANDLER(ID_HELP_BUG_REPORT, OnFeedback)
    COMMAND_ID_HANDLER(ID_HELP_SUGGESTIONS, OnFeedback)
    COMMAND_ID_HANDLER(ID_HELP_INFORMATION_REQUEST, OnFeedback)
    END_MSG_MAP()

private:
    LRESULT OnSettings(WORD, WORD, HWND, bool&);
    LRESULT OnHelpTopics(WORD, WORD, HWND, bool&);
    LRESULT OnHelpKeyboard(WORD, WORD, HWND, bool&);
    LRESULT OnAppAbout(WORD, WORD, HWND, bool&);
    LRESULT OnHelpWeb(WORD, WORD id, HWND, bool&);
    LRESULT OnFeedback(WORD, WORD id, HWND, bool&);

    Host& m_host;
    CFrameAddressBox& m_addressBox;
    bool m_settingsOpen = false;
    bool m_settingsWaiting = false;
};
