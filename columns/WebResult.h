#pragma once
// One record a search template cut out of a web page: the field values in token order, each
// with its field's important flag, and the reading state of an item. Held through counted
// references by the template, the views and the aggregate columns.
#include "columns/ItemBase.h"
#include "foundation/AtomicFlag.h"
#include "foundation/UnixTime.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CArchive;

struct CWebValue {
    std::string text;
    bool important = true;
    std::uint8_t flag = 1;

    bool operator==(const CWebValue& o) const {
        return text == o.text && important == o.important && flag == o.flag;
    }
};

class CWebResult : public CItemBase {
public:
    // Unread, new, received now.
    CWebResult();

    const std::string& GetTitle() const override {
        static const std::string title = "WebEntry";
        return title;
    }

    std::vector<CWebValue>& Values() { return m_values; }
    const std::vector<CWebValue>& Values() const { return m_values; }
    std::vector<std::string> ValueTexts() const;

    bool IsFlagged() const { return m_flagged; }
    void SetFlagged(bool on) { m_flagged = on; }
    bool IsUnread() const { return m_unread; }
    void SetUnread(bool on) { m_unread = on; }
    bool IsNew() const { return m_new; }
    void SetNew(bool on) { m_new = on; }
    bool IsKeep() const { return m_keep; }
    void SetKeep(bool on) { m_keep = on; }
    bool IsDeleted() const { return m_deleted; }
    void SetDeleted(bool on) { m_deleted = on; }
    UnixTime32 GetReceived() const { return m_received; }
    void SetReceived(UnixTime32 time) { m_received = time; }

    // Same number of values, and equal texts wherever the field is important on both sides.
    bool SameRecord(const CWebResult& other) const;

    // One chunk: unread, received, the values (each a chunk: text, important, flag), then
    // from version 140 on keep and deleted. A record read back is not new.
    void Serialize(CArchive& ar);
    static constexpr std::int32_t kMinRecordBytes = 8 + 1 + 4 + 4;

private:
    CAtomicFlag m_flagged{false};
    UnixTime32 m_received;
    CAtomicFlag m_unread{true};
    CAtomicFlag m_new{true};
    CAtomicFlag m_keep{false};
    CAtomicFlag m_deleted{false};
    std::vector<CWebValue> m_values;
};

using CWebResultRef = std::shared_ptr<CWebResult>;
