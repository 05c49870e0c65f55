/*
 * Compares and stores the records that web templates cut out. SameRecord matches two records by
 * their important values. Serialize reads or writes one record through the same sequence of
 * archive calls, going through local copies because the state flags are atomic.
 */
#include "columns/WebResult.h"

#include "columns/Column.h"
#include "foundation/Archive.h"

namespace {
constexpr std::int32_t kMaxValues = 100000;
}

CWebResult::CWebResult() : m_received(CurrentTime32()) {}

std::vector<std::string> CWebResult::ValueTexts() const {
    std::vector<std::string> texts;
    texts.reserve(m_values.size());
    for (const CWebValue& v : m_values)
        texts.push_back(v.text);
    return texts;
}

bool CWebResult::SameRecord(const CWebResult& other) const {
    if (m_values.size() != other.m_values.size())
        return false;
    for (std::size_t i = 0; i < m_values.size(); ++i) {
        const CWebValue& a = m_values[i];
        const CWebValue& b = other.m_values[i];
        // A value unimportant on either side is ignored: {"a","b"} matches {"a","c"} when the
        // second field is unimportant on one of them.
        if (a.important && b.important && a.text != b.text)
            return false;
    }
    return true;
}

void CWebResult::Serialize(CArchive& ar) {
    ar.BeginChunk();
    bool unread = m_unread;
    ar.Bool(unread);
    m_unread = unread;
    std::int32_t received = m_received;
    ar.Int(received);
    if (ar.IsStoring()) {
        ar.WriteInt(static_cast<std::int32_t>(m_values.size()));
        for (CWebValue& v : m_values) {
            ar.BeginChunk();
            ar.WriteString(v.text);
            ar.Bool(v.important);
            ar.Byte(v.flag);
            ar.EndChunk();
        }
    } else {
        // The count is bounded by kMaxValues, and the values go into a new vector that is swapped
        // in only after all are read.
        const std::int32_t count = ar.ReadCount(kMaxValues, CArchive::kChunkHeaderSize);
        std::vector<CWebValue> values(static_cast<std::size_t>(count));
        for (CWebValue& v : values) {
            ar.BeginChunk();
            v.text = ar.ReadString();
            ar.Bool(v.important);
            ar.Byte(v.flag);
            ar.EndChunk();
        }
        m_values.swap(values);
    }
    // Archives below version 140 carry no keep or deleted flags, so loading one leaves both as
    // they were.
    if (ar.IsStoring() || GetArchiveVersion() >= 140) {
        bool keep = m_keep;
        bool deleted = m_deleted;
        ar.Bool(keep);
        ar.Bool(deleted);
        m_keep = keep;
        m_deleted = deleted;
    }
    ar.EndChunk();
    if (ar.IsLoading()) {
        m_received = received;
        m_new = false;
    }
}
