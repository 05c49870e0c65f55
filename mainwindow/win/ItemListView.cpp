#include "mainwindow/win/ItemListView.h"

#include "columns/FeedColumn.h"
#include "columns/FeedItem.h"
#include "columns/Settings.h"
#include "controls/win/AppMessageBox.h"
#include "controls/win/LanguageTable.h"
#include "foundation/LocalTime.h"
#include "framework/win/Gdi.h"
#include "mainwindow/FrameMessages.h"
#include "mainwindow/ViewPane.h"
#include "resources/ViewIds.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr unsigned kImageColumnFormat = 0x11d0800;
constexpr unsigned kTextColumnFormat = 0x84000;
constexpr COLORREF kPreviewText = 0x800000;

// Where each column's width and visible flag live in the settings' header map. The Subject
// column keeps its width under "author" and the Author column under "subject"; both ways use
// the same keys, so the widths come back after a restart.
struct ColumnKeys {
    const char* widthKey;
    const char* visibleKey; // null: always shown
};
constexpr ColumnKeys kKeys[CItemListView::COLUMN_COUNT] = {
    {"read", nullptr},     {"title", "title"},      {"received", "received"}, {"author", "subject"},
    {"subject", "author"}, {"persistant", nullptr}, {"flagged", "flagged"},
};

CListCell ImageCell(int image) {
    CListCell cell;
    cell.image = image;
    return cell;
}

CListCell TextCell(const std::string& text) {
    CListCell cell;
    cell.text = text;
    cell.hasText = true;
    return cell;
}

int HeaderWidth(const char* key, int fallback) {
    auto it = g_Settings.headers.find(key);
    return it != g_Settings.headers.end() && it->second.width > 0 ? it->second.width : fallback;
}

bool HeaderVisible(const char* key) {
    if (!key)
        return true;
    auto it = g_Settings.headers.find(key);
    return it == g_Settings.headers.end() || it->second.visible;
}

HFONT MakeFont(const CSettings::Font& font, bool bold) {
    std::string face = font.name.empty() ? "Tahoma" : font.name;
    int size = font.size > 0 ? font.size : 13;
    return ::CreateFontA(-size, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0,
                         0, 0, face.c_str());
}

void SetRead(CFeedItem& item) {
    item.SetUnread(false);
    item.SetNew(false);
}
void SetUnread(CFeedItem& item) {
    item.SetUnread(true);
    item.SetNew(false);
}
void ToggleKeep(CFeedItem& item) {
    item.SetKeep(!item.IsKeep());
}
void ToggleFlag(CFeedItem& item) {
    item.SetFlagged(!item.IsFlagged());
}
void Delete(CFeedItem& item) {
    item.SetDeleted(true);
    item.SetKeep(false);
    item.SetUnread(false);
    item.SetNew(false);
}

} // namespace

CItemListView::~CItemListView() {
    // Rows still shown hand their references back before the view goes.
    Model().DeleteAllRows();
}

HWND CItemListView::Create(HWND parent, HWND owner, UINT id) {
    m_owner = owner;
    RECT rc = {0, 0, 0, 0};
    if (!CItemListCtrl::Create(parent, rc, id))
        return nullptr;
    CreateColumns();
    ApplyFonts();
    return m_hWnd;
}

void CItemListView::CreateColumns() {
    m_timerRunning = false;
    AddExtraColor(0xC0D8C0);
    AddExtraColor(::GetSysColor(COLOR_GRAYTEXT));
    AddExtraColor(0xF1F1F1);
    AddExtraColor(0x804000);
    m_images.Reset(::ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 8, 0));
    HBITMAP strip = ::LoadBitmapA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDB_ITEMIMAGES));
    if (strip) {
        ::ImageList_AddMasked(m_images.Get(), strip, RGB(0, 0, 0));
        ::DeleteObject(strip);
    }
    SetImageList(m_images.Get());
    struct ColumnLook {
        int title;
        bool image;
        int headerImage;
    } looks[COLUMN_COUNT] = {
        {IDS_COLUMN_READ_STATE, true, 0}, {IDS_COLUMN_TITLE, false, -1},
        {IDS_COLUMN_RECEIVED, false, -1}, {IDS_COLUMN_SUBJECT, false, -1},
        {IDS_COLUMN_AUTHOR, false, -1},   {IDS_COLUMN_PERSISTENT, true, 4},
        {IDS_COLUMN_PERSISTENT, true, 6},
    };
    for (int c = 0; c < COLUMN_COUNT; ++c) {
        const ColumnLook& s = looks[c];
        InsertColumn(c, LoadUiString(s.title), s.image ? kImageColumnFormat : kTextColumnFormat,
                     s.image ? 0 : HeaderWidth(kKeys[c].widthKey, 100), s.headerImage);
    }
    for (int c : {COL_TITLE, COL_RECEIVED, COL_SUBJECT, COL_AUTHOR, COL_FLAGGED})
        if (!HeaderVisible(kKeys[c].visibleKey))
            HideColumn(c);
}

void CItemListView::ApplyFonts() {
    m_itemsFont.Reset(MakeFont(g_Settings.itemsFont, false));
    m_boldFont.Reset(MakeFont(g_Settings.itemsFont, true));
    m_descFont.Reset(MakeFont(g_Settings.descFont, false));
    SetFonts(m_itemsFont.Get(), m_boldFont.Get());
    GetHeader().SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_descFont.Get()), TRUE);
}

void CItemListView::SaveColumnWidths() const {
    for (int c = COL_READ; c <= COL_PERSISTENT; ++c)
        g_Settings.headers[kKeys[c].widthKey].width = GetColumnWidth(c);
}

std::string CItemListView::FormatReceived(std::int64_t time) {
    std::tm fields = {};
    if (!LocalCalendarFields(time, fields))
        return std::string();
    char text[64];
    std::snprintf(text, sizeof text, "[%d.%02d.%02d %02d:%02d]", fields.tm_year + 1900,
                  fields.tm_mon + 1, fields.tm_mday, fields.tm_hour, fields.tm_min);
    return text;
}

std::string CItemListView::PreviewText(const CFeedItem& item) {
    std::string text = item.GetSummary();
    if (g_Settings.descLimitSymbols && g_Settings.descSymbols >= 0 &&
        text.size() > static_cast<std::size_t>(g_Settings.descSymbols))
        text = text.substr(0, static_cast<std::size_t>(g_Settings.descSymbols)) + "...";
    // Whatever the settings say, a preview line never measures or draws an unbounded text.
    if (text.size() > kMaxPreviewText)
        text = text.substr(0, kMaxPreviewText) + "...";
    return text;
}

CItemRef CItemListView::RefOfRow(int row) const {
    auto* ref = reinterpret_cast<const CItemRef*>(GetRowParam(row));
    return ref ? *ref : CItemRef();
}

CFeedItem* CItemListView::ItemOfRow(int row) const {
    auto* ref = reinterpret_cast<const CItemRef*>(GetRowParam(row));
    return ref ? ref->Get() : nullptr;
}

int CItemListView::RowOfItem(const CFeedItem* item) const {
    for (int r = 0; r < GetRowCount(); ++r)
        if (ItemOfRow(r) == item)
            return r;
    return -1;
}

void CItemListView::Refill() {
    StopMarkReadTimer();
    DeleteAllRows();
    CItemView* view = GetCurrentViewPane();
    if (view) {
        view->Rebuild();
        if (view->HasItemsToShow()) {
            int scrollX = GetScrollX();
            m_filling = true;
            BeginBulkUpdate();
            // One device context and one width for every preview line measured.
            CClientDC dc(m_hWnd);
            CSelectObject font(dc, m_descFont.Get());
            int measureWidth = std::max(GetScrollWidth() - 40, 40);
            for (const CItemRef& item : view->GetItems())
                AddFeedRow(item, dc, measureWidth);
            EndBulkUpdate();
            m_filling = false;
            if (GetSortColumn() >= 0)
                SortBy(GetSortColumn(), GetSortAscending());
            SetScrollX(scrollX);
            if (GetRowCount() > 0) {
                Model().SelectOnly(0);
                Model().SetFocus(0);
            }
        } else {
            SetEmptyText(view->GetEmptyMessage());
        }
    } else {
        SetEmptyText(LoadUiString(IDS_NO_ITEMS));
    }
    Invalidate(false);
    UpdateWindow();
}

void CItemListView::AddFeedRow(const CItemRef& item, HDC dc, int measureWidth) {
    CListRow row;
    row.param = reinterpret_cast<std::intptr_t>(new CItemRef(item));
    row.style = item->IsUnread() ? CListModel::kStyleBold : 0;
    if (g_Settings.highlightReceived && item->IsNew())
        row.background = 2;
    AppendCell(row.cells, ImageCell(item->IsUnread() ? 0 : 1));
    std::string title = item->GetTitle();
    AppendCell(row.cells, TextCell(title.empty() ? LoadUiString(IDS_EMPTY_TITLE) : title));
    AppendCell(row.cells, TextCell(FormatReceived(item->GetPublished())));
    AppendCell(row.cells, TextCell(item->GetSubject()));
    AppendCell(row.cells, TextCell(item->GetAuthor()));
    AppendCell(row.cells, ImageCell(item->IsKeep() ? 5 : 4));
    AppendCell(row.cells, ImageCell(item->IsFlagged() ? 6 : 7));
    if (g_Settings.descShow && !item->GetSummary().empty()) {
        std::string text = PreviewText(*item);
        RECT measure = {0, 0, measureWidth, 0};
        int height = ::DrawTextA(dc, text.data(), static_cast<int>(text.size()), &measure,
                                 DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
        row.previewHeight = (height > 0 ? height : 56) + 4;
    }
    AddRow(std::move(row));
}

void CItemListView::DrawPreview(const NMITEMLIST& info) {
    auto* ref = reinterpret_cast<const CItemRef*>(info.param);
    if (!ref || !*ref)
        return;
    std::string text = PreviewText(**ref);
    RECT rc = info.rc;
    rc.top += 2;
    rc.bottom -= 2;
    rc.left += 40;
    CSelectObject font(info.dc, m_descFont.Get());
    COLORREF old = ::SetTextColor(info.dc, kPreviewText);
    ::DrawTextA(info.dc, text.data(), static_cast<int>(text.size()), &rc,
                DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX | DT_END_ELLIPSIS);
    ::SetTextColor(info.dc, old);
}

LRESULT CItemListView::NotifyParent(int code, NMITEMLIST& info) {
    switch (code) {
    case ILN_DELETEROW:
        delete reinterpret_cast<CItemRef*>(info.param);
        return 0;
    case ILN_DRAWPREVIEW:
        DrawPreview(info);
        return 1;
    case ILN_STATECHANGED:
        if ((info.newState & kStateSelected) && !m_filling) {
            RestartMarkReadTimer();
            if (m_onSelect) {
                CItemRef item = RefOfRow(info.row);
                CItemView* view = GetCurrentViewPane();
                if (item)
                    m_onSelect(item, view ? view->FindColumnOfItem(item.Get()) : nullptr);
            }
        }
        break;
    case ILN_LBUTTONDOWN:
        if (info.row >= 0 && (info.column == COL_PERSISTENT || info.column == COL_FLAGGED)) {
            CItemRef item = RefOfRow(info.row);
            if (item) {
                bool keep = info.column == COL_PERSISTENT;
                ChangeItem(item, keep ? &ToggleKeep : &ToggleFlag);
                SetCell(info.row, info.column,
                        ImageCell(keep ? (item->IsKeep() ? 5 : 4) : (item->IsFlagged() ? 6 : 7)));
            }
        }
        break;
    case static_cast<int>(NM_RCLICK):
        if (m_owner)
            ::PostMessageA(m_owner, UWM_SHOWCONTEXTMENU, kContextMenu, 0);
        return 0;
    default:
        break;
    }
    return CItemListCtrl::NotifyParent(code, info);
}

void CItemListView::ChangeItem(const CItemRef& item, void (*change)(CFeedItem&)) {
    CItemView* view = GetCurrentViewPane();
    CTreeEntry* owner = view ? view->FindColumnOfItem(item.Get()) : nullptr;
    // A feed column applies the mark to the item and to any copy a merge made of it.
    if (auto* column = dynamic_cast<CFeedColumn*>(owner))
        column->ChangeItem(item, change);
    else
        change(*item);
}

void CItemListView::ShowReadState(int row, const CFeedItem& item) {
    SetCell(row, COL_READ, ImageCell(item.IsUnread() ? 0 : 1));
    SetRowStyle(row, item.IsUnread() ? CListModel::kStyleBold : 0);
}

std::vector<CTreeEntry*> CItemListView::OwningColumns(const std::vector<CItemRef>& items) const {
    std::vector<CTreeEntry*> columns;
    CItemView* view = GetCurrentViewPane();
    if (!view)
        return columns;
    for (const CItemRef& item : items) {
        CTreeEntry* column = view->FindColumnOfItem(item.Get());
        if (column && std::find(columns.begin(), columns.end(), column) == columns.end())
            columns.push_back(column);
    }
    return columns;
}

void CItemListView::MarkSelected(bool unread) {
    std::vector<CItemRef> changed;
    for (int row : GetSelectedRows()) {
        CItemRef item = RefOfRow(row);
        if (!item || item->IsUnread() == unread)
            continue;
        ChangeItem(item, unread ? &SetUnread : &SetRead);
        ShowReadState(row, *item);
        changed.push_back(item);
    }
    if (!m_owner)
        return;
    for (CTreeEntry* column : OwningColumns(changed))
        ::PostMessageA(m_owner, UWM_ENTRYCHANGED,
                       unread ? HINT_SELECTED_UNREAD : HINT_SELECTED_READ,
                       reinterpret_cast<LPARAM>(column));
}

void CItemListView::MarkAll(bool unread) {
    for (int row = 0; row < GetRowCount(); ++row) {
        CItemRef item = RefOfRow(row);
        if (!item)
            continue;
        ChangeItem(item, unread ? &SetUnread : &SetRead);
        ShowReadState(row, *item);
    }
}

void CItemListView::TogglePersistent() {
    int row = GetFocusRow();
    CItemRef item = RefOfRow(row);
    if (!item)
        return;
    ChangeItem(item, &ToggleKeep);
    SetCell(row, COL_PERSISTENT, ImageCell(item->IsKeep() ? 5 : 4));
}

void CItemListView::DeleteSelected() {
    std::vector<int> rows = GetSelectedRows();
    if (rows.empty())
        return;
    std::vector<CItemRef> deleted;
    int firstDeleted = -1;
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        CItemRef item = RefOfRow(*it);
        if (!item)
            continue;
        if (item->IsKeep() &&
            AppMessageBox(m_hWnd, LoadUiString(IDS_PERSISTENT_DELETE),
                          LoadUiString(IDS_PERSISTENT_CAPTION), MB_YESNO | MB_ICONWARNING) != IDYES)
            continue;
        deleted.push_back(item);
        ChangeItem(item, &Delete);
        DeleteRow(*it);
        firstDeleted = *it;
    }
    if (firstDeleted >= 0 && GetRowCount() > 0)
        SelectRow(std::min(firstDeleted, GetRowCount() - 1));
    if (!m_owner)
        return;
    for (CTreeEntry* column : OwningColumns(deleted))
        ::PostMessageA(m_owner, UWM_ENTRYCHANGED2, reinterpret_cast<WPARAM>(column), 0);
}

void CItemListView::SelectRow(int row) {
    SelectOnly(row);
    Model().SetFocus(row);
}

bool CItemListView::SelectItem(const CFeedItem* item) {
    int row = RowOfItem(item);
    if (row < 0)
        return false;
    SelectRow(row);
    RestartMarkReadTimer();
    return true;
}

void CItemListView::SelectNextUnread() {
    for (int row = GetFocusRow() + 1; row < GetRowCount(); ++row) {
        CFeedItem* item = ItemOfRow(row);
        if (item && item->IsUnread()) {
            SelectRow(row);
            RestartMarkReadTimer();
            return;
        }
    }
}

void CItemListView::SelectPreviousUnread() {
    for (int row = GetFocusRow() - 1; row >= 0; --row) {
        CFeedItem* item = ItemOfRow(row);
        if (item && item->IsUnread()) {
            SelectRow(row);
            RestartMarkReadTimer();
            return;
        }
    }
}

void CItemListView::RestartMarkReadTimer() {
    StopMarkReadTimer();
    if (!g_Settings.markReadEnabled || !m_hWnd)
        return;
    UINT period = static_cast<UINT>(std::max(0, g_Settings.markReadSeconds)) * 1000;
    m_timerRunning = ::SetTimer(m_hWnd, kMarkReadTimer, period, nullptr) != 0;
}

void CItemListView::StopMarkReadTimer() {
    if (m_timerRunning && m_hWnd)
        ::KillTimer(m_hWnd, kMarkReadTimer);
    m_timerRunning = false;
}

LRESULT CItemListView::OnTimer(UINT, WPARAM wParam, LPARAM, bool& handled) {
    if (wParam != kMarkReadTimer) {
        handled = false;
        return 0;
    }
    StopMarkReadTimer();
    MarkSelectedRead();
    return 0;
}

LRESULT CItemListView::OnKeyDownView(UINT, WPARAM wParam, LPARAM, bool& handled) {
    if (wParam != VK_DELETE) {
        handled = false;
        return 0;
    }
    DeleteSelected();
    return 0;
}

LRESULT CItemListView::OnDestroy(UINT, WPARAM, LPARAM, bool& handled) {
    StopMarkReadTimer();
    handled = false;
    return 0;
}

void CItemListView::OnEntryHint(int code, CTreeEntry* entry) {
    CItemView* view = GetCurrentViewPane();
    if (!view || !view->ConcernsHint(code, entry))
        return;
    switch (code) {
    case HINT_UPDATE_STARTED:
    case HINT_UPDATE_FINISHED:
        if (view->GetShownColumns().size() == 1)
            Refill();
        break;
    case 19:
        Refill();
        break;
    default:
        break; // 21, 26, 27 and the rest change nothing shown
    }
}
