#include "dialogs/win/FontSettingsPage.h"

#include "resources/DialogIds.h"
#include "resources/StringIds.h"

#include <map>
#include <string>

namespace {
const int kListIds[3] = {IDC_FONT_ITEMS, IDC_FONT_DESC, IDC_FONT_TREE};
const int kSizeIds[3] = {IDC_FONT_ITEMS_SIZE, IDC_FONT_DESC_SIZE, IDC_FONT_TREE_SIZE};
const int kSpinIds[3] = {IDC_FONT_ITEMS_SPIN, IDC_FONT_DESC_SPIN, IDC_FONT_TREE_SPIN};

using Families = std::map<std::string, FontRecord>;

int CALLBACK CollectFamily(const LOGFONTA* font, const TEXTMETRICA* metrics, DWORD type,
                           LPARAM out) {
    auto& families = *reinterpret_cast<Families*>(out);
    FontRecord record;
    record.font = *font;
    // Drawn at the list's own size, not the size the enumeration reports.
    record.font.lfHeight = -11;
    record.font.lfWidth = 0;
    record.metrics = *metrics;
    record.type = type;
    families.emplace(font->lfFaceName, record); // the first one found stays
    return 1;
}
} // namespace

CFontSettingsPage::CFontSettingsPage(CSettings& settings)
    : CSettingsPage(settings, IDD_SETTINGS_FONT, IDS_PAGE_FONT,
                    "::/Using Glimmerpost/Settings/font.htm") {
    for (int i = 0; i < 3; ++i)
        AddSpin(kSpinIds[i], kSizeIds[i], 0, 18);
}

void CFontSettingsPage::ReadSettings() {
    m_fonts = {m_settings.itemsFont, m_settings.descFont, m_settings.treeFont};
}

LRESULT CFontSettingsPage::OnInitDialog(UINT, WPARAM, LPARAM, bool&) {
    Families families;
    HDC screen = ::GetDC(nullptr);
    LOGFONTA any = {};
    any.lfCharSet = DEFAULT_CHARSET;
    ::EnumFontFamiliesExA(screen, &any, CollectFamily, reinterpret_cast<LPARAM>(&families), 0);
    ::ReleaseDC(nullptr, screen);
    for (const auto& family : families)
        m_records.push_back(family.second);
    for (int i = 0; i < 3; ++i) {
        HWND list = ::GetDlgItem(m_hWnd, kListIds[i]);
        m_lists[static_cast<size_t>(i)].SetOptions(kFontComboPreview);
        m_lists[static_cast<size_t>(i)].SubclassWindow(list);
        for (FontRecord& record : m_records) {
            const LRESULT index = ::SendMessageA(list, CB_ADDSTRING, 0,
                                                 reinterpret_cast<LPARAM>(record.font.lfFaceName));
            ::SendMessageA(list, CB_SETITEMDATA, static_cast<WPARAM>(index),
                           reinterpret_cast<LPARAM>(&record));
        }
    }
    SetSpinRanges();
    return TRUE;
}

void CFontSettingsPage::OnSetActive() {
    for (size_t i = 0; i < 3; ++i) {
        HWND list = ::GetDlgItem(m_hWnd, kListIds[i]);
        LRESULT index = ::SendMessageA(list, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(m_fonts[i].name.c_str()));
        ::SendMessageA(list, CB_SETCURSEL, index == CB_ERR ? 0 : static_cast<WPARAM>(index), 0);
        SetItemNumber(kSizeIds[i], m_fonts[i].size);
    }
}

bool CFontSettingsPage::OnKillActive() {
    for (size_t i = 0; i < 3; ++i) {
        m_fonts[i].size = ItemNumber(kSizeIds[i]);
        HWND list = ::GetDlgItem(m_hWnd, kListIds[i]);
        const LRESULT index = ::SendMessageA(list, CB_GETCURSEL, 0, 0);
        if (index == CB_ERR)
            continue; // no selection keeps the old name
        const LRESULT length = ::SendMessageA(list, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
        if (length < 0)
            continue;
        std::string name(static_cast<size_t>(length) + 1, '\0');
        ::SendMessageA(list, CB_GETLBTEXT, static_cast<WPARAM>(index),
                       reinterpret_cast<LPARAM>(&name[0]));
        name.resize(static_cast<size_t>(length));
        m_fonts[i].name = name;
    }
    return true;
}

void CFontSettingsPage::OnOK() {
    m_settings.itemsFont = m_fonts[0];
    m_settings.descFont = m_fonts[1];
    m_settings.treeFont = m_fonts[2];
}
