#pragma once
// A script column: a page built from a search script ("Scripts\*.xml"). The script gives a
// query address with bracketed parameters ("http://host/find?[q]"), one search template and
// one output template; the update downloads the expanded address on the column's own worker,
// matches it and the column shows the records as an HTML page. It holds no items of its own
// and is never written to a column file.
#include "columns/Column.h"
#include "columns/JobLock.h"
#include "columns/OutputTemplate.h"
#include "columns/SearchTemplate.h"
#include "foundation/Thread.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

class CScriptColumn;

// The worker of a script column: its run is the column's search.
class CScriptWorker : public CThread {
public:
    explicit CScriptWorker(CScriptColumn& column) : m_column(column) {}
    ~CScriptWorker() override;

protected:
    int Run() override;

private:
    CScriptColumn& m_column;
};

struct CScriptParameter {
    std::string name;
    std::string value;
    bool noName = false; // the value alone goes into the address, without "name="

    bool operator==(const CScriptParameter& o) const {
        return name == o.name && value == o.value && noName == o.noName;
    }
};

class CScriptColumn : public CColumn {
public:
    // Patterns of script files are read in this template syntax.
    static constexpr int kTemplateVersion = 135;

    CScriptColumn();
    ~CScriptColumn() override;

    static void RegisterKind();

    std::int32_t GetType() const override { return ENTRY_SCRIPT_COLUMN; }
    // Never written to a column file.
    void WriteXml(std::string&, int) const override {}
    void Serialize(CArchive& ar) override;
    void Accept(CItemEventLists& lists) override;
    int GetUnreadCount() const override { return 0; }
    int GetItemCount() const override { return 0; }
    int GetNewCount() const override { return 0; }
    bool HasItem(const CItemBase*) const override { return false; }
    // Starts the search on the column's worker.
    void Update() override;
    void OnUpdateDone(std::int32_t result) override;
    // Stops the worker and waits for it; the column is idle and nothing is completed.
    void CancelUpdate() override;
    // Held by the worker while it matches the page into the search template and completes.
    CJobLock* GetJobLock() override { return &m_jobLock; }
    bool IsUpdateDue(UnixTime32) const override { return false; }

    const std::string& GetHtml() const { return m_html; }
    void SetHtml(const std::string& html) { m_html = html; }
    const std::string& GetBaseUrl() const { return m_base; }
    void SetBaseUrl(const std::string& url) { m_base = url; }
    std::string GetQuery() const;
    // Stores the query address and rebuilds the parameter list (empty values) from its
    // bracketed parts: "[name]" or "[name scipprefix]" (the value alone, without "name=").
    void SetQuery(const std::string& query);
    std::vector<CScriptParameter> GetParameters() const;
    // Sets the value of the first parameter of that name; false when there is none.
    bool SetParameterValue(const std::string& name, const std::string& value);
    // The query address with each bracketed part replaced by "name=value" (or the value
    // alone), the value percent-encoded as a query component; date placeholders expanded.
    std::string ExpandQueryUrl() const;

    CSearchTemplate& GetSearchTemplate() { return m_search; }
    const CSearchTemplate& GetSearchTemplate() const { return m_search; }
    COutputTemplate& GetOutputTemplate() { return m_output; }
    const COutputTemplate& GetOutputTemplate() const { return m_output; }

    // Reads a script file; false when it cannot be opened or is not a script document.
    bool LoadScriptFile(const std::string& path);
    bool ReadScriptXml(const std::string& text);

    // The page shown for the column.
    std::string BuildHtml() const;

    // The worker's body: download the expanded address and match it. -1 when stopped.
    int RunSearch(CThread& worker);

private:
    mutable std::mutex m_lock;
    std::string m_html;
    std::string m_query;
    std::string m_base;
    CSearchTemplate m_search;
    COutputTemplate m_output;
    std::vector<CScriptParameter> m_parameters;
    // Bytes of the record after the fields this build knows, written back as they were.
    std::string m_tail;
    CJobLock m_jobLock;
    CScriptWorker m_worker;
};

// "#YYYY" becomes the current year, and the two-digit placeholders ("#YY", "#MM", "#DD",
// "#HH", "#MI", "#SS") the year, month, day, hour, minute and second of the local time.
std::string ExpandDatePlaceholders(const std::string& text, UnixTime32 now = 0);
// Percent-encodes every byte but letters, digits and "-._~", for a query component.
std::string EncodeQueryComponent(const std::string& text);
