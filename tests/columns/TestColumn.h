#pragma once
// A minimal concrete feed column for the tests: the common column part, then its items,
// filters, actions and archive settings, so records with every sub-record can be built.
#include "columns/EntryFactory.h"
#include "columns/FeedColumn.h"
#include "columns/FeedItem.h"
#include "columns/FilterList.h"
#include "columns/ItemEventLists.h"
#include "foundation/Archive.h"

class CTestColumn : public CFeedColumn {
public:
    static constexpr std::int32_t kType = 99;

    std::int32_t GetType() const override { return kType; }
    void Accept(CItemEventLists& lists) override {
        lists.Offer(CItemEventLists::RSS_COLUMNS, this);
    }
    void CancelUpdate() override {
        SetUpdateState(IDLE);
        SetLastResult(0);
        StampChangeTime();
    }
    void Serialize(CArchive& ar) override {
        CFeedColumn::Serialize(ar);
        ar.String(m_url);
        ar.String(PrologueField());
        ar.String(PatternTextField());
        ar.String(EpilogueField());
        ar.Int(MaxOccureField());
        SerializeItems(ar);
        SerializeFilters(ar, GetFilters());
        SerializeActionFields(ar, true, true, true);
        if (ar.IsLoading())
            Recount();
    }

    std::string m_url;

    static void Register() {
        CEntryFactory::Register(kType, []() -> CTreeEntry* { return new CTestColumn; });
    }
};
