#pragma once
// Stand-ins for the RSS and web column kinds in the tree tests: feed columns with an address,
// items, filters and a cache file, registered under the real type codes (5 and 2), so the
// document and the tree files can be driven with every sub-record a column holds.
#include "columns/ColumnKinds.h"
#include "columns/EntryFactory.h"
#include "columns/FeedColumn.h"
#include "columns/FeedItem.h"
#include "columns/FilterList.h"
#include "columns/ItemEventLists.h"
#include "foundation/Archive.h"
#include "foundation/XmlTextTools.h"

#include <string>
#include <vector>

// What happened to the test columns, in order ("cancel 3" when column 3's job was stopped).
inline std::vector<std::string>& TreeTestLog() {
    static std::vector<std::string> log;
    return log;
}

template <std::int32_t Type> class CTreeTestColumn : public CFeedColumn {
public:
    std::int32_t GetType() const override { return Type; }
    void Accept(CItemEventLists& lists) override {
        lists.Offer(Type == ENTRY_RSS_COLUMN ? CItemEventLists::RSS_COLUMNS
                                             : CItemEventLists::WEB_COLUMNS,
                    this);
    }
    void CancelUpdate() override {
        TreeTestLog().push_back("cancel " + std::to_string(GetId()));
        SetUpdateState(IDLE);
    }
    std::string GetCachePath() const override { return m_cache; }
    void WriteOpml(std::string& out, int indent) const override {
        out += RepeatChar(indent, '\t') + "<outline title=\"" + EscapeXmlAttribute(GetOwnTitle()) +
               "\" xmlUrl=\"" + EscapeXmlAttribute(m_url) + "\"/>\n";
    }
    void Serialize(CArchive& ar) override {
        CFeedColumn::Serialize(ar);
        ar.String(m_url);
        ar.String(PrologueField());
        ar.Int(MaxOccureField());
        SerializeItems(ar);
        SerializeFilters(ar, GetFilters());
        ar.Bool(ArchiveEnabledField());
        ar.Int(ArchiveDepthField());
        if (ar.IsLoading())
            Recount();
    }

    std::string m_url;
    std::string m_cache;

    static void Register() {
        CEntryFactory::Register(Type, []() -> CTreeEntry* { return new CTreeTestColumn; });
        CColumnKinds::Register(
            Type,
            [](const CTreeEntry& entry) {
                return static_cast<const CTreeTestColumn&>(entry).m_url;
            },
            [](const std::string& title, const std::string& url) -> CTreeEntry* {
                auto* column = new CTreeTestColumn;
                column->SetTitle(title);
                column->m_url = url;
                return column;
            });
    }
    static void Unregister() {
        CEntryFactory::Register(Type, nullptr);
        CColumnKinds::Register(Type, nullptr, nullptr);
    }
};

using CTestRssColumn = CTreeTestColumn<ENTRY_RSS_COLUMN>;
using CTestWebColumn = CTreeTestColumn<ENTRY_WEB_COLUMN>;
