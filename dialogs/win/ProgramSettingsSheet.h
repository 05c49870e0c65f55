#pragma once
// "Program Settings": General, Colors, Proxy, Mail, Interface, Font, Blog Settings, Feeds.
// Every page copies the settings when the sheet is made; OK writes back only the pages that
// were shown, Cancel writes nothing. Saving the file is the caller's.
#include "controls/win/PropertySheetDlg.h"
#include "dialogs/win/BlogSettingsPage.h"
#include "dialogs/win/ColorsSettingsPage.h"
#include "dialogs/win/FeedDefaultsPage.h"
#include "dialogs/win/FontSettingsPage.h"
#include "dialogs/win/GeneralSettingsPage.h"
#include "dialogs/win/InterfaceSettingsPage.h"
#include "dialogs/win/MailSettingsPage.h"
#include "dialogs/win/ProxySettingsPage.h"

class CProgramSettingsSheet : public CPropertySheetDlg {
public:
    explicit CProgramSettingsSheet(CSettings& settings);

private:
    CGeneralSettingsPage m_general;
    CColorsSettingsPage m_colors;
    CProxySettingsPage m_proxy;
    CMailSettingsPage m_mail;
    CInterfaceSettingsPage m_interface;
    CFontSettingsPage m_font;
    CBlogSettingsPage m_blog;
    CFeedDefaultsPage m_feeds;
};
