#pragma once
// One item of a feed: built by the feed parsers or read from an archive, merged into its
// column, shown by the views and copied into memories folders. Held through CItemRef.
#include "columns/Enclosure.h"
#include "columns/ItemBase.h"
#include "columns/ItemRef.h"
#include "foundation/AtomicFlag.h"
#include "foundation/UnixTime.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CArchive;
class CItemLineage;

class CFeedItem : public CItemBase {
public:
    CFeedItem();
    ~CFeedItem() override = default;
    CFeedItem(const CFeedItem&) = delete;
    CFeedItem& operator=(const CFeedItem&) = delete;

    // A new item with this item's values; flagged and the reserved bytes start clear.
    CItemRef Clone() const;
    void CopyFrom(const CFeedItem& other);

    const std::string& GetTitle() const override { return m_title; }
    void SetTitle(std::string title) {
        m_title = std::move(title);
        UpdateKeyHash();
    }
    const std::string& GetLink() const { return m_link; }
    void SetLink(std::string link) {
        m_link = std::move(link);
        UpdateKeyHash();
    }
    // A hash of the title and the link (each hashed apart, so that they cannot run together),
    // kept in step with them. A merge looks a column's old items up by it: reading every old
    // item's texts again cost more than the rest of the merge, for they lie all over the heap.
    std::uint32_t GetKeyHash() const { return m_keyHash; }
    // The description is the item's content (HTML).
    const std::string& GetContent() const { return m_content; }
    void SetDescription(std::string content) { m_content = std::move(content); }
    const std::string& GetSummary() const { return m_summary; }
    void SetSummary(std::string summary) { m_summary = std::move(summary); }
    const std::string& GetComments() const { return m_rare ? m_rare->comments : NoText(); }
    void SetComments(std::string address) { SetRare(&CRareFields::comments, std::move(address)); }
    const std::string& GetReply() const { return m_rare ? m_rare->reply : NoText(); }
    void SetReply(std::string address) { SetRare(&CRareFields::reply, std::move(address)); }
    const std::string& GetAuthor() const { return m_author; }
    void SetAuthor(std::string author) { m_author = std::move(author); }
    const std::string& GetSubject() const { return m_rare ? m_rare->subject : NoText(); }
    void SetSubject(std::string subject) { SetRare(&CRareFields::subject, std::move(subject)); }
    const std::string& GetGuid() const { return m_guid; }
    void SetGuid(std::string guid) { m_guid = std::move(guid); }

    UnixTime32 GetReceived() const { return m_received; }
    void SetReceived(UnixTime32 time) { m_received = time; }
    UnixTime32 GetPublished() const { return m_published; }
    void SetPublished(UnixTime32 time) { m_published = time; }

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
    std::uint8_t GetReservedA() const { return m_reservedA; }
    std::uint8_t GetReservedB() const { return m_reservedB; }
    void SetReserved(std::uint8_t a, std::uint8_t b) {
        m_reservedA = a;
        m_reservedB = b;
    }

    const std::vector<CEnclosure>& GetEnclosures() const;
    void AddEnclosure(CEnclosure enclosure);
    void SetEnclosures(std::vector<CEnclosure> list);

    // Reads or writes the item's record by the archive's direction. Reading follows the
    // process-wide archive version. Not a chunk of its own: it lies inside its owner's chunk.
    void Serialize(CArchive& ar);
    // The fewest bytes one stored record of the given version can take, to bound item counts.
    static std::int32_t MinRecordSize(int version);

    // The "item" element of the preview pages (the input of their XSL styles), as one run of
    // text. Every value is escaped: a bare "&" in an address would make the page unreadable.
    // The captions are interface texts; the views pass the translated ones.
    static constexpr const char* kCommentsCaption = "(Read Comments)";
    static constexpr const char* kReplyCaption = "(Reply)";
    void WriteXml(std::string& out, const std::string& commentsCaption = kCommentsCaption,
                  const std::string& replyCaption = kReplyCaption) const;

    // Every field, for tests and for merges that compare items.
    bool SameValues(const CFeedItem& other) const;

    // The items that took this one's place in its column at later merges (the fresh copy that
    // took its state, or its clone), so that a user's mark made on this one reaches them and
    // a view showing this one finds the copy its column holds now. Only copies someone still
    // holds are found: the links do not keep a copy alive, so an old item a view keeps holds
    // no chain of copies that grows with every update. Set and read only under the owning
    // column's items lock.
    // The next copy after this one that is still held (empty when there is none).
    CItemRef GetSuccessor() const;
    // Every copy after this one that is still held, oldest first, at most `limit` of them.
    void CollectSuccessors(std::vector<CItemRef>& out, std::size_t limit) const;
    // Makes `successor` the copy that took this item's place (a merge's link).
    void SetMergedInto(const CItemRef& successor);

private:
    // The fields most items leave empty, kept apart: a large tree holds a hundred thousand
    // items, and each would otherwise carry their room. Made when one of them is first given a
    // value, which happens while the item is built, before it is shared.
    struct CRareFields {
        std::string comments;
        std::string reply;
        std::string subject;
        std::vector<CEnclosure> enclosures;
    };
    static const std::string& NoText();
    CRareFields& Rare();
    void SetRare(std::string CRareFields::*field, std::string value);

    void Store(CArchive& ar);
    void Load(CArchive& ar);
    void UpdateKeyHash();

    CAtomicFlag m_flagged{false};
    std::uint8_t m_reservedA = 0;
    std::uint8_t m_reservedB = 0;
    UnixTime32 m_received;
    CAtomicFlag m_unread{true};
    CAtomicFlag m_new{true};
    CAtomicFlag m_keep{false};
    CAtomicFlag m_deleted{false};
    std::uint32_t m_keyHash; // of title and link; beside the marks, which a merge reads too
    std::string m_title;
    std::string m_link;
    std::string m_summary;
    std::string m_author;
    std::string m_guid;
    std::string m_content;
    UnixTime32 m_published;
    std::unique_ptr<CRareFields> m_rare;
    // The copies of one item across merges, shared by all of them; this item's place in it.
    std::shared_ptr<CItemLineage> m_lineage;
    std::uint32_t m_generation = 0;
};
