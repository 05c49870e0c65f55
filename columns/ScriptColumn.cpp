/*
 * Runs a script column: SetQuery parses the bracketed parameters out of the query address, and
 * ExpandQueryUrl substitutes their percent-encoded values and the date placeholders. The column's
 * worker thread runs RunSearch, which downloads that address, matches the page into the search
 * template under the job lock, and only then reports completion. The query and parameters are
 * guarded by m_lock, because the worker reads them while the interface edits them. Serialize keeps
 * any trailing bytes it does not know, so they are written back unchanged.
 */
#include "columns/ScriptColumn.h"

#include "columns/EntryFactory.h"
#include "columns/ItemEventLists.h"
#include "columns/TemplateTexts.h"
#include "columns/UpdateJob.h"
#include "columns/UpdateResult.h"
#include "columns/WebOutput.h"
#include "foundation/Archive.h"
#include "foundation/FileHandle.h"
#include "foundation/HtmlEntities.h"
#include "foundation/LocalTime.h"
#include "foundation/MemoryRequest.h"
#include "foundation/XmlDocument.h"
#include "foundation/XmlException.h"

#include <cstdio>

namespace {

// The parameter name of a bracketed part: the text before its first blank.
std::string PartName(const std::string& part) {
    // "q scipprefix" gives "q"; a part with no blank is its own name.
    const std::size_t blank = part.find(' ');
    return blank == std::string::npos ? part : part.substr(0, blank);
}

// An element's text; entities decoded unless it stood in a CDATA section.
std::string TextOf(const XML::Node& node) {
    std::string text = node.GetValue();
    if (!node.GetCDataFlag())
        HTML::DecodeEntities(text);
    return text;
}

} // namespace

CScriptWorker::~CScriptWorker() {
    // The stop is requested first, so that the stop checks polled by RunSearch and its download
    // can end the run.
    RequestStop();
    Stop();
}

int CScriptWorker::Run() {
    // An exception out of the search becomes -1, the same value as a stopped run, so nothing
    // leaves the thread entry.
    try {
        return m_column.RunSearch(*this);
    } catch (...) {
        return -1;
    }
}

CScriptColumn::CScriptColumn() : m_worker(*this) {
    // A script column starts idle, with period 0 and update on start off, and IsUpdateDue always
    // answers false.
    SetUpdateState(IDLE);
    SetPeriod(0);
    SetUpdateOnStart(false);
    SetViewMode(0);
}

CScriptColumn::~CScriptColumn() {
    // The worker is stopped in the body, before any member is destroyed, since a running search
    // uses m_search, m_jobLock and the column's own state.
    m_worker.RequestStop();
    m_worker.Stop();
}

void CScriptColumn::RegisterKind() {
    CEntryFactory::Register(ENTRY_SCRIPT_COLUMN, []() -> CTreeEntry* { return new CScriptColumn; });
}

void CScriptColumn::Accept(CItemEventLists& lists) {
    lists.Offer(CItemEventLists::SCRIPT_COLUMNS, this);
}

std::string CScriptColumn::GetQuery() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_query;
}

void CScriptColumn::SetQuery(const std::string& query) {
    // Example: "find?[q]&[lang scipprefix]" yields q (written with its name) and lang (value
    // alone). An unclosed '[' or ']' missing ends the scan. Duplicate names each get an entry, but
    // SetParameterValue sets only the first. All values start empty, so a new query discards the
    // old values.
    std::vector<CScriptParameter> parameters;
    std::size_t pos = 0;
    for (;;) {
        const std::size_t open = query.find('[', pos);
        if (open == std::string::npos)
            break;
        const std::size_t close = query.find(']', open + 1);
        if (close == std::string::npos)
            break;
        const std::string part = query.substr(open + 1, close - open - 1);
        CScriptParameter parameter;
        parameter.name = PartName(part);
        const std::size_t blank = part.find(' ');
        parameter.noName = blank != std::string::npos && part.substr(blank + 1) == "scipprefix";
        parameters.push_back(parameter);
        pos = close + 1;
    }
    // Parsing happens outside the lock; only the assignment and swap are under it, so readers see
    // the query and its list change together.
    std::lock_guard<std::mutex> lock(m_lock);
    m_query = query;
    m_parameters.swap(parameters);
}

std::vector<CScriptParameter> CScriptColumn::GetParameters() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_parameters;
}

bool CScriptColumn::SetParameterValue(const std::string& name, const std::string& value) {
    std::lock_guard<std::mutex> lock(m_lock);
    for (CScriptParameter& parameter : m_parameters) {
        if (parameter.name == name) {
            parameter.value = value;
            return true;
        }
    }
    return false;
}

std::string EncodeQueryComponent(const std::string& text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
            c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            // Each other byte becomes '%' and two upper-case hex digits: a space gives "%20", '/'
            // gives "%2F".
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string CScriptColumn::ExpandQueryUrl() const {
    std::string query;
    std::vector<CScriptParameter> parameters;
    {
        // The query and parameters are copied under the lock and the copies are expanded, so a
        // concurrent SetQuery cannot change them midway.
        std::lock_guard<std::mutex> lock(m_lock);
        query = m_query;
        parameters = m_parameters;
    }
    std::string out;
    std::size_t pos = 0;
    for (;;) {
        const std::size_t open = query.find('[', pos);
        const std::size_t close =
            open == std::string::npos ? std::string::npos : query.find(']', open + 1);
        // No complete bracket pair remains, so the rest is copied as it stands, including any
        // unmatched '['.
        if (close == std::string::npos) {
            out += query.substr(pos);
            break;
        }
        out += query.substr(pos, open - pos);
        const std::string name = PartName(query.substr(open + 1, close - open - 1));
        // A bracketed name with no matching parameter produces nothing: the brackets and their
        // part are dropped. With "[q]" and the value "a b", the output gets "q=a%20b".
        for (const CScriptParameter& parameter : parameters) {
            if (parameter.name != name)
                continue;
            if (!parameter.noName)
                out += parameter.name + "=";
            out += EncodeQueryComponent(parameter.value);
            break;
        }
        pos = close + 1;
    }
    // The expansion runs after encoding, and '#' in a value is encoded as "%23", so only literal
    // '#' marks in the query text become dates.
    return ExpandDatePlaceholders(out);
}

std::string ExpandDatePlaceholders(const std::string& text, UnixTime32 now) {
    std::tm fields{};
    // A now of 0 means the current time. When the local fields cannot be obtained, the text is
    // returned unchanged.
    if (!LocalCalendarFields(now ? now : CurrentCalendarTime(), fields))
        return text;
    auto two = [](int value) {
        char buffer[8];
        // value % 100 keeps the last two digits: 2024 gives "24".
        std::snprintf(buffer, sizeof buffer, "%02d", value % 100);
        return std::string(buffer);
    };
    // "#YYYY" is listed before "#YY" so the longer mark matches first; otherwise "#YYYY" would
    // become the two-digit year followed by "YY".
    const struct {
        const char* mark;
        std::string value;
    } kPlaceholders[] = {
        {"#YYYY", std::to_string(fields.tm_year + 1900)},
        {"#YY", two(fields.tm_year + 1900)},
        {"#MM", two(fields.tm_mon + 1)},
        {"#DD", two(fields.tm_mday)},
        {"#HH", two(fields.tm_hour)},
        {"#MI", two(fields.tm_min)},
        {"#SS", two(fields.tm_sec)},
    };
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        bool replaced = false;
        if (text[i] == '#') {
            for (const auto& p : kPlaceholders) {
                const std::size_t n = std::char_traits<char>::length(p.mark);
                if (text.compare(i, n, p.mark) == 0) {
                    out += p.value;
                    i += n;
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced)
            out += text[i++];
    }
    return out;
}

void CScriptColumn::Serialize(CArchive& ar) {
    CColumn::Serialize(ar);
    std::string query = GetQuery();
    ar.String(m_html);
    ar.String(query);
    ar.String(m_base);
    m_search.Serialize(ar);
    m_output.Serialize(ar);
    if (ar.IsStoring()) {
        ar.Write(m_tail.data(), m_tail.size());
        return;
    }
    // When loading, everything left in the archive after the known fields becomes m_tail. A failed
    // read clears it rather than keep a zero-filled buffer.
    const std::int64_t rest = ar.Remaining();
    m_tail.assign(static_cast<std::size_t>(rest > 0 ? rest : 0), '\0');
    if (!m_tail.empty() && !ar.Read(&m_tail[0], m_tail.size()))
        m_tail.clear();
    // The parameter list is rebuilt from the loaded query with empty values, and the state is
    // forced idle.
    SetQuery(query);
    SetUpdateState(IDLE);
}

bool CScriptColumn::LoadScriptFile(const std::string& path) {
    CFileHandle file;
    if (!file.OpenForRead(path))
        return false;
    const std::int64_t size = file.Size();
    // A size that is unknown or over 16 MiB is refused before anything is allocated.
    if (size < 0 || size > 16 * 1024 * 1024)
        return false;
    std::string text(static_cast<std::size_t>(size), '\0');
    std::size_t done = 0;
    if (!text.empty() && !file.Read(&text[0], text.size(), done))
        return false;
    // The text is trimmed to the bytes actually read, in case the read returned fewer than the
    // size.
    text.resize(done);
    return ReadScriptXml(text);
}

bool CScriptColumn::ReadScriptXml(const std::string& text) {
    XML::Document doc;
    try {
        if (!doc.Parse(text))
            return false;
    } catch (const XML::Exception&) {
        return false;
    }
    const XML::Node* root = doc.GetRoot();
    if (!root || root->IsNull())
        return false;
    const XML::Node* name = root->FindChildNoCase("name");
    // Each element is optional: one whose node IsNull leaves its field as it was.
    if (!name->IsNull())
        SetTitle(TextOf(*name));
    const XML::Node* html = root->FindChildNoCase("html");
    if (!html->IsNull())
        m_html = TextOf(*html);
    const XML::Node* url = root->FindChildNoCase("url");
    if (!url->IsNull())
        SetQuery(TextOf(*url));
    const XML::Node* base = root->FindChildNoCase("base");
    if (!base->IsNull())
        m_base = TextOf(*base);
    const XML::Node* search = root->FindChildNoCase("search");
    if (!search->IsNull()) {
        m_search.SetPrologue(TextOf(*search->FindChildNoCase("prologue")));
        m_search.SetEpilogue(TextOf(*search->FindChildNoCase("epilogue")));
        // The pattern is parsed in kTemplateVersion syntax; its result is ignored, so a pattern
        // that does not parse still counts as a read script.
        m_search.SetPattern(TextOf(*search->FindChildNoCase("pattern")), kTemplateVersion);
    }
    const XML::Node* output = root->FindChildNoCase("output");
    if (!output->IsNull())
        m_output.ReadXml(*output, false);
    return true;
}

void CScriptColumn::Update() {
    CColumn::Update();
    // The previous run has ended (it marked the column done as its last step).
    m_worker.Stop();
    // Stop first collects the finished previous run so Start can begin a new one. If Start fails,
    // the update is completed with an error at once.
    if (!m_worker.Start())
        CColumn::OnUpdateDone(ResultError);
}

int CScriptColumn::RunSearch(CThread& worker) {
    std::int32_t result = ResultOk;
    try {
        HTTP::CMemoryRequest request(CUpdateJob::CreateTransport());
        request.AddHeader("Accept", "*/*");
        // Cancel must not wait for the whole request.
        request.SetStopCheck([&worker] { return worker.IsStopRequested(); });
        request.SetOwner(CUpdateJob::RequestOwner(GetId()));
        request.Download(ExpandQueryUrl());
        // A stopped run returns -1 without calling OnUpdateDone, which leaves the state to
        // CancelUpdate.
        if (worker.IsStopRequested())
            return -1;
        if (request.GetStatusCode() == 200) {
            const std::string page = request.TakeBody();
            // A save stores the records under this lock: never while the match swaps them.
            CJobLockGuard lock(m_jobLock);
            m_search.Match(page.data(), page.size(), CArchiveRule(), ExpandQueryUrl(), 0,
                           [&worker] { return worker.IsStopRequested(); });
        } else {
            result = ResultError;
        }
    } catch (const HTTP::CHttpExeption& e) {
        result = ResultFromHttpError(e.GetCode());
    }
    // A stop that arrives during the match or an HTTP error also skips completion.
    if (worker.IsStopRequested())
        return -1;
    OnUpdateDone(result);
    return 0;
}

void CScriptColumn::OnUpdateDone(std::int32_t result) {
    CColumn::OnUpdateDone(result);
}

void CScriptColumn::CancelUpdate() {
    m_worker.RequestStop();
    m_worker.Stop();
    SetUpdateState(IDLE);
    // The result is reset to ResultOk, so a cancel does not show as a failure.
    SetLastResult(ResultOk);
}

std::string CScriptColumn::BuildHtml() const {
    // While an update runs, a placeholder page replaces the records.
    if (GetUpdateState() != IDLE)
        return "Processing...";
    std::string html = m_html + "<BR>";
    // Without both patterns there are no records to render, so only the script's HTML and the
    // break are shown.
    if (m_output.GetPattern().empty() || m_search.GetPattern().empty())
        return html;
    std::vector<std::string> list;
    RenderRecordsToList(m_output, m_search, list);
    if (list.empty())
        return html + GetNoResultsText();
    html += m_output.GetPrologue();
    for (const std::string& text : list)
        html += text;
    return html + m_output.GetEpilogue();
}
