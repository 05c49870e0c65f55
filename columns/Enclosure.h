/*
 * Holds a media file's address, declared length and type, compares enclosures field by field, and
 * serializes them as one archive chunk.
 */
#pragma once
// A media file attached to an item.
#include <cstdint>
#include <string>

class CArchive;

class CEnclosure {
public:
    CEnclosure() = default;
    CEnclosure(std::string url, std::int32_t length, std::string type)
        : m_url(std::move(url)), m_length(length), m_type(std::move(type)) {}

    const std::string& GetUrl() const { return m_url; }
    std::int32_t GetLength() const { return m_length; }
    const std::string& GetType() const { return m_type; }
    void SetUrl(const std::string& url) { m_url = url; }
    void SetLength(std::int32_t length) { m_length = length; }
    void SetType(const std::string& type) { m_type = type; }

    // One chunk: url, length, type.
    void Serialize(CArchive& ar);

    // Equal only when address, length and type all match; two enclosures with the same address but
    // different lengths differ.
    bool operator==(const CEnclosure& o) const {
        return m_url == o.m_url && m_length == o.m_length && m_type == o.m_type;
    }
    bool operator!=(const CEnclosure& o) const { return !(*this == o); }

private:
    std::string m_url;
    // Zero until a length is given.
    std::int32_t m_length = 0;
    std::string m_type;
};
