/*
 * Keeps one feed column: its address, its channel header under the channel lock, and how it is
 * stored, exported and updated. The update job reads the cache file or the local file through
 * ParseFeedFile without the job's lock, then folds the result in with MergeFeed(parsed).
 * OnUpdateDone runs the completion notices and hands the result to the base column. Serialize and
 * WriteXml persist the same settings, and the destructor stops the job before the column goes
 * away.
 */
#include "columns/RssColumn.h"

#include "columns/CachePaths.h"
#include "columns/ColumnJobControl.h"
#include "columns/ColumnKinds.h"
#include "columns/DocumentFile.h"
#include "columns/EntryFactory.h"
#include "columns/FeedColumnXml.h"
#include "columns/FeedDiscovery.h"
#include "columns/FeedParser.h"
#include "columns/FeedUpdate.h"
#include "columns/FilterList.h"
#include "columns/ItemEventLists.h"
#include "columns/UpdateResult.h"
#include "foundation/Archive.h"
#include "foundation/Charset.h"
#include "foundation/Environment.h"
#include "foundation/Password.h"
#include "foundation/ScratchText.h"
#include "foundation/TextHelpers.h"
#include "foundation/Url.h"
#include "foundation/UrlParts.h"
#include "foundation/XmlTextTools.h"

namespace {

const char* TrueFalse(bool on) {
    return on ? "true" : "false";
}

// Each text is copied out, converted in place and written back. An item's content goes back
// through SetDescription.
void ConvertChannelTexts(CFeedChannel& channel, void (*convert)(std::string&)) {
    std::string title = channel.GetTitle();
    std::string description = channel.GetDescription();
    convert(title);
    convert(description);
    channel.SetTitle(title);
    channel.SetDescription(description);
    for (CItemRef& item : channel.Items()) {
        std::string itemTitle = item->GetTitle();
        std::string subject = item->GetSubject();
        std::string content = item->GetContent();
        std::string summary = item->GetSummary();
        convert(itemTitle);
        convert(subject);
        convert(content);
        convert(summary);
        item->SetTitle(std::move(itemTitle));
        item->SetSubject(std::move(subject));
        item->SetDescription(std::move(content));
        item->SetSummary(std::move(summary));
    }
}

// Texts the download did not convert, by the encoding the document declared.
void RepairCharset(CFeedChannel& channel, const std::string& encoding) {
    // Only these three declared encodings are repaired; any other encoding leaves the texts as
    // parsed.
    if (encoding == "koi8-r")
        ConvertChannelTexts(channel, ConvertKoi8rToCp1251);
    else if (encoding == "iso-8859-2")
        ConvertChannelTexts(channel, ConvertIso88592ToCp1250);
    else if (encoding == "iso-8859-1")
        ConvertChannelTexts(channel, ConvertLatin1ToCp1252);
}

std::string HostOf(const std::string& url) {
    CUrlParts parts;
    // An address that cannot be split gives an empty host.
    if (!parts.Crack(url))
        return std::string();
    return parts.GetHost();
}

} // namespace

CRssColumn::CRssColumn() = default;

CRssColumn::~CRssColumn() {
    // The job writes into this column until its thread has ended.
    m_job.RequestStop();
    m_job.Stop();
}

void CRssColumn::RegisterKind() {
    CEntryFactory::Register(ENTRY_RSS_COLUMN, []() -> CTreeEntry* { return new CRssColumn; });
    CColumnKinds::RegisterColumnClass<CRssColumn>(ENTRY_RSS_COLUMN);
    // The description setter takes a header-only copy of the channel, changes its description and
    // stores the header back; the items are not touched.
    CColumnKinds::RegisterDescription(ENTRY_RSS_COLUMN,
                                      [](CTreeEntry& entry, const std::string& description) {
                                          auto& column = static_cast<CRssColumn&>(entry);
                                          CFeedChannel channel = column.GetChannel();
                                          channel.SetDescription(description);
                                          column.SetChannel(channel);
                                      });
}

std::string CRssColumn::GetTitle() const {
    {
        // The inner scope releases the channel lock before GetOwnTitle and GetUrl run.
        std::lock_guard<std::mutex> lock(m_channelLock);
        if (m_rssTitle && !IsBlankText(m_channel.GetTitle()))
            return m_channel.GetTitle();
    }
    // A title written only in letters the code page lacks converts to blanks: the feed is
    // never left without a name, its address stands in.
    std::string own = GetOwnTitle();
    if (IsBlankText(own))
        return GetUrl();
    return own;
}

void CRssColumn::SetUrl(const std::string& url) {
    // A local file's path is stored unchanged; a web address is given a scheme when it lacks one.
    StoreUrl(m_localFile ? url : EnsureUrlScheme(url));
}

bool CRssColumn::SetDiscoveredUrl(const std::string& from, const std::string& to) {
    return StoreUrlReplacing(from, m_localFile ? to : EnsureUrlScheme(to));
}

CFeedChannel CRssColumn::GetChannel() const {
    std::lock_guard<std::mutex> lock(m_channelLock);
    // Only the header is copied, under the lock, so callers hold a snapshot that the job's later
    // writes do not change.
    CFeedChannel copy;
    copy.CopyHeaderFrom(m_channel);
    return copy;
}

void CRssColumn::SetChannel(const CFeedChannel& channel) {
    std::lock_guard<std::mutex> lock(m_channelLock);
    m_channel.CopyHeaderFrom(channel);
}

void CRssColumn::Accept(CItemEventLists& lists) {
    lists.Offer(CItemEventLists::RSS_COLUMNS, this);
}

std::string CRssColumn::GetCachePath() const {
    // A local file is read in place; a web feed reads the cache file named from its address and
    // the column's id.
    if (m_localFile)
        return GetUrl();
    return MakeCacheFilePath(MakeCacheName(GetUrl(), GetId()));
}

std::string CRssColumn::GetFaviconUrl() const {
    if (m_localFile)
        return std::string();
    return MakeIconFileName(HostOf(GetUrl()));
}

void CRssColumn::Update() {
    CFeedColumn::Update();
    // A local file is read and merged on the job too: a large file must not hold the
    // interface.
    StartColumnJob(m_job, *this);
}

void CRssColumn::OnUpdateDone(std::int32_t result) {
    // Notices run only for ResultOk. Any other result goes straight to the base class.
    if (result == ResultOk) {
        try {
            RunCompletionNotices(*this, false);
        } catch (...) {
            // Actions and notices fail silently; the update itself succeeded.
        }
    }
    // Last: once done, the scheduler may retire the column and start it again.
    CColumn::OnUpdateDone(result);
}

void CRssColumn::CancelUpdate() {
    CancelColumnJob(m_job, *this);
}

bool CRssColumn::RequestCancelUpdate() {
    return RequestColumnJobStop(m_job, *this);
}

bool CRssColumn::IsReadyToStart() const {
    return m_job.IsFinished();
}

std::int32_t CRssColumn::MergeFeed() {
    CParsedFeed parsed;
    ParseFeedFile(parsed);
    return MergeFeed(parsed);
}

void CRssColumn::ParseFeedFile(CParsedFeed& parsed) const {
    // Read into a pooled buffer: a fresh one for every update would leave a hole of the
    // feed's size in the heap each time.
    CScratchText scratch;
    std::string& text = scratch.Get();
    // A feed file that cannot be read is a failure like a refused connection, not an update
    // that found nothing: the column must show it. A file is held to the cap of a reply.
    const DocumentRead read = ReadDocumentFile(GetCachePath(), text);
    if (read != DocumentRead::Read) {
        parsed.result = read == DocumentRead::TooLarge ? ResultTooLarge : ResultOpenFailed;
        return;
    }
    // Discovery is tried only while the column has no items and reads from the web. A page that
    // links to a feed returns with discovered set and result left at 0, and nothing is parsed.
    if (HasNoItems() && !m_localFile) {
        parsed.fromUrl = GetUrl();
        if (SniffFeedOrDiscover(text, parsed.fromUrl, parsed.feedUrl)) {
            parsed.discovered = true;
            return;
        }
    }
    std::string encoding;
    // A document that does not parse marks the result as ResultParseError; the channel is left as
    // it stood.
    if (!ParseFeed(parsed.channel, encoding, text.data(), text.size())) {
        parsed.result = ResultParseError;
        return;
    }
    ResolveChannelAddresses(parsed.channel);
    // The repair runs only when the download did not convert the text.
    if (!IsCharsetConverted())
        RepairCharset(parsed.channel, encoding);
}

std::int32_t CRssColumn::MergeFeed(CParsedFeed& parsed) {
    if (parsed.discovered)
        return SetDiscoveredUrl(parsed.fromUrl, parsed.feedUrl) ? ResultDiscovered : ResultOk;
    if (parsed.result != ResultOk && parsed.result != ResultParseError)
        return parsed.result;
    if (parsed.result == ResultParseError) {
        // The next request must be unconditional, or a fixed feed would be answered 304.
        ClearValidators();
        Recount();
    } else {
        // Taken before the fold, since after it the column holds the new items and would no longer
        // count as empty.
        const bool firstMerge = HasNoItems();
        SetChannel(parsed.channel);
        FoldChannelItems(*this, parsed.channel);
        ApplyMergeDefaults(firstMerge);
    }
    // Both the parse-error path and the merge path announce the list; the function returns
    // ResultParseError or ResultOk.
    AnnounceItemList(*this);
    return parsed.result;
}

void CRssColumn::ApplyMergeDefaults(bool firstMerge) {
    // The default pattern is built only on the first merge, only when the user set none and only
    // when items arrived. An empty feed leaves the pattern empty and lets the next first-merge try
    // again.
    if (firstMerge && GetPatternText().empty()) {
        const ItemList items = GetItemList();
        if (!items->empty())
            SetOutputTexts(std::string(), BuildDefaultPattern(TraitsOfItems(*items)),
                           std::string());
    }
    const std::string own = GetOwnTitle();
    // Only a column still carrying one of these two new-feed titles takes the channel's title; a
    // title the user typed is kept.
    if (own == "New RSS Column" || own == "New RSS Feed") {
        const std::string channelTitle = GetChannel().GetTitle();
        SetTitle(channelTitle);
    }
}

void CRssColumn::Serialize(CArchive& ar) {
    CFeedColumn::Serialize(ar);
    // Every field is gathered into a local, passed through the archive in one fixed order for both
    // storing and loading, and only applied to the column after the last read.
    const int version = GetArchiveVersion();
    std::string title = GetOwnTitle();
    std::string url = GetUrl();
    std::string login = GetLogin();
    // The password is scrambled before storing and unscrambled in RestoreAddress on loading.
    std::string password = ScramblePassword(GetPassword());
    std::string etag = GetETag();
    std::string lastModified = GetLastModified();
    ar.String(title);
    ar.String(url);
    ar.String(login);
    ar.String(password);
    ar.Int(MaxOccureField());
    ar.String(EpilogueField());
    ar.String(PrologueField());
    ar.String(PatternTextField());
    bool rssTitle = m_rssTitle;
    ar.Bool(rssTitle);
    ar.String(etag);
    ar.String(lastModified);
    SerializeOutputTokens(ar, OutputTokensField());
    CFeedChannel header = GetChannel();
    SerializeChannelRecord(ar, header, *this);
    // A single placeholder byte keeps the layout; its value is not used on loading.
    std::uint8_t reserved = 0;
    ar.Byte(reserved);
    SerializeFilters(ar, GetFilters());
    // When storing, every flag is true and all fields are written. When loading, each group is
    // read only from files newer than its version, so a version-124 file reads the first group but
    // not the other two.
    SerializeActionFields(ar, ar.IsStoring() || version > 123, ar.IsStoring() || version > 130,
                          ar.IsStoring() || version > 136);
    bool localFile = m_localFile;
    // Files of version 203 or older have no local-file flag, so the column keeps its default of a
    // web address.
    if (ar.IsStoring() || version > 203)
        ar.Bool(localFile);
    std::int32_t iconCheck = GetLastIconCheck();
    if (ar.IsStoring() || version > 211)
        ar.Int(iconCheck);
    // Storing ends here; everything below applies what was read.
    if (ar.IsStoring())
        return;
    SetTitle(title);
    m_rssTitle = rssTitle;
    m_localFile = localFile;
    RestoreAddress(url, login, UnscramblePassword(password));
    SetValidators(etag, lastModified);
    SetChannel(header);
    SetLastIconCheck(iconCheck);
    // For files of version 210 or older the pattern is rebuilt from the loaded items. An empty
    // column keeps what was read.
    if (version <= 210) {
        const std::vector<CItemRef> items = GetItems();
        if (!items.empty())
            SetOutputTexts(std::string(), BuildDefaultPattern(TraitsOfItems(items)), std::string());
    } else if (OutputTokensField().empty() && !GetPatternText().empty()) {
        // Files written before the tokens were kept hold none: compile them from the text.
        SetOutputPattern(GetPatternText());
    }
    // The counts are rebuilt once all items and settings are in place.
    Recount();
}

void CRssColumn::WriteXml(std::string& out, int indent) const {
    // The file attribute is written only for a local file; a web column omits it, and the reader
    // treats a missing attribute as false.
    const std::string open = std::string(m_localFile ? "<column file=\"true\" " : "<column ") +
                             "type='rss' rsstitle='" + TrueFalse(m_rssTitle) + "'>";
    AppendIndentedLine(out, indent, open);
    const int inner = indent + 1;
    AppendIndentedLine(out, inner, "<title>" + XML::UrlEncode(GetOwnTitle()) + "</title>");
    AppendAddressXml(out, inner);
    AppendIndentedLine(out, inner, "<output>");
    const struct {
        const char* name;
        const std::string& text;
    } texts[] = {
        {"prologue", GetPrologue()}, {"pattern", GetPatternText()}, {"epilogue", GetEpilogue()}};
    for (const auto& t : texts) {
        // Empty texts get no element. Each one written is URL-encoded inside its CDATA section.
        if (!t.text.empty())
            AppendIndentedLine(out, inner + 1,
                               std::string("<") + t.name + "><![CDATA[" + XML::UrlEncode(t.text) +
                                   "]]></" + t.name + ">");
    }
    AppendIndentedLine(out, inner, "</output>");
    AppendIndentedLine(out, inner, "<maxoccure>" + std::to_string(GetMaxOccure()) + "</maxoccure>");
    AppendFeedColumnTailXml(*this, out, inner);
    AppendIndentedLine(out, indent, "</column>");
}

void CRssColumn::WriteOpml(std::string& out, int indent) const {
    const CFeedChannel channel = GetChannel();
    const std::string title = XML::EscapeXmlAttribute(GetTitle());
    std::string description = channel.GetDescription();
    // The description is cut at its first double quote before escaping, so a description beginning
    // with a quote is exported empty.
    description = description.substr(0, description.find('"'));
    // The shown title fills both title and text; the address is the column's own URL, or its path
    // for a local file.
    AppendIndentedLine(out, indent,
                       "<outline title=\"" + title + "\" text=\"" + title + "\" description=\"" +
                           XML::EscapeXmlAttribute(description) + "\" htmlUrl=\"" +
                           XML::EscapeXmlAttribute(channel.GetLink()) +
                           "\" type=\"rss\" version=\"RSS\" xmlUrl=\"" +
                           XML::EscapeXmlAttribute(GetUrl()) + "\" />");
}
