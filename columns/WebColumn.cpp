/*
 * Holds a web column's settings, templates and counters. It also moves them through copies, edits,
 * the binary archive and the XML export. Every pass over the records takes the recursive results
 * lock, and then ends in Recount, which refreshes the three atomic counters the views read.
 * FindTemplateOfItem keeps a record-to-template map that is rebuilt only when a template or its
 * records' stamp changes. Serialize and SerializeTemplates must read fields in the exact order
 * they write them. Fields from newer archive versions are read only when the loaded version has
 * them.
 */
#include "columns/WebColumn.h"

#include "columns/CachePaths.h"
#include "columns/ColumnKinds.h"
#include "columns/EntryFactory.h"
#include "columns/FeedColumn.h"
#include "columns/FilterList.h"
#include "columns/IndentedText.h"
#include "columns/ItemEventLists.h"
#include "foundation/Archive.h"
#include "foundation/Environment.h"
#include "foundation/TextHelpers.h"
#include "foundation/Url.h"
#include "foundation/UrlParts.h"
#include "foundation/XmlTextTools.h"

#include <algorithm>

namespace {

constexpr std::int32_t kMaxTemplates = 10000;

const char* TrueFalse(bool on) {
    return on ? "true" : "false";
}

// Only these charset codes have an XML name. A code without an entry, such as 0 for automatic,
// writes no encoding element.
const struct {
    std::int32_t code;
    const char* name;
} kEncodings[] = {{1, "windows_1252"}, {2, "windows_1251"}, {3, "koi8r"},
                  {5, "windows_1250"}, {8, "windows_1257"}, {9, "windows_1256"}};

} // namespace

// The three archive members have no initializers, so they get their values here from the feed
// columns' defaults, as does the period. The job is given its owner so its worker can reach this
// column.
CWebColumn::CWebColumn() {
    const CFeedColumn::Defaults defaults = CFeedColumn::GetDefaults();
    SetPeriod(defaults.period);
    m_archiveEnabled = defaults.archiveEnabled;
    m_archiveByRecords = defaults.archiveType == CArchiveRule::Records;
    m_archiveDepth = defaults.archiveDepth;
    SetViewMode(0);
    m_job.SetOwner(this);
}

// The job is asked to stop and then stopped in the destructor body, before any of the column's
// members are destroyed. This keeps a running update from outliving the column it works on.
CWebColumn::~CWebColumn() {
    m_job.RequestStop();
    m_job.Stop();
}

void CWebColumn::RegisterKind() {
    CEntryFactory::Register(ENTRY_WEB_COLUMN, []() -> CTreeEntry* { return new CWebColumn; });
    CColumnKinds::RegisterColumnClass<CWebColumn>(ENTRY_WEB_COLUMN);
}

void CWebColumn::Accept(CItemEventLists& lists) {
    lists.Offer(CItemEventLists::WEB_COLUMNS, this);
}

void CWebColumn::SetUrl(const std::string& url) {
    std::string trimmed = url;
    const std::size_t first = trimmed.find_first_not_of(" \t\r\n");
    trimmed = first == std::string::npos ? std::string() : trimmed.substr(first);
    // When the string is empty or all whitespace, find_last_not_of gives npos. npos + 1 wraps to
    // 0, and erase(0) leaves the string empty.
    trimmed.erase(trimmed.find_last_not_of(" \t\r\n") + 1);
    // A local file path and an empty address are stored as trimmed. Only a non-empty web address
    // goes through EnsureUrlScheme.
    StoreUrl(m_localFile || trimmed.empty() ? trimmed : EnsureUrlScheme(trimmed));
}

// A negative limit is clamped to 0 instead of being stored.
void CWebColumn::SetRange(bool on, std::int32_t limit) {
    m_rangeOn = on;
    m_rangeLimit = limit < 0 ? 0 : limit;
}

CArchiveRule CWebColumn::GetArchiveRule() const {
    CArchiveRule rule;
    rule.enabled = m_archiveEnabled;
    rule.type = m_archiveByRecords ? CArchiveRule::Records : CArchiveRule::Days;
    rule.depth = m_archiveDepth;
    return rule;
}

void CWebColumn::SetArchiveRule(const CArchiveRule& rule) {
    m_archiveEnabled = rule.enabled;
    m_archiveByRecords = rule.type == CArchiveRule::Records;
    m_archiveDepth = rule.depth;
}

void CWebColumn::SetActions(bool autosave, bool callProgram, bool sendMail, bool includeBody,
                            bool onlyNew, bool always) {
    m_autosave = autosave;
    m_callProgram = callProgram;
    m_sendMail = sendMail;
    m_includeBody = includeBody;
    m_onlyNew = onlyNew;
    m_always = always;
}

std::string CWebColumn::GetCachePath() const {
    return MakeCacheFilePath("column_" + std::to_string(GetId()) + ".html");
}

std::string CWebColumn::GetOldPagePath() const {
    return MakeCacheFilePath("old_" + std::to_string(GetId()) + ".html");
}

std::vector<std::string> CWebColumn::GetCacheFiles() const {
    return {GetCachePath(), GetOldPagePath()};
}

// This returns the icon's file name built from the host, not an address. It is empty for a local
// file, for an address not starting with http, and for one that does not parse or has no host.
std::string CWebColumn::GetFaviconUrl() const {
    const std::string url = GetUrl();
    if (m_localFile || !StartsWithHttp(url))
        return std::string();
    CUrlParts parts;
    if (!parts.Crack(url) || parts.GetHost().empty())
        return std::string();
    // The host is the page's to choose: it becomes a file name only once made safe.
    return MakeIconFileName(parts.GetHost());
}

bool CWebColumn::HasItem(const CItemBase* item) const {
    const auto* record = dynamic_cast<const CWebResult*>(item);
    return record && HasResult(record);
}

bool CWebColumn::HasResult(const CWebResult* result) const {
    return FindTemplateOfItem(result) != nullptr;
}

// The map is checked against a snapshot of the template pointers and their results stamps. If the
// count, the order, a pointer or a stamp differs, the whole map is rebuilt. For example, with
// three templates where only the second got new results, its stamp no longer matches, so all
// records are mapped again.
CSearchTemplate* CWebColumn::FindTemplateOfItem(const CWebResult* result) const {
    std::lock_guard<std::recursive_mutex> lock(m_resultsLock);
    bool current = m_ownersBuiltFrom.size() == m_searchTemplates.size();
    for (std::size_t i = 0; current && i < m_searchTemplates.size(); ++i)
        current = m_ownersBuiltFrom[i].first == m_searchTemplates[i].get() &&
                  m_ownersBuiltFrom[i].second == m_searchTemplates[i]->GetResultsStamp();
    // A record missing from every template is simply absent from the map, and the lookup below
    // returns null.
    if (!current) {
        m_owners.clear();
        m_ownersBuiltFrom.clear();
        for (const auto& search : m_searchTemplates) {
            m_ownersBuiltFrom.emplace_back(search.get(), search->GetResultsStamp());
            for (const CWebResultRef& r : search->GetResults())
                m_owners.emplace(r.get(), search.get());
        }
    }
    const auto found = m_owners.find(result);
    return found == m_owners.end() ? nullptr : found->second;
}

bool CWebColumn::HasNoResults() const {
    std::lock_guard<std::recursive_mutex> lock(m_resultsLock);
    for (const auto& search : m_searchTemplates) {
        if (!search->GetResults().empty())
            return false;
    }
    return true;
}

// Recount takes the results lock. Skipping it while RUNNING leaves the update job to own the
// records and count them itself.
void CWebColumn::OnHint(int hint) {
    if ((hint == 21 || (hint >= 26 && hint <= 29)) && GetUpdateState() != RUNNING)
        Recount();
}

// Deleted records are counted nowhere. For example, records {new unread, unread, read, deleted}
// give fresh 1, unread 2 and total 3.
void CWebColumn::Recount() {
    std::lock_guard<std::recursive_mutex> lock(m_resultsLock);
    int fresh = 0;
    int total = 0;
    int unread = 0;
    for (const auto& search : m_searchTemplates) {
        for (const CWebResultRef& r : search->GetResults()) {
            if (r->IsDeleted())
                continue; // hidden from every view, so never counted
            fresh += r->IsNew() ? 1 : 0;
            unread += r->IsUnread() ? 1 : 0;
            ++total;
        }
    }
    // The counts are stored only after the whole walk. A view reading the atomics sees the old
    // values or the new ones, never a partly counted state.
    m_newCount.store(fresh);
    m_totalCount.store(total);
    m_unreadCount.store(unread);
}

// The templates stay; only their result lists are emptied.
void CWebColumn::DeleteAllItems() {
    std::lock_guard<std::recursive_mutex> lock(m_resultsLock);
    for (const auto& search : m_searchTemplates)
        search->SetResults({});
    Recount();
}

void CWebColumn::MarkAllUnread() {
    std::lock_guard<std::recursive_mutex> lock(m_resultsLock);
    for (const auto& search : m_searchTemplates) {
        for (const CWebResultRef& r : search->GetResults())
            r->SetUnread(!r->IsDeleted()); // a deleted record stays out of reach: read
    }
    Recount();
}

// Unlike MarkAllUnread, deleted records are set read as well.
void CWebColumn::MarkAllRead() {
    std::lock_guard<std::recursive_mutex> lock(m_resultsLock);
    for (const auto& search : m_searchTemplates) {
        for (const CWebResultRef& r : search->GetResults())
            r->SetUnread(false);
    }
    Recount();
}

// Any change to the set of templates is followed by Recount so the counters match the records.
void CWebColumn::AddSearchTemplate(std::unique_ptr<CSearchTemplate> search) {
    m_searchTemplates.push_back(std::move(search));
    Recount();
}

void CWebColumn::RemoveSearchTemplate(std::size_t index) {
    if (index < m_searchTemplates.size())
        m_searchTemplates.erase(m_searchTemplates.begin() + static_cast<std::ptrdiff_t>(index));
    Recount();
}

void CWebColumn::AddOutputTemplate(std::unique_ptr<COutputTemplate> output) {
    m_outputTemplates.push_back(std::move(output));
}

void CWebColumn::RemoveOutputTemplate(std::size_t index) {
    if (index < m_outputTemplates.size())
        m_outputTemplates.erase(m_outputTemplates.begin() + static_cast<std::ptrdiff_t>(index));
}

// The output follows the template order and then each template's field order. For example, a
// template "news" with fields title and link gives "{news.title}" and "{news.link}".
std::vector<std::string> CWebColumn::ListOutputFields() const {
    std::vector<std::string> fields;
    for (const auto& search : m_searchTemplates) {
        for (const std::string& name : search->ListFieldNames())
            fields.push_back("{" + search->GetName() + "." + name + "}");
    }
    return fields;
}

// Only the first "%s" of the box is replaced by the reference.
std::string CWebColumn::DefaultOutputPattern(const std::string& fieldReference) {
    std::string box = COutputTemplate::kFieldBox;
    box.replace(box.find("%s"), 2, fieldReference);
    return box;
}

// A self-copy returns at once. Without that check, clearing this column's templates would also
// empty the source it is about to clone from.
void CWebColumn::CopyFrom(const CWebColumn& other) {
    if (&other == this)
        return;
    CopySettingsFrom(other);
    CopyAddressFrom(other);
    m_fourth = other.m_fourth;
    m_charset = other.m_charset;
    m_templateVersion = other.m_templateVersion;
    // The templates are cloned, so the two columns never share a template. The counters, the job
    // and the icon check time are not copied; the Recount at the end fills the counters.
    m_searchTemplates.clear();
    for (const auto& search : other.m_searchTemplates)
        m_searchTemplates.push_back(search->Clone());
    m_outputTemplates.clear();
    for (const auto& output : other.m_outputTemplates)
        m_outputTemplates.push_back(output->Clone());
    m_reservedByte = other.m_reservedByte;
    m_filters = other.m_filters;
    SetActions(other.m_autosave, other.m_callProgram, other.m_sendMail, other.m_includeBody,
               other.m_onlyNew, other.m_always);
    m_autosaveFile = other.m_autosaveFile;
    m_program = other.m_program;
    m_mailAddress = other.m_mailAddress;
    m_localFile = other.m_localFile;
    m_bandwidth = other.m_bandwidth;
    m_rangeLimit = other.m_rangeLimit;
    m_rangeOn = other.m_rangeOn;
    m_keptTextA = other.m_keptTextA;
    m_keptTextB = other.m_keptTextB;
    m_keptByte = other.m_keptByte;
    m_keptInt = other.m_keptInt;
    m_archiveEnabled = other.m_archiveEnabled;
    m_archiveByRecords = other.m_archiveByRecords;
    m_archiveDepth = other.m_archiveDepth;
    Recount();
}

// The output templates are cloned before the lock is taken; only the search templates' swap needs
// it.
void CWebColumn::TakeTemplatesFrom(const CWebColumn& edited) {
    if (&edited == this)
        return;
    std::vector<std::unique_ptr<CSearchTemplate>> searches;
    std::vector<std::unique_ptr<COutputTemplate>> outputs;
    for (const auto& output : edited.m_outputTemplates)
        outputs.push_back(output->Clone());
    {
        std::lock_guard<std::recursive_mutex> lock(m_resultsLock);
        for (const auto& search : edited.m_searchTemplates) {
            // A match moves the template out and leaves null in its place. The null check skips a
            // template already taken, so if two edited templates share a lineage, the second is
            // cloned from the copy.
            const auto own = std::find_if(
                m_searchTemplates.begin(), m_searchTemplates.end(), [&](const auto& mine) {
                    return mine && mine->GetLineage() == search->GetLineage();
                });
            if (own == m_searchTemplates.end()) {
                searches.push_back(search->Clone());
                continue;
            }
            (*own)->CopySettingsFrom(*search);
            searches.push_back(std::move(*own));
        }
        // After the swap, "searches" holds the old vector. Any template the edit dropped is
        // destroyed with it when this function returns.
        m_searchTemplates.swap(searches);
        m_outputTemplates.swap(outputs);
        Recount();
    }
}

// The copy starts from a new column's defaults, and then CopyFrom overwrites every setting it
// carries.
std::unique_ptr<CWebColumn> CWebColumn::Clone() const {
    auto copy = std::make_unique<CWebColumn>();
    copy->CopyFrom(*this);
    return copy;
}

void CWebColumn::SerializeTemplates(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteInt(static_cast<std::int32_t>(m_searchTemplates.size()));
        for (const auto& search : m_searchTemplates)
            search->Serialize(ar);
        ar.WriteInt(static_cast<std::int32_t>(m_outputTemplates.size()));
        for (const auto& output : m_outputTemplates)
            output->Serialize(ar);
        return;
    }
    // Both lists are read into locals and swapped in only at the end. If a read throws partway,
    // the column keeps its old templates.
    std::vector<std::unique_ptr<CSearchTemplate>> searches;
    const std::int32_t searchCount = ar.ReadCount(kMaxTemplates, CArchive::kChunkHeaderSize);
    for (std::int32_t i = 0; i < searchCount; ++i) {
        auto search = std::make_unique<CSearchTemplate>();
        search->Serialize(ar);
        searches.push_back(std::move(search));
    }
    std::vector<std::unique_ptr<COutputTemplate>> outputs;
    const std::int32_t outputCount = ar.ReadCount(kMaxTemplates, CArchive::kChunkHeaderSize);
    for (std::int32_t i = 0; i < outputCount; ++i) {
        auto output = std::make_unique<COutputTemplate>();
        output->Serialize(ar);
        outputs.push_back(std::move(output));
    }
    m_searchTemplates.swap(searches);
    m_outputTemplates.swap(outputs);
}

// The field order here is the file layout, and it must stay the same for storing and loading.
void CWebColumn::Serialize(CArchive& ar) {
    CColumn::Serialize(ar);
    const int version = GetArchiveVersion();
    const bool storing = ar.IsStoring();
    // The address and login go through locals. On storing they carry the current values; on
    // loading they receive the file's values. They are applied only by RestoreAddress at the end.
    std::string url = GetUrl();
    std::string login = GetLogin();
    std::string password = GetPassword();
    ar.String(url);
    ar.String(m_fourth);
    ar.String(login);
    ar.String(password);
    ar.Int(m_charset);
    SerializeTemplates(ar);
    ar.Byte(m_reservedByte);
    SerializeFilters(ar, m_filters);
    // Storing always writes every field. Loading reads a group only when the file's version has
    // it, so an older file leaves those members at their constructor values.
    if (storing || version >= 124) {
        ar.Bool(m_autosave);
        ar.Bool(m_callProgram);
        ar.String(m_autosaveFile);
        ar.String(m_program);
    }
    if (storing || version >= 125) {
        ar.Bool(m_always);
        ar.Bool(m_localFile);
    }
    if (storing || version >= 126) {
        ar.Bool(m_bandwidth);
        ar.Int(m_rangeLimit);
        ar.Bool(m_rangeOn);
        ar.String(m_keptTextA);
        ar.String(m_keptTextB);
        ar.Byte(m_keptByte);
    }
    if (storing || version >= 131) {
        ar.Bool(m_archiveEnabled);
        ar.Bool(m_archiveByRecords);
        ar.Int(m_archiveDepth);
    }
    if (storing || version >= 137) {
        ar.String(m_mailAddress);
        ar.Bool(m_sendMail);
        ar.Bool(m_includeBody);
    }
    if (storing || version >= 138)
        ar.Bool(m_onlyNew);
    if (storing || version >= 212)
        ar.Int(m_keptInt);
    // Storing ends here; only loading restores the address and counts the records it read.
    if (storing)
        return;
    RestoreAddress(url, login, password);
    Recount();
}

// The template version is written as the fixed "1.35", whatever m_templateVersion holds.
void CWebColumn::WriteXml(std::string& out, int indent) const {
    AppendIndentedLine(out, indent,
                       m_localFile ? "<column file=\"true\" version=\"1.35\">"
                                   : "<column version=\"1.35\">");
    const int inner = indent + 1;
    AppendIndentedLine(out, inner, "<title>" + XML::UrlEncode(GetOwnTitle()) + "</title>");
    AppendAddressXml(out, inner);
    for (const auto& e : kEncodings) {
        if (e.code == m_charset)
            AppendIndentedLine(out, inner, std::string("<encoding>") + e.name + "</encoding>");
    }
    for (const auto& search : m_searchTemplates)
        search->WriteXml(out, inner);
    for (const auto& output : m_outputTemplates)
        output->WriteXml(out, inner);
    CColumn::WriteXml(out, inner);
    // The actions element is written only when at least one of the three actions is on. Its other
    // flags and paths are then written along with it.
    if (m_autosave || m_callProgram || m_sendMail) {
        AppendIndentedLine(
            out, inner,
            std::string("<actions autosave='") + TrueFalse(m_autosave) + "' onlynew='" +
                TrueFalse(m_onlyNew) + "' file='" + XML::UrlEncode(m_autosaveFile) +
                "' callprogramm='" + TrueFalse(m_callProgram) + "' path='" +
                XML::UrlEncode(m_program) + "' always='" + TrueFalse(m_always) + "' email='" +
                TrueFalse(m_sendMail) + "' address='" + XML::UrlEncode(m_mailAddress) +
                "' includebody='" + TrueFalse(m_includeBody) + "' />");
    }
    // The bandwidth, range and archive elements are written only when on, so a column with them
    // off writes nothing for them.
    if (m_bandwidth)
        AppendIndentedLine(out, inner, "<bandwidth>true</bandwidth>");
    if (m_rangeOn)
        AppendIndentedLine(out, inner, "<range>" + std::to_string(m_rangeLimit) + "</range>");
    AppendIndentedLine(out, inner, "<viewmode>" + std::to_string(GetViewMode()) + "</viewmode>");
    if (m_archiveEnabled) {
        AppendIndentedLine(out, inner,
                           std::string("<archive enable='true' type='") +
                               (m_archiveByRecords ? "records" : "days") + "' depth='" +
                               std::to_string(m_archiveDepth) + "' />");
    }
    WriteFiltersXml(m_filters, out, inner);
    AppendIndentedLine(out, indent, "</column>");
}
