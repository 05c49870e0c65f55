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
    // "@" families are the vertical-writing variants of other fonts: their glyphs lie on
    // their side, and the item list would show boxes.
    if (font->lfFaceName[0] == '@')
        return 1;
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

// A face the screen does not list (the default face on a system without it, a font since
// removed): its entry is drawn in what the system substitutes, as the views draw it.
FontRecord RecordOf(const std::string& face) {
    FontRecord record;
    record.font.lfHeight = -11;
    record.font.lfCharSet = DEFAULT_CHARSET;
    lstrcpynA(record.font.lfFaceName, face.c_str(), LF_FACESIZE);
    HDC screen = ::GetDC(nullptr);
    HFONT font = ::CreateFontIndirectA(&record.font);
    HGDIOBJ old = ::SelectObject(screen, font);
    ::GetTextMetricsA(screen, &record.metrics);
    ::SelectObject(screen, old);
    ::DeleteObject(font);
    ::ReleaseDC(nullptr, screen);
    return record;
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
    // Each list shows the font its view draws now, also when the screen does not list it.
    for (const CSettings::Font& font : m_fonts) {
        const std::string shown = font.ShownName();
        if (!families.count(shown))
            families.emplace(shown, RecordOf(shown));
    }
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
    // The font and size each view draws in; a font never chosen shows the default it is
    // drawn in, and stays unchosen unless the user picks another.
    for (size_t i = 0; i < 3; ++i) {
        HWND list = ::GetDlgItem(m_hWnd, kListIds[i]);
        const std::string shown = m_fonts[i].ShownName();
        LRESULT index = ::SendMessageA(list, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(shown.c_str()));
        ::SendMessageA(list, CB_SETCURSEL, static_cast<WPARAM>(index), 0); // CB_ERR: none
        SetItemNumber(kSizeIds[i], m_fonts[i].ShownSize());
    }
}

bool CFontSettingsPage::OnKillActive() {
    for (size_t i = 0; i < 3; ++i) {
        const int size = ItemNumber(kSizeIds[i]);
        if (size != m_fonts[i].ShownSize())
            m_fonts[i].size = size;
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
        if (name != m_fonts[i].ShownName())
            m_fonts[i].name = name;
    }
    return true;
}

void CFontSettingsPage::OnOK() {
    m_settings.itemsFont = m_fonts[0];
    m_settings.descFont = m_fonts[1];
    m_settings.treeFont = m_fonts[2];
}
