#include "mainwindow/FontCharset.h"
#include "mainwindow/win/ItemListView.h"

#include "columns/AggregateColumn.h"
#include "columns/Column.h"
#include "columns/FeedColumn.h"
#include "columns/FeedItem.h"
#include "columns/FeedMarkBatch.h"
#include "columns/SameRecordIndex.h"
#include "columns/Settings.h"
#include "columns/WebColumn.h"
#include "controls/win/AppMessageBox.h"
#include "controls/win/LanguageTable.h"
#include "foundation/LocalTime.h"
#include "framework/win/Gdi.h"
#include "mainwindow/FrameMessages.h"
#include "mainwindow/PendingRows.h"
#include "mainwindow/PreviewMeasure.h"
#include "mainwindow/ViewPane.h"
#include "mainwindow/WebItemTitle.h"
#include "mainwindow/win/PostedEntryHint.h"
#include "resources/ViewIds.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>
#include <utility>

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

CListCell TextCell(std::string text) {
    CListCell cell;
    cell.text = std::move(text);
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
    // The rows are drawn with the character set of the code page the texts are in.
    return ::CreateFontA(-font.ShownSize(), 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, 0, 0, 0,
                         static_cast<DWORD>(FontCharsetOfEncoding(g_Settings.encoding)), 0, 0, 0, 0,
                         font.ShownName().c_str());
}

// The marks, the same for a feed item and a web record.
template <class T> void SetRead(T& item) {
    item.SetUnread(false);
    item.SetNew(false);
}
template <class T> void SetUnread(T& item) {
    // A row deleted elsewhere meanwhile stays read: nobody could find it to read it.
    item.SetUnread(!item.IsDeleted());
    item.SetNew(false);
}
template <class T> void ToggleKeep(T& item) {
    item.SetKeep(!item.IsKeep());
}
template <class T> void ToggleFlag(T& item) {
    item.SetFlagged(!item.IsFlagged());
}
template <class T> void Delete(T& item) {
    item.SetDeleted(true);
    item.SetKeep(false);
    item.SetUnread(false);
    item.SetNew(false);
}

using RowItem = CItemListView::RowItem;

bool RowUnread(const RowItem& row) {
    return row.item ? row.item->IsUnread() : row.record && row.record->IsUnread();
}
bool RowKeep(const RowItem& row) {
    return row.item ? row.item->IsKeep() : row.record && row.record->IsKeep();
}
// Whether a row made for `shown` would be the row made for `item` (with the same settings).
bool ShowsTheSame(const CFeedItem& item, const CFeedItem& shown) {
    return item.IsUnread() == shown.IsUnread() && item.IsNew() == shown.IsNew() &&
           item.IsKeep() == shown.IsKeep() && item.IsFlagged() == shown.IsFlagged() &&
           item.GetPublished() == shown.GetPublished() && item.GetTitle() == shown.GetTitle() &&
           item.GetSubject() == shown.GetSubject() && item.GetAuthor() == shown.GetAuthor() &&
           item.GetSummary() == shown.GetSummary();
}

bool ShowsTheSame(const CWebResult& record, const CWebResult& shown) {
    return record.IsUnread() == shown.IsUnread() && record.IsNew() == shown.IsNew() &&
           record.IsKeep() == shown.IsKeep() && record.IsFlagged() == shown.IsFlagged() &&
           record.GetReceived() == shown.GetReceived() && record.Values() == shown.Values();
}

bool RowFlagged(const RowItem& row) {
    return row.item ? row.item->IsFlagged() : row.record && row.record->IsFlagged();
}

} // namespace

CItemListView::~CItemListView() {
    // Rows still shown hand their references back before the view goes.
    DropParkedRows();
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

bool CItemListView::ToggleColumn(int column) {
    if (column < 0 || column >= COLUMN_COUNT || !kKeys[column].visibleKey)
        return true;
    const bool shown = !HeaderVisible(kKeys[column].visibleKey);
    g_Settings.headers[kKeys[column].visibleKey].visible = shown;
    if (IsWindow()) {
        if (shown)
            ShowColumn(column);
        else
            HideColumn(column);
    }
    return shown;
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

const CItemListView::RowItem* CItemListView::RowItemOf(int row) const {
    return reinterpret_cast<const RowItem*>(GetRowParam(row));
}

CItemRef CItemListView::RefOfRow(int row) const {
    const RowItem* item = RowItemOf(row);
    return item ? item->item : CItemRef();
}

CFeedItem* CItemListView::ItemOfRow(int row) const {
    const RowItem* item = RowItemOf(row);
    return item ? item->item.Get() : nullptr;
}

CWebResult* CItemListView::WebRecordOfRow(int row) const {
    const RowItem* item = RowItemOf(row);
    return item ? item->record.get() : nullptr;
}

int CItemListView::RowOfItem(const CFeedItem* item) const {
    for (int r = 0; r < GetRowCount(); ++r)
        if (ItemOfRow(r) == item)
            return r;
    return -1;
}

void CItemListView::Refill() {
    DropParkedRows();
    FillRows();
}

void CItemListView::FillRows() {
    m_rowSettings = RowSettings();
    StopMarkReadTimer();
    StopChangedRows();
    DeleteAllRows();
    CItemView* view = GetCurrentViewPane();
    if (view) {
        view->Rebuild();
        if (view->HasItemsToShow()) {
            int scrollX = GetScrollX();
            m_filling = true;
            BeginBulkUpdate();
            // One device context, one width and one table of character widths for every
            // preview line measured.
            CClientDC dc(m_hWnd);
            CSelectObject font(dc, m_descFont.Get());
            PreviewMeasure measure;
            StartPreviewMeasure(dc, measure);
            // Rows stand in the view's order, whichever kind each is.
            for (std::size_t i = 0; i < view->ShownCount(); ++i) {
                if (const CWebItem* web = view->ShownWebItem(i))
                    AddRow(MakeWebRow(*web));
                else if (const CItemRef* item = view->ShownFeedItem(i))
                    AddRow(MakeFeedRow(*item, measure, view->CollectedFrom(item->Get())));
            }
            EndBulkUpdate();
            m_filling = false;
            if (GetSortColumn() >= 0)
                SortBy(GetSortColumn(), GetSortAscending());
            SetScrollX(scrollX);
            // Selected like a click would: the preview shows row 0 and its mark-read timer
            // starts.
            if (GetRowCount() > 0)
                SelectRow(0);
        } else {
            SetEmptyText(view->GetEmptyMessage());
        }
    } else {
        SetEmptyText(LoadUiString(IDS_NO_ITEMS));
    }
    Invalidate(false);
    UpdateWindow();
}

std::string CItemListView::RowSettings() {
    const CSettings& s = g_Settings;
    std::string text;
    for (int value :
         {int(s.descShow), int(s.descLimitSymbols), s.descSymbols, int(s.highlightReceived),
          s.groupItems, int(s.unreadFirst), s.encoding, s.itemsFont.size, s.descFont.size})
        text += std::to_string(value) + ',';
    return text + s.itemsFont.name + '\n' + s.descFont.name + '\n' + s.lang;
}

void CItemListView::ApplySettings() {
    if (RowSettings() == m_rowSettings && m_hWnd) {
        // Colours and the like are read when rows are drawn.
        Invalidate(false);
        return;
    }
    ApplyFonts();
    Refill();
}

void CItemListView::StartPreviewMeasure(HDC dc, PreviewMeasure& measure) {
    measure.dc = dc;
    measure.width = std::max(GetScrollWidth() - 40, 40);
    if (g_Settings.descShow)
        LoadPreviewWidths(dc, measure);
}

namespace {

// What a row stands for, as one address: the feed item or the web record.
const void* KeyOf(const CItemListView::RowItem& row) {
    return row.item ? static_cast<const void*>(row.item.Get())
                    : static_cast<const void*>(row.record.get());
}

} // namespace

void CItemListView::RefreshChangedRows() {
    StopChangedRows();
    CItemView* view = GetCurrentViewPane();
    if (!view || !m_hWnd) {
        Refill();
        return;
    }
    view->Rebuild();
    if (!view->HasItemsToShow()) {
        StopMarkReadTimer();
        DeleteAllRows();
        SetEmptyText(view->GetEmptyMessage());
        Invalidate(false);
        return;
    }
    const std::size_t count = view->ShownCount();
    const int rowCount = GetRowCount();
    MatchShownRows(*view, rowCount);
    HandFeedRowsOn(*view, rowCount);
    HandWebRowsOn(*view, rowCount);
    KeepRowsOfRunningFeeds(*view, rowCount);
    // Rows taken back from aside are in the model only: the window must be told even when
    // they all stand as before.
    if (!std::exchange(m_rowsUntold, false) && ShowsAsBefore(count, rowCount))
        return;
    const int focusBefore = GetFocusRow();
    ReplaceChangedRows(*view);
    // The row the mark-read timer was counting for went away with nothing in its place.
    if (focusBefore >= 0 && GetFocusRow() < 0)
        StopMarkReadTimer();
}

void CItemListView::MatchShownRows(const CItemView& view, int rowCount) {
    const std::size_t count = view.ShownCount();
    m_markTargetIndex.clear();
    // Where each shown entry stands now.
    m_shownIndex.Clear(count);
    for (std::size_t i = 0; i < count; ++i) {
        const CWebItem* web = view.ShownWebItem(i);
        m_shownIndex.Insert(web ? static_cast<const void*>(web->record.get())
                                : static_cast<const void*>(view.ShownFeedItem(i)->Get()),
                            static_cast<int>(i));
    }
    m_fromRow.assign(count, -1);
    m_keptRow.assign(count, 0);
    for (int row = 0; row < rowCount; ++row) {
        const RowItem* item = RowItemOf(row);
        if (!item)
            continue;
        const int at = m_shownIndex.Find(KeyOf(*item));
        if (at >= 0 && m_fromRow[static_cast<std::size_t>(at)] < 0) {
            m_fromRow[static_cast<std::size_t>(at)] = row;
            m_keptRow[static_cast<std::size_t>(at)] = 1;
        }
    }
}

void CItemListView::HandRowOn(int row, std::size_t place, RowItem successor, bool showsTheSame) {
    m_fromRow[place] = row;
    auto* held = reinterpret_cast<RowItem*>(GetRowParam(row));
    // The mark-read timer counts for what the row stands for now.
    MoveMarkTarget(*held, successor);
    if (m_onHandOn)
        m_onHandOn(*held, successor, !showsTheSame);
    if (!showsTheSame)
        return; // the place is built anew, and continues the row's selection and focus
    *held = std::move(successor);
    m_keptRow[place] = 1;
}

void CItemListView::MoveMarkTarget(const RowItem& from, const RowItem& to) {
    if (m_markReadTargets.size() <= kLinearMarkTargets) {
        for (MarkTarget& target : m_markReadTargets)
            if (target.Is(from))
                target = MarkTarget::Of(to);
        return;
    }
    // A large selection (Select All in a group of thousands) is looked up, not searched for
    // every row handed on.
    if (m_markTargetIndex.empty())
        for (std::size_t i = 0; i < m_markReadTargets.size(); ++i)
            m_markTargetIndex.emplace(m_markReadTargets[i].Key(), i);
    const auto range = m_markTargetIndex.equal_range(KeyOf(from));
    for (auto it = range.first; it != range.second; ++it) {
        MarkTarget& target = m_markReadTargets[it->second];
        if (target.Is(from))
            target = MarkTarget::Of(to); // the index keeps the old key: looked up once only
    }
}

void CItemListView::HandFeedRowsOn(const CItemView& view, int rowCount) {
    // A feed item the update replaced is succeeded by the merge's copy (bounded, as a chain
    // could be damaged). The links are read under the lock of the column whose merge writes
    // them.
    for (int row = 0; row < rowCount; ++row) {
        const RowItem* item = RowItemOf(row);
        const auto* owner = item ? dynamic_cast<const CFeedColumn*>(item->owner) : nullptr;
        if (!owner || !item->item || m_shownIndex.Contains(item->item.Get()))
            continue;
        owner->SuccessorsOf(*item->item, m_successors, 64);
        for (const CFeedItem* next : m_successors) {
            const int at = m_shownIndex.Find(next);
            if (at < 0)
                continue;
            const auto place = static_cast<std::size_t>(at);
            if (m_fromRow[place] >= 0)
                break;
            const CItemRef& successor = *view.ShownFeedItem(place);
            HandRowOn(row, place,
                      RowItem{successor, nullptr, nullptr, view.CollectedFrom(successor.Get())},
                      ShowsTheSame(*item->item, *successor));
            break;
        }
    }
}

void CItemListView::KeepRowsOfRunningFeeds(const CItemView& view, int rowCount) {
    // A feed still running was skipped by the rebuild, as its items are being replaced: its
    // rows stay where they were until its update has finished (it is then shown like the
    // others), so the row the user is on does not vanish in the middle of a round.
    m_running.clear();
    for (const CTreeEntry* column : view.GetShownColumns()) {
        const auto* feed = dynamic_cast<const CColumn*>(column);
        if (feed && feed->GetUpdateState() == CColumn::RUNNING)
            m_running.push_back(column);
    }
    m_oldToNew.assign(static_cast<std::size_t>(rowCount), -1);
    for (std::size_t i = 0; i < m_fromRow.size(); ++i)
        if (m_fromRow[i] >= 0)
            m_oldToNew[static_cast<std::size_t>(m_fromRow[i])] = static_cast<int>(i);
    // Rows kept for a running feed, by the place after which they stand (0: before all).
    m_keptAfter.clear();
    int lastMatched = -1;
    for (int row = 0; row < rowCount && !m_running.empty(); ++row) {
        if (m_oldToNew[static_cast<std::size_t>(row)] >= 0) {
            lastMatched = m_oldToNew[static_cast<std::size_t>(row)];
            continue;
        }
        const RowItem* item = RowItemOf(row);
        if (!item)
            continue;
        // The item stays its column's until the merge is done, and then its successor is.
        const CTreeEntry* column = item->item ? item->owner : item->webColumn;
        if (std::find(m_running.begin(), m_running.end(), column) != m_running.end())
            m_keptAfter.emplace_back(lastMatched + 1, row);
    }
    std::sort(m_keptAfter.begin(), m_keptAfter.end());
}

void CItemListView::ReplaceChangedRows(const CItemView& view) {
    const std::size_t count = view.ShownCount();
    CClientDC dc(m_hWnd);
    CSelectObject font(dc, m_descFont.Get());
    PreviewMeasure measure;
    bool measuring = false;
    m_newRows.clear();
    m_rowsFrom.clear();
    m_newRows.reserve(count + m_keptAfter.size());
    m_rowsFrom.reserve(count + m_keptAfter.size());
    // A kept row moves into the new rows, texts and all (each old row moves at most once).
    std::size_t nextKept = 0;
    auto keepOld = [&](int place) {
        for (; nextKept < m_keptAfter.size() && m_keptAfter[nextKept].first == place; ++nextKept) {
            const int row = m_keptAfter[nextKept].second;
            m_newRows.push_back(std::move(Model().EditRow(row)));
            m_rowsFrom.push_back(row);
        }
    };
    keepOld(0);
    for (std::size_t i = 0; i < count; ++i) {
        m_rowsFrom.push_back(m_fromRow[i]);
        if (m_keptRow[i]) {
            m_newRows.push_back(std::move(Model().EditRow(m_fromRow[i])));
        } else if (const CWebItem* web = view.ShownWebItem(i)) {
            m_newRows.push_back(MakeWebRow(*web));
        } else {
            if (!measuring) {
                StartPreviewMeasure(dc, measure);
                measuring = true;
            }
            const CItemRef& item = *view.ShownFeedItem(i);
            m_newRows.push_back(MakeFeedRow(item, measure, view.CollectedFrom(item.Get())));
        }
        keepOld(static_cast<int>(i) + 1);
    }
    // The list sorts them by the user's sort column before it finds the row to keep in view.
    ReplaceRows(m_newRows, m_rowsFrom);
    m_newRows.clear();
}

void CItemListView::HandWebRowsOn(const CItemView& view, int rowCount) {
    m_goneWebRows.clear();
    for (int row = 0; row < rowCount; ++row) {
        const RowItem* item = RowItemOf(row);
        if (item && item->record && !m_shownIndex.Contains(item->record.get()))
            m_goneWebRows.emplace_back(item->webColumn, row);
    }
    if (m_goneWebRows.empty())
        return;
    // A web record the update replaced is succeeded by the fresh record that is the same.
    // Records are the same only within their column: one look-up per column, built from its
    // gone rows' records in row order (the first of equal ones is taken first).
    std::stable_sort(m_goneWebRows.begin(), m_goneWebRows.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    const std::size_t count = view.ShownCount();
    for (std::size_t begin = 0; begin < m_goneWebRows.size();) {
        const CTreeEntry* column = m_goneWebRows[begin].first;
        std::size_t end = begin;
        m_goneRecords.clear();
        for (; end < m_goneWebRows.size() && m_goneWebRows[end].first == column; ++end)
            m_goneRecords.push_back(RowItemOf(m_goneWebRows[end].second)->record);
        CSameRecordIndex same(m_goneRecords);
        for (std::size_t place = 0; place < count; ++place) {
            const CWebItem* web = view.ShownWebItem(place);
            if (!web || web->column != column || m_fromRow[place] >= 0)
                continue;
            const std::size_t j = same.Take(*web->record);
            if (j == CSameRecordIndex::npos)
                continue;
            const int row = m_goneWebRows[begin + j].second;
            HandRowOn(row, place, RowItem{CItemRef(), web->record, web->column},
                      ShowsTheSame(*RowItemOf(row)->record, *web->record));
        }
        begin = end;
    }
    m_goneRecords.clear();
}

void CItemListView::ParkWebRows(const CTreeEntry* column) {
    // A second start of the same update finds its rows parked already.
    if (GetRowCount() == 0 && m_parked.column == column)
        return;
    DropParkedRows();
    const int count = GetRowCount();
    if (count == 0 || Model().IsVirtual())
        return;
    m_parked.column = column;
    m_parked.selected = GetSelectedRows();
    m_parked.focus = GetFocusRow();
    m_parked.top = GetTopRow();
    m_parked.rows.reserve(static_cast<std::size_t>(count));
    for (int row = 0; row < count; ++row) {
        CListRow& shown = Model().EditRow(row);
        m_parked.rows.push_back(std::move(shown));
        shown.param = 0; // the parked row holds the item now
    }
}

bool CItemListView::UnparkWebRows(const CTreeEntry* column) {
    if (m_parked.column != column || m_parked.rows.empty() || GetRowCount() != 0) {
        DropParkedRows();
        return false;
    }
    // What stood at the top of the window, and a few rows after it in case it goes.
    m_parkedTop.clear();
    for (std::size_t row = static_cast<std::size_t>(std::max(m_parked.top, 0));
         row < m_parked.rows.size() && m_parkedTop.size() < kParkedTopRows && m_parked.top > 0;
         ++row)
        m_parkedTop.push_back(m_parked.rows[row].param);
    // Into the model alone: the refresh that follows tells the window once.
    std::vector<int> from(m_parked.rows.size(), -1);
    Model().ReplaceRows(m_parked.rows, from);
    for (int row : m_parked.selected)
        Model().SetSelected(row, true);
    Model().SetFocus(m_parked.focus);
    m_parked.rows.clear(); // the list holds the rows again
    DropParkedRows();
    m_rowsUntold = true;
    return true;
}

void CItemListView::ShowParkedTop() {
    for (std::intptr_t param : m_parkedTop) {
        const int row = FindRowByParam(param);
        if (row < 0)
            continue;
        // Scrolled up to it from the end, the row stands at the top of the window.
        EnsureVisible(GetRowCount() - 1);
        EnsureVisible(row);
        break;
    }
    m_parkedTop.clear();
}

void CItemListView::DropParkedRows() {
    for (const CListRow& row : m_parked.rows)
        delete reinterpret_cast<RowItem*>(row.param);
    m_parked.rows.clear();
    m_parked.selected.clear();
    m_parked.column = nullptr;
    m_parked.focus = m_parked.top = -1;
}

bool CItemListView::ShowsAsBefore(std::size_t count, int rowCount) const {
    // A sorted list may put even the same rows in another order.
    if (count != static_cast<std::size_t>(rowCount) || !m_keptAfter.empty() || GetSortColumn() >= 0)
        return false;
    for (std::size_t i = 0; i < count; ++i)
        if (!m_keptRow[i] || m_fromRow[i] != static_cast<int>(i))
            return false;
    return true;
}

void CItemListView::ScheduleChangedRows() {
    if (m_refreshPending || !m_hWnd)
        return;
    m_refreshPending = ::SetTimer(m_hWnd, kChangedRowsTimer, kChangedRowsDelayMs, nullptr) != 0;
    if (!m_refreshPending)
        RefreshChangedRows();
}

void CItemListView::StopChangedRows() {
    if (m_refreshPending && m_hWnd)
        ::KillTimer(m_hWnd, kChangedRowsTimer);
    m_refreshPending = false;
}

void CItemListView::LoadPreviewWidths(HDC dc, PreviewMeasure& measure) {
    // The table holds one width per byte, which describes the text only in a single-byte code
    // page; elsewhere the system lays out every text.
    CPINFO info = {};
    if (!::GetCPInfo(CP_ACP, &info) || info.MaxCharSize != 1)
        return;
    TEXTMETRICA metrics = {};
    if (!::GetTextMetricsA(dc, &metrics) || metrics.tmHeight <= 0)
        return;
    INT widths[256] = {};
    if (!::GetCharWidth32A(dc, 0, 255, widths))
        return;
    std::copy(std::begin(widths), std::end(widths), measure.widths.widths.begin());
    // The system's tabs stand every eight average characters.
    measure.widths.tabStop = 8 * std::max(1, static_cast<int>(metrics.tmAveCharWidth));
    measure.lineHeight = metrics.tmHeight;
}

int CItemListView::MeasurePreview(const std::string& text, const PreviewMeasure& measure) {
    if (measure.lineHeight > 0)
        return WrappedLineCount(text, measure.width, measure.widths) * measure.lineHeight;
    RECT rc = {0, 0, measure.width, 0};
    return ::DrawTextA(measure.dc, text.data(), static_cast<int>(text.size()), &rc,
                       DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
}

CListRow CItemListView::MakeFeedRow(const CItemRef& item, const PreviewMeasure& measure,
                                    CTreeEntry* owner) {
    CListRow row;
    row.param = reinterpret_cast<std::intptr_t>(new RowItem{item, nullptr, nullptr, owner});
    row.style = item->IsUnread() ? CListModel::kStyleBold : 0;
    if (g_Settings.highlightReceived && item->IsNew())
        row.background = 2;
    std::string title = item->GetTitle();
    // Seven records of about twenty characters around the texts: one allocation per row.
    row.cells.reserve(160 + title.size() + item->GetSubject().size() + item->GetAuthor().size());
    AppendCell(row.cells, ImageCell(item->IsUnread() ? 0 : 1));
    AppendCell(row.cells,
               TextCell(title.empty() ? LoadUiString(IDS_EMPTY_TITLE) : std::move(title)));
    AppendCell(row.cells, TextCell(FormatReceived(item->GetPublished())));
    AppendCell(row.cells, TextCell(item->GetSubject()));
    AppendCell(row.cells, TextCell(item->GetAuthor()));
    AppendCell(row.cells, ImageCell(item->IsKeep() ? 5 : 4));
    AppendCell(row.cells, ImageCell(item->IsFlagged() ? 6 : 7));
    if (g_Settings.descShow && !item->GetSummary().empty()) {
        int height = MeasurePreview(PreviewText(*item), measure);
        row.previewHeight = (height > 0 ? height : 56) + 4;
    }
    return row;
}

CListRow CItemListView::MakeWebRow(const CWebItem& web) {
    const CWebResult& record = *web.record;
    CListRow row;
    row.param = reinterpret_cast<std::intptr_t>(new RowItem{CItemRef(), web.record, web.column});
    row.style = record.IsUnread() ? CListModel::kStyleBold : 0;
    if (g_Settings.highlightReceived && record.IsNew())
        row.background = 2;
    const auto* column = dynamic_cast<const CWebColumn*>(web.column);
    AppendCell(row.cells, ImageCell(record.IsUnread() ? 0 : 1));
    AppendCell(row.cells, TextCell(column ? WebItemTitle(*column, record) : std::string()));
    AppendCell(row.cells, TextCell(FormatReceived(record.GetReceived())));
    AppendCell(row.cells, TextCell(std::string()));
    AppendCell(row.cells, TextCell(std::string()));
    AppendCell(row.cells, ImageCell(record.IsKeep() ? 5 : 4));
    AppendCell(row.cells, ImageCell(record.IsFlagged() ? 6 : 7));
    return row;
}

void CItemListView::DrawPreview(const NMITEMLIST& info) {
    auto* row = reinterpret_cast<const RowItem*>(info.param);
    if (!row || !row->item)
        return;
    std::string text = PreviewText(*row->item);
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
        delete reinterpret_cast<RowItem*>(info.param);
        return 0;
    case ILN_DRAWPREVIEW:
        DrawPreview(info);
        return 1;
    case ILN_STATECHANGED:
        if ((info.newState & kStateSelected) && !m_filling) {
            RestartMarkReadTimer();
            if (m_onSelect) {
                const RowItem* row = RowItemOf(info.row);
                CItemView* view = GetCurrentViewPane();
                if (row && row->item)
                    m_onSelect(row->item, view ? view->FindColumnOfItem(row->item.Get(), row->owner)
                                               : nullptr);
            }
            if (m_onSelectWeb) {
                const RowItem* row = RowItemOf(info.row);
                if (row && row->record)
                    m_onSelectWeb(row->record, row->webColumn);
            }
        }
        break;
    case ILN_LBUTTONDOWN:
        if (info.row >= 0 && (info.column == COL_PERSISTENT || info.column == COL_FLAGGED)) {
            if (const RowItem* row = RowItemOf(info.row)) {
                const RowItem item = *row; // the row stays, but a copy is safer to hold
                bool keep = info.column == COL_PERSISTENT;
                ApplyChange(item, keep ? Change{&ToggleKeep<CFeedItem>, &ToggleKeep<CWebResult>}
                                       : Change{&ToggleFlag<CFeedItem>, &ToggleFlag<CWebResult>});
                SetCell(info.row, info.column,
                        ImageCell(keep ? (RowKeep(item) ? 5 : 4) : (RowFlagged(item) ? 6 : 7)));
                AnnounceChanged({item});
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

void CItemListView::ChangeItem(const CItemRef& item, CTreeEntry* collectedFrom,
                               void (*change)(CFeedItem&)) {
    CItemView* view = GetCurrentViewPane();
    CTreeEntry* owner = view ? view->FindColumnOfItem(item.Get(), collectedFrom) : nullptr;
    // A feed column applies the mark to the item and to any copy a merge made of it.
    if (auto* column = dynamic_cast<CFeedColumn*>(owner))
        column->ChangeItem(item, change);
    else
        change(*item);
}

void CItemListView::ApplyChange(const RowItem& row, const Change& change) {
    if (row.item)
        ChangeItem(row.item, row.owner, change.feed);
    else if (row.record)
        change.web(*row.record);
}

void CItemListView::ShowReadState(int row, bool unread) {
    SetCell(row, COL_READ, ImageCell(unread ? 0 : 1));
    SetRowStyle(row, unread ? CListModel::kStyleBold : 0);
}

std::vector<CTreeEntry*> CItemListView::OwningColumns(const std::vector<RowItem>& rows) const {
    std::vector<CTreeEntry*> columns;
    auto add = [&columns](CTreeEntry* column) {
        if (column && std::find(columns.begin(), columns.end(), column) == columns.end())
            columns.push_back(column);
    };
    CItemView* view = GetCurrentViewPane();
    for (const RowItem& row : rows) {
        if (!row.item) {
            add(row.webColumn);
            continue;
        }
        CTreeEntry* column = view ? view->FindColumnOfItem(row.item.Get(), row.owner) : nullptr;
        add(column);
        // An aggregate's item belongs to a source column too, whose counts change as well.
        if (auto* aggregate = dynamic_cast<CAggregateColumn*>(column))
            add(aggregate->FindOwnerColumn(row.item.Get()));
    }
    return columns;
}

void CItemListView::MarkSelected(bool unread) {
    // A mark the user sets wins over the timer that would mark the selection read later.
    StopMarkReadTimer();
    const Change change = unread ? Change{&SetUnread<CFeedItem>, &SetUnread<CWebResult>}
                                 : Change{&SetRead<CFeedItem>, &SetRead<CWebResult>};
    // One pass, however many rows: each feed column marks its items (and the copies a merge
    // made of them) under one hold of its lock and recounts once.
    CItemView* view = GetCurrentViewPane();
    CFeedMarkBatch batch;
    std::vector<std::pair<int, RowItem>> marked;
    for (int row : GetSelectedRows()) {
        const RowItem* item = RowItemOf(row);
        if (!item || RowUnread(*item) == unread)
            continue;
        CTreeEntry* owner =
            item->item && view ? view->FindColumnOfItem(item->item.Get(), item->owner) : nullptr;
        if (!batch.Add(owner, item->item))
            ApplyChange(*item, change);
        marked.emplace_back(row, *item);
    }
    batch.Apply(change.feed);
    std::vector<RowItem> changed;
    for (const auto& one : marked) {
        ShowReadState(one.first, RowUnread(one.second));
        changed.push_back(one.second);
    }
    // One notice for every column touched: the frame recounts and redraws once, not per
    // column.
    std::vector<CTreeEntry*> columns = OwningColumns(changed);
    if (m_owner && !columns.empty())
        ::SendMessageA(m_owner, UWM_ENTRIESCHANGED,
                       static_cast<WPARAM>(unread ? HINT_SELECTED_UNREAD : HINT_SELECTED_READ),
                       reinterpret_cast<LPARAM>(&columns));
}

void CItemListView::MarkAll(bool unread) {
    const Change change = unread ? Change{&SetUnread<CFeedItem>, &SetUnread<CWebResult>}
                                 : Change{&SetRead<CFeedItem>, &SetRead<CWebResult>};
    for (int row = 0; row < GetRowCount(); ++row) {
        const RowItem* item = RowItemOf(row);
        if (!item)
            continue;
        ApplyChange(*item, change);
        ShowReadState(row, RowUnread(*item));
    }
}

void CItemListView::TogglePersistent() {
    int row = GetFocusRow();
    const RowItem* item = RowItemOf(row);
    if (!item)
        return;
    const RowItem changed = *item;
    ApplyChange(changed, Change{&ToggleKeep<CFeedItem>, &ToggleKeep<CWebResult>});
    SetCell(row, COL_PERSISTENT, ImageCell(RowKeep(changed) ? 5 : 4));
    AnnounceChanged({changed});
}

void CItemListView::AnnounceChanged(const std::vector<RowItem>& rows) {
    // The frame hears of it as of any change of an item's marks (the tree file takes it in).
    if (!m_owner)
        return;
    for (CTreeEntry* column : OwningColumns(rows))
        PostEntryHint(m_owner, HINT_ITEMS_CHANGED, *column);
}

int CItemListView::RowOfSame(const RowItem& item) const {
    for (int row = 0; row < GetRowCount(); ++row) {
        const RowItem* at = RowItemOf(row);
        if (at && at->SameAs(item))
            return row;
    }
    return -1;
}

void CItemListView::ReleaseEntry(CTreeEntry* entry) {
    if (m_parked.column == entry)
        DropParkedRows();
    CItemView* view = GetCurrentViewPane();
    bool concerned = view && view->ShowsColumn(entry);
    for (int row = 0; row < GetRowCount() && !concerned; ++row) {
        const RowItem* item = RowItemOf(row);
        concerned = item && (item->webColumn == entry || item->owner == entry);
    }
    if (!concerned)
        return;
    StopMarkReadTimer();
    DeleteAllRows();
}

void CItemListView::DeleteSelected() {
    std::vector<RowItem> selected;
    for (int row : GetSelectedRows())
        if (const RowItem* item = RowItemOf(row))
            selected.push_back(*item); // the row goes, the references stay
    if (selected.empty())
        return;
    // The question for a persistent item runs a message loop, and an update's refill meanwhile
    // renumbers the rows: they are held by what they stand for and found again after it.
    CPendingRows<RowItem> pending(std::move(selected));
    std::vector<RowItem> deleted;
    int firstDeleted = -1;
    while (!pending.Empty()) {
        const RowItem item = pending.Front();
        const bool confirmed =
            !RowKeep(item) ||
            AppMessageBox(m_hWnd, LoadUiString(IDS_PERSISTENT_DELETE),
                          LoadUiString(IDS_PERSISTENT_CAPTION), MB_YESNO | MB_ICONWARNING) == IDYES;
        // A web row whose column was freed during the question is no longer pending.
        if (!pending.Finish(item) || !confirmed)
            continue;
        deleted.push_back(item);
        ApplyChange(item, Change{&Delete<CFeedItem>, &Delete<CWebResult>});
        const int row = RowOfSame(item);
        if (row < 0)
            continue;
        DeleteRow(row);
        firstDeleted = firstDeleted < 0 ? row : std::min(firstDeleted, row);
    }
    if (firstDeleted >= 0 && GetRowCount() > 0)
        SelectRow(std::min(firstDeleted, GetRowCount() - 1));
    AnnounceChanged(deleted);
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
        const RowItem* item = RowItemOf(row);
        if (item && RowUnread(*item)) {
            SelectRow(row);
            RestartMarkReadTimer();
            return;
        }
    }
}

void CItemListView::SelectPreviousUnread() {
    for (int row = GetFocusRow() - 1; row >= 0; --row) {
        const RowItem* item = RowItemOf(row);
        if (item && RowUnread(*item)) {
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
    // The timer marks what the user was shown when it started, if it is still the selection
    // then: the list's own changes meanwhile (a flag, a delete and the row after it) neither
    // stop it nor hand it other items.
    for (int row : GetSelectedRows())
        if (const RowItem* item = RowItemOf(row))
            m_markReadTargets.push_back(
                MarkTarget{item->item.Get(), item->record.get(), item->webColumn});
    UINT period = static_cast<UINT>(std::max(0, g_Settings.markReadSeconds)) * 1000;
    m_timerRunning = ::SetTimer(m_hWnd, kMarkReadTimer, period, nullptr) != 0;
}

void CItemListView::StopMarkReadTimer() {
    if (m_timerRunning && m_hWnd)
        ::KillTimer(m_hWnd, kMarkReadTimer);
    m_timerRunning = false;
    m_markReadTargets.clear();
}

void CItemListView::MarkShownRead() {
    std::vector<MarkTarget> targets;
    targets.swap(m_markReadTargets);
    StopMarkReadTimer();
    std::vector<RowItem> changed;
    for (int row : GetSelectedRows()) {
        const RowItem* item = RowItemOf(row);
        if (!item || !RowUnread(*item))
            continue;
        const bool shown = std::any_of(targets.begin(), targets.end(),
                                       [item](const MarkTarget& t) { return t.Is(*item); });
        if (!shown)
            continue;
        ApplyChange(*item, Change{&SetRead<CFeedItem>, &SetRead<CWebResult>});
        ShowReadState(row, false);
        changed.push_back(*item);
    }
    if (!m_owner)
        return;
    for (CTreeEntry* column : OwningColumns(changed))
        PostEntryHint(m_owner, HINT_SELECTED_READ, *column);
}

LRESULT CItemListView::OnTimer(UINT, WPARAM wParam, LPARAM, bool& handled) {
    if (wParam == kChangedRowsTimer) {
        RefreshChangedRows();
        return 0;
    }
    if (wParam != kMarkReadTimer) {
        handled = false;
        return 0;
    }
    MarkShownRead();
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
    StopChangedRows();
    handled = false;
    return 0;
}

void CItemListView::OnEntryHint(int code, CTreeEntry* entry) {
    CItemView* view = GetCurrentViewPane();
    if (!view || !view->ConcernsHint(code, entry))
        return;
    // One feed shows "Feed is Updating" while it runs and its items after; a group shows what
    // its feeds received, a round's worth at a time, and keeps its rows meanwhile.
    const bool oneColumn =
        view->GetShownColumns().size() == 1 && view->GetShownColumns()[0] == entry;
    switch (code) {
    case HINT_UPDATE_STARTED:
        if (oneColumn && dynamic_cast<const CWebColumn*>(entry)) {
            ParkWebRows(entry);
            FillRows();
        } else if (oneColumn) {
            Refill();
        }
        break;
    case HINT_UPDATE_FINISHED:
        // A web column's rows come back and change by what its update changed, keeping the
        // selection and the place the user was reading.
        if (oneColumn && UnparkWebRows(entry)) {
            RefreshChangedRows();
            ShowParkedTop();
            if (!GetSelectedRows().empty())
                RestartMarkReadTimer();
        } else if (oneColumn) {
            Refill();
        } else
            ScheduleChangedRows();
        break;
    case HINT_ENTRY_ADDED_UPDATE:
    case HINT_RSS_ADDED:
    case HINT_SCRIPT_ADDED:
    case HINT_PLUGIN_ADDED:
        ScheduleChangedRows();
        break;
    case 19:
        Refill();
        break;
    default:
        break; // 21, 26, 27 and the rest change nothing shown
    }
}
