/*
 * m_background and m_hot are the page's working copy. They are filled by ReadSettings and written
 * back only by OnOK, so switching pages keeps the picked colours. WM_INITDIALOG is handled here,
 * and every other message chains to CSettingsPage.
 */
#pragma once
// Settings "Colors": the background and the hot-text colour, each a colour picker.
#include "controls/win/ColorPickerButton.h"
#include "dialogs/win/SettingsPage.h"

class CColorsSettingsPage : public CSettingsPage {
public:
    explicit CColorsSettingsPage(CSettings& settings);
    void ReadSettings() override;
    void OnSetActive() override;
    bool OnKillActive() override;
    void OnOK() override;

    BEGIN_MSG_MAP(CColorsSettingsPage)
    MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
    CHAIN_MSG_MAP(CSettingsPage)
    END_MSG_MAP()

private:
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, bool&);

    CColorPickerButton m_backgroundButton;
    CColorPickerButton m_hotButton;
    COLORREF m_background = 0;
    COLORREF m_hot = 0;
};
