/*
 * Shows the selected columns, or a search's found items, as one HTML page in a hosted browser and
 * marks what that page showed as read once a timer fires. Render builds the page, records its
 * items in m_state and writes the markup into the loaded document's body. StartMarkReadTimer arms
 * m_state and runs a timer on the host window; the static OnTimer finds the view through a window
 * property and calls OnMarkReadTimer, which marks the recorded items. Every change of read state
 * reaches the owner frame as one synchronous UWM_ENTRIESCHANGED message, and links and script
 * actions are also handed to the frame by message.
 */
#include "mainwindow/win/NewspaperView.h"

#include "columns/AggregateColumn.h"
#include "columns/Column.h"
#include "columns/FeedColumn.h"
#include "columns/FeedMarkBatch.h"
#include "columns/WebColumn.h"
#include "columns/EntryLifetime.h"
#include "columns/ScriptColumn.h"
#include "columns/Settings.h"
#include "foundation/Environment.h"
#include "framework/win/Bstr.h"
#include "mainwindow/BrowserRules.h"
#include "mainwindow/FrameMessages.h"
#include "mainwindow/win/PreviewView.h"

#include <algorithm>
#include <utility>

namespace {
constexpr int kHintMarkedRead = 26;
constexpr int kHintUpdateStarted = 24;
constexpr int kHintUpdateDone = 25;
// The view whose timer runs on a host window.
const char* const kViewProperty = "GpNewspaperView";
} // namespace

CNewspaperView::CNewspaperView(HWND owner)
    : CBrowserHost(owner, CExternalDispatch::NewspaperTable(), true), m_folder(GetModuleFolder()) {
    // When the shown state is no longer armed, for instance after its columns were released, the
    // running timer is stopped so it cannot fire for items that are gone.
    m_state.SetOnChange([this] {
        if (!m_state.IsMarkReadArmed())
            StopMarkReadTimer();
    });
}

CNewspaperView::~CNewspaperView() {
    StopMarkReadTimer();
}

void CNewspaperView::StartMarkReadTimer() {
    // Any earlier timer and property are cleared first, so each new selection restarts the full
    // delay.
    StopMarkReadTimer();
    const HWND host = GetHostWindow();
    if (!g_Settings.markReadEnabled || !host)
        return;
    ::SetPropA(host, kViewProperty, this);
    // A negative setting is clamped to zero before it is turned into milliseconds.
    const int seconds = g_Settings.markReadSeconds > 0 ? g_Settings.markReadSeconds : 0;
    m_timerRunning =
        ::SetTimer(host, kMarkReadTimer, static_cast<UINT>(seconds) * 1000, &OnTimer) != 0;
    // The state is armed only when the timer really started, so arming and a running timer stay
    // paired.
    if (m_timerRunning)
        m_state.ArmMarkRead();
}

void CNewspaperView::StopMarkReadTimer() {
    const HWND host = GetHostWindow();
    if (!host)
        return;
    // KillTimer is called only for a timer this view started; the flag and the arming are cleared
    // either way.
    if (m_timerRunning)
        ::KillTimer(host, kMarkReadTimer);
    m_timerRunning = false;
    m_state.DisarmMarkRead();
    ::RemovePropA(host, kViewProperty);
}

void CALLBACK CNewspaperView::OnTimer(HWND hwnd, UINT, UINT_PTR id, DWORD) {
    // The callback is static, so the view is recovered from the property StartMarkReadTimer set on
    // the host window; a missing property or another timer id does nothing.
    auto* view = static_cast<CNewspaperView*>(::GetPropA(hwnd, kViewProperty));
    if (id != kMarkReadTimer || !view)
        return;
    view->OnMarkReadTimer();
}

void CNewspaperView::OnMarkReadTimer() {
    // The items are taken before StopMarkReadTimer disarms the state.
    const std::vector<CPageItem> items = m_state.TakeMarkRead();
    StopMarkReadTimer();
    MarkItemsRead(items);
}

void CNewspaperView::OnEntryHint(int code, CTreeEntry* entry) {
    if (code != kHintUpdateStarted && code != kHintUpdateDone)
        return;
    // Only a page made of exactly this one column is rebuilt when that column starts or finishes
    // an update.
    if (m_state.GetColumns().size() == 1 && m_state.GetColumns()[0] == entry)
        Render();
}

void CNewspaperView::SetShown(std::vector<CTreeEntry*> columns, CTreeEntry* selected) {
    m_state.Set(std::move(columns), selected);
}

void CNewspaperView::SetFound(std::vector<CTreeEntry*> columns, std::vector<CPageItem> found,
                              std::string emptyText) {
    m_state.Set(std::move(columns), nullptr);
    m_state.SetFound(std::move(found));
    m_emptyText = std::move(emptyText);
}

void CNewspaperView::OpenStartPage() {
    Navigate(m_folder + "Theme\\onepanel.html");
}

void CNewspaperView::Render() {
    // While suspended nothing is built, so m_page keeps the last page.
    if (m_suspended)
        return;
    CNewspaperOptions options;
    options.background = g_Settings.background;
    options.groupItems = g_Settings.groupItems;
    std::vector<CPageItem> items;
    // The page text is built and kept even when no document is loaded, and the items it lists are
    // stored in the state for the mark-read timer.
    m_page =
        m_state.ShowsFound()
            ? BuildFoundItemsPage(m_state.GetFound(), options, m_emptyText, &items)
            : BuildNewspaperPage(m_state.GetColumns(), options, CNewspaperTexts(), nullptr, &items);
    m_state.SetPageItems(std::move(items));
    ComPtr<IHTMLDocument2> document = GetDocument();
    if (!document)
        return;
    ComPtr<IHTMLElement> body;
    if (FAILED(document->get_body(body.Put())) || !body)
        return;
    // The page text is widened with the configured encoding before it replaces the body's markup.
    Bstr html(PageTextToWide(m_page, g_Settings.encoding));
    body->put_innerHTML(html.Get());
}

void CNewspaperView::MarkShownRead() {
    MarkRead(m_state.GetColumns());
}

void CNewspaperView::MarkRead(const std::vector<CTreeEntry*>& columns) {
    std::vector<CTreeEntry*> marked;
    for (CTreeEntry* entry : columns) {
        // Entries that have already been freed are skipped; only RSS and web columns are marked,
        // and only those are announced.
        if (!CEntryLifetime::Resolve(entry))
            continue;
        const std::int32_t type = entry->GetType();
        if (type != ENTRY_RSS_COLUMN && type != ENTRY_WEB_COLUMN)
            continue;
        static_cast<CColumn*>(entry)->MarkAllRead();
        marked.push_back(entry);
    }
    Announce(kHintMarkedRead, marked);
}

void CNewspaperView::MarkItemsRead(const std::vector<CPageItem>& items) {
    std::vector<CTreeEntry*> changed;
    // Collects each changed column once, ignoring null, so the frame hears of each column a single
    // time.
    const auto note = [&changed](CTreeEntry* column) {
        if (column && std::find(changed.begin(), changed.end(), column) == changed.end())
            changed.push_back(column);
    };
    // Each feed column marks its items in one go: one hold of its lock, one recount.
    CFeedMarkBatch batch;
    for (const CPageItem& shown : items) {
        if (shown.item) {
            // Items already read are skipped, so their columns are not announced as changed.
            if (!shown.item->IsUnread())
                continue;
            note(shown.column);
            // An aggregate's item belongs to a source column too, whose counts change as well.
            CTreeEntry* owner = shown.column;
            if (auto* aggregate = dynamic_cast<CAggregateColumn*>(shown.column)) {
                // For an aggregate's item, the source column that owns it is noted as well, and
                // the batch gets that owner rather than the aggregate.
                owner = aggregate->FindOwnerColumn(shown.item.Get());
                note(owner);
            }
            // A feed column marks the item and any copy a merge made of it.
            if (!batch.Add(owner, shown.item))
                shown.item->SetUnread(false);
        } else if (shown.record) {
            // Web records are marked only when their column is a web column, and the check and the
            // change happen under its results lock.
            auto* web = dynamic_cast<CWebColumn*>(shown.column);
            if (!web)
                continue;
            // An update's merge reads the records' marks under this lock.
            std::lock_guard<std::recursive_mutex> results(web->GetResultsLock());
            if (!shown.record->IsUnread())
                continue;
            shown.record->SetUnread(false);
            note(shown.column);
        }
    }
    // The batched feed items are marked here, after the loop, in one pass per column.
    batch.Apply([](CFeedItem& item) { item.SetUnread(false); });
    Announce(HINT_SELECTED_READ, changed);
}

// The message is sent, not posted, so the pointer to the caller's vector stays valid until the
// frame has handled it; an empty list sends nothing.
void CNewspaperView::Announce(int code, const std::vector<CTreeEntry*>& columns) {
    // One notice for them all, sent: the frame recounts and redraws once, not per column.
    if (GetOwner() && !columns.empty())
        ::SendMessageA(GetOwner(), UWM_ENTRIESCHANGED, static_cast<WPARAM>(code),
                       reinterpret_cast<LPARAM>(&columns));
}

bool CNewspaperView::OnBeforeNavigate(const std::string& address) {
    // Addresses that stay in this view return false; the others are handed to the frame, and true
    // is returned.
    if (!NewspaperOpensOutside(address, GetLocation()))
        return false;
    if (GetOwner())
        ::SendMessageA(GetOwner(), UWM_OPENURL, reinterpret_cast<WPARAM>(address.c_str()), 0);
    return true;
}

bool CNewspaperView::OnNewWindowFor(IDispatch** target) {
    return OpenNewWindowInTab(target);
}

void CNewspaperView::OnCallOpenUrl(const std::string& address) {
    // A page's script chooses this address: only web and mail addresses are opened.
    if (!IsOpenableAddress(address) || !GetOwner())
        return;
    ::SendMessageA(GetOwner(), UWM_OPENURL, reinterpret_cast<WPARAM>(address.c_str()), 0);
}

void CNewspaperView::OnScriptAction() {
    // Only a still-existing script column as the selected entry has parameters to read.
    CTreeEntry* selected = CEntryLifetime::Resolve(m_state.GetSelected());
    if (!selected || selected->GetType() != ENTRY_SCRIPT_COLUMN)
        return;
    auto* script = static_cast<CScriptColumn*>(selected);
    ComPtr<IHTMLDocument2> document = GetDocument();
    if (document) {
        ComPtr<IHTMLElementCollection> all;
        // Each parameter's value comes from the first element in the document with that name
        // (index 0), either an input box or a choice list; a missing element, another element type
        // or a failed read leaves that parameter as it was.
        if (SUCCEEDED(document->get_all(all.Put())) && all) {
            for (const CScriptParameter& parameter : script->GetParameters()) {
                Bstr name(parameter.name);
                VARIANT key;
                ::VariantInit(&key);
                key.vt = VT_BSTR;
                key.bstrVal = name.Get();
                VARIANT index;
                ::VariantInit(&index);
                index.vt = VT_I4;
                index.lVal = 0;
                ComPtr<IDispatch> found;
                if (FAILED(all->item(key, index, found.Put())) || !found)
                    continue;
                // An input box, or a choice list (the scripts' forms have both).
                Bstr value;
                ComPtr<IHTMLInputElement> input;
                ComPtr<IHTMLSelectElement> select;
                if (SUCCEEDED(found.QueryInterface(IID_IHTMLInputElement, input))) {
                    if (FAILED(input->get_value(value.Put())))
                        continue;
                } else if (SUCCEEDED(found.QueryInterface(IID_IHTMLSelectElement, select))) {
                    if (FAILED(select->get_value(value.Put())))
                        continue;
                } else {
                    continue;
                }
                script->SetParameterValue(parameter.name, value.ToString());
            }
        }
    }
    // The frame is asked to run the script column even when no document could be read.
    if (GetOwner())
        ::SendMessageA(GetOwner(), UWM_RUNSCRIPTCOLUMN, 0, 0);
}
