#include "columns/FeedItem.h"

#include "columns/FeedDate.h"
#include "columns/ItemLineage.h"
#include "foundation/Archive.h"
#include "foundation/DateTime.h"
#include "foundation/XmlTextTools.h"

#include <chrono>
#include <ctime>
#include <functional>
#include <memory>
#include <string_view>

namespace {

// Every item is made with the current time, a hundred thousand of them when a large tree file
// is read. The runtime's time() asks for the time zone on each call (under Wine a look at the
// zone file on disk), though seconds since 1970 need no zone: the clock is read directly.
UnixTime32 Now() {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    return ToUnixTime32(
        static_cast<std::int64_t>(std::chrono::duration_cast<std::chrono::seconds>(since).count()));
}

// The fewest bytes an enclosure chunk takes: its header alone (its fields may be missing).
constexpr std::int32_t kMinEnclosureBytes = CArchive::kChunkHeaderSize;

} // namespace

CItemRef::CItemRef(CFeedItem* item) : m_item(item) {}

CItemRef MakeItem() {
    // The count and the item in one block: one heap block fewer per item, and a merge that
    // walks references touches the item where it touches the count.
    return CItemRef(std::make_shared<CFeedItem>());
}

CFeedItem::CFeedItem() : m_received(Now()), m_published(m_received) {
    UpdateKeyHash();
}

void CFeedItem::UpdateKeyHash() {
    const std::hash<std::string_view> hash;
    const std::uint64_t title = hash(m_title);
    const std::uint64_t link = hash(m_link);
    std::uint64_t key = title ^ (link + 0x9e3779b97f4a7c15ull + (title << 6) + (title >> 2));
    // Every bit of both texts' hashes reaches the low bits, which pick a table slot.
    key ^= key >> 33;
    key *= 0xff51afd7ed558ccdull;
    key ^= key >> 33;
    m_keyHash = static_cast<std::uint32_t>(key ^ (key >> 32));
}

const std::string& CFeedItem::NoText() {
    static const std::string empty;
    return empty;
}

CFeedItem::CRareFields& CFeedItem::Rare() {
    if (!m_rare)
        m_rare = std::make_unique<CRareFields>();
    return *m_rare;
}

void CFeedItem::SetRare(std::string CRareFields::*field, std::string value) {
    if (!m_rare && value.empty())
        return;
    Rare().*field = std::move(value);
}

const std::vector<CEnclosure>& CFeedItem::GetEnclosures() const {
    static const std::vector<CEnclosure> none;
    return m_rare ? m_rare->enclosures : none;
}

void CFeedItem::AddEnclosure(CEnclosure enclosure) {
    Rare().enclosures.push_back(std::move(enclosure));
}

void CFeedItem::SetEnclosures(std::vector<CEnclosure> list) {
    if (!m_rare && list.empty())
        return;
    Rare().enclosures = std::move(list);
}

CItemRef CFeedItem::GetSuccessor() const {
    return m_lineage ? m_lineage->FirstAfter(m_generation) : CItemRef();
}

void CFeedItem::CollectSuccessors(std::vector<CItemRef>& out, std::size_t limit) const {
    if (m_lineage)
        m_lineage->CollectAfter(m_generation, out, limit);
}

void CFeedItem::SetMergedInto(const CItemRef& successor) {
    if (!successor || successor.Get() == this)
        return;
    if (!m_lineage)
        m_lineage = std::make_shared<CItemLineage>();
    successor->m_lineage = m_lineage;
    successor->m_generation = m_generation + 1;
    m_lineage->Add(successor->m_generation, successor);
}

CItemRef CFeedItem::Clone() const {
    CItemRef copy = MakeItem();
    copy->CopyFrom(*this);
    return copy;
}

void CFeedItem::CopyFrom(const CFeedItem& other) {
    if (&other == this)
        return;
    m_title = other.m_title;
    m_link = other.m_link;
    m_keyHash = other.m_keyHash;
    m_received = other.m_received;
    m_published = other.m_published;
    m_unread = other.m_unread;
    SetComments(other.GetComments());
    SetReply(other.GetReply());
    m_author = other.m_author;
    SetSubject(other.GetSubject());
    m_guid = other.m_guid;
    m_content = other.m_content;
    m_new = other.m_new;
    m_summary = other.m_summary;
    m_keep = other.m_keep;
    m_deleted = other.m_deleted;
    SetEnclosures(other.GetEnclosures());
}

bool CFeedItem::SameValues(const CFeedItem& o) const {
    return m_flagged.Load() == o.m_flagged.Load() && m_reservedA == o.m_reservedA &&
           m_reservedB == o.m_reservedB && m_received == o.m_received &&
           m_unread.Load() == o.m_unread.Load() && m_new.Load() == o.m_new.Load() &&
           m_keep.Load() == o.m_keep.Load() && m_deleted.Load() == o.m_deleted.Load() &&
           m_title == o.m_title && m_link == o.m_link && m_summary == o.m_summary &&
           GetComments() == o.GetComments() && GetReply() == o.GetReply() &&
           m_author == o.m_author && GetSubject() == o.GetSubject() && m_guid == o.m_guid &&
           m_content == o.m_content && m_published == o.m_published &&
           GetEnclosures() == o.GetEnclosures();
}

std::int32_t CFeedItem::MinRecordSize(int version) {
    // Version 212: nine strings, three ints and six bytes. Older records may end early (their
    // tail then reads as defaults), so only the title and link lengths are certain.
    return version > 208 ? 9 * 4 + 3 * 4 + 6 : 2 * 4;
}

void CFeedItem::Serialize(CArchive& ar) {
    if (ar.IsLoading())
        Load(ar);
    else
        Store(ar);
}

void CFeedItem::Store(CArchive& ar) {
    ar.WriteString(m_title);
    ar.WriteString(m_link);
    ar.WriteString(GetComments());
    ar.WriteString(GetReply());
    ar.WriteString(m_author);
    ar.WriteString(m_guid);
    ar.WriteString(GetSubject());
    ar.WriteString(m_content);
    ar.WriteInt(m_received);
    ar.WriteByte(m_unread);
    ar.WriteString(m_summary);
    ar.WriteByte(m_keep);
    ar.WriteByte(m_deleted);
    ar.WriteInt(m_published);
    ar.WriteByte(m_flagged);
    ar.WriteByte(m_reservedA);
    ar.WriteByte(m_reservedB);
    ar.WriteInt(static_cast<std::int32_t>(GetEnclosures().size()));
    if (m_rare) {
        for (CEnclosure& enclosure : m_rare->enclosures)
            enclosure.Serialize(ar);
    }
}

void CFeedItem::Load(CArchive& ar) {
    const int version = GetArchiveVersion();
    // The key hash follows whatever title and link were read, also when the record breaks off.
    struct KeyHashGuard {
        CFeedItem& item;
        ~KeyHashGuard() { item.UpdateKeyHash(); }
    } keyHashGuard{*this};
    ar.String(m_title);
    ar.String(m_link);
    if (version < 140)
        ar.String(m_content);
    std::string dateText;
    if (version < 200)
        ar.String(dateText);
    // The rare fields are read aside: an empty one leaves them unmade.
    std::string comments = GetComments();
    std::string reply = GetReply();
    std::string subject = GetSubject();
    ar.String(comments);
    if (version > 200)
        ar.String(reply);
    ar.String(m_author);
    ar.String(m_guid);
    if (version > 120)
        ar.String(subject);
    SetComments(std::move(comments));
    SetReply(std::move(reply));
    SetSubject(std::move(subject));
    // Moved, never copied: a copy per item of every description fragments Wine's heap so
    // badly that a large file takes minutes to read.
    std::string content;
    ar.String(content);
    if (!content.empty())
        m_content = std::move(content);
    m_received = ar.ReadInt(0);
    if (m_received <= 0)
        m_received = Now();
    m_unread = ar.ReadByte(m_unread) != 0;
    if (version >= 140) {
        ar.String(m_summary);
        m_keep = ar.ReadByte(m_keep) != 0;
        m_deleted = ar.ReadByte(m_deleted) != 0;
    }
    if (version < 200) {
        // Records before version 200 kept one date text for both times.
        m_published = dateText.empty() ? m_received : ParseAnyDate(dateText);
        if (m_published <= 0)
            m_published = Now();
        m_received = m_published;
    } else {
        m_published = ar.ReadInt(0);
        if (m_published <= 0)
            m_published = Now();
    }
    if (version > 206) {
        m_flagged = ar.ReadByte(m_flagged) != 0;
        m_reservedA = ar.ReadByte(m_reservedA);
        m_reservedB = ar.ReadByte(m_reservedB);
    }
    if (version > 208) {
        std::int32_t count = ar.ReadCount(INT32_MAX, kMinEnclosureBytes);
        std::vector<CEnclosure> enclosures(static_cast<std::size_t>(count));
        for (CEnclosure& enclosure : enclosures)
            enclosure.Serialize(ar);
        SetEnclosures(std::move(enclosures));
    }
    m_new = false;
}

namespace {

void Element(std::string& out, const char* name, const std::string& value) {
    out += '<';
    out += name;
    out += '>';
    out += XML::EscapeXmlAttribute(value);
    out += "</";
    out += name;
    out += '>';
}

void LinkElement(std::string& out, const char* name, const std::string& link,
                 const std::string& caption) {
    out += '<';
    out += name;
    out += " link=\"" + XML::EscapeXmlAttribute(link) + "\" text=\"" +
           XML::EscapeXmlAttribute(caption) + "\"/>";
}

} // namespace

void CFeedItem::WriteXml(std::string& out, const std::string& commentsCaption,
                         const std::string& replyCaption) const {
    out += "<item>";
    Element(out, "title", m_title);
    Element(out, "link", m_link);
    Element(out, "published", FormatDateTime(m_published, 9));
    Element(out, "content", m_content);
    if (!m_author.empty())
        Element(out, "author", m_author);
    if (!GetSubject().empty())
        Element(out, "subject", GetSubject());
    if (!GetComments().empty())
        LinkElement(out, "comments", GetComments(), commentsCaption);
    if (!GetReply().empty())
        LinkElement(out, "reply", GetReply(), replyCaption);
    for (const CEnclosure& e : GetEnclosures()) {
        out += "<enclosure url=\"" + XML::EscapeXmlAttribute(e.GetUrl()) + "\" length=\"" +
               std::to_string(e.GetLength()) + "\" type=\"" + XML::EscapeXmlAttribute(e.GetType()) +
               "\"/>";
    }
    out += "</item>";
}
