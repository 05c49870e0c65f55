/*
 * Carries out a column's after-update actions: writing an RSS 0.91 file, starting a program and
 * sending an SMTP mail. A feed or web column is first copied into a CActionSource, and the actions
 * then read only that copy. It holds the titles, link, items and action settings. RunSourceActions
 * gives each chosen action its own try block, so a throw in one does not stop the next. The
 * subject format is guarded by g_mailLock and the port is atomic, since setters and workers may
 * run on different threads.
 */
#include "columns/NewItemActions.h"

#include "columns/FeedColumn.h"
#include "columns/PluginColumn.h"
#include "columns/RssColumn.h"
#include "columns/Settings.h"
#include "columns/WebColumn.h"
#include "columns/UpdateResult.h"
#include "foundation/Charset.h"
#include "foundation/FileHandle.h"
#include "foundation/HtmlEntities.h"
#include "foundation/HtmlStripTags.h"
#include "foundation/ProgramLauncher.h"
#include "foundation/SmtpClient.h"
#include "foundation/SmtpMessage.h"

#include <atomic>
#include <ctime>
#include <mutex>

namespace {

// Guards g_subjectFormat, which is written by the setter and read while building mails.
std::mutex g_mailLock;
std::string g_subjectFormat = "feed %s updated";
std::atomic<int> g_mailPort{0};

// Text for element content: the markup characters as entities, and the control characters
// XML 1.0 cannot hold dropped.
std::string XmlText(const std::string& text) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        // Tab, line feed and carriage return are the only control bytes below 0x20 that are kept,
        // so a form feed 0x0C is dropped. Bytes from 0x80 up pass unchanged.
        if (u < 0x20 && c != '\t' && c != '\n' && c != '\r')
            continue;
        clean += c;
    }
    return HTML::EncodeEntities(clean);
}

void Element(std::string& out, const char* name, const std::string& text) {
    out += "<";
    out += name;
    out += ">";
    out += XmlText(text);
    out += "</";
    out += name;
    out += ">";
}

bool WriteAll(CFileHandle& file, const std::string& text) {
    std::size_t done = 0;
    // A short write counts as a failure even when Write itself reports success.
    return file.Write(text.data(), text.size(), done) && done == text.size();
}

CFeedChannel ChannelOf(const CFeedColumn& column) {
    // Only RSS and plugin columns have a channel. Any other feed column gets an empty channel, so
    // its title and link are empty.
    if (const auto* rss = dynamic_cast<const CRssColumn*>(&column))
        return rss->GetChannel();
    if (const auto* plugin = dynamic_cast<const CPluginColumn*>(&column))
        return plugin->GetChannel();
    return CFeedChannel();
}

std::string FormatSubject(const std::string& title) {
    std::string format;
    {
        std::lock_guard<std::mutex> lock(g_mailLock);
        // The format is copied under the lock so the replacement works on a stable string while a
        // setter may run.
        format = g_subjectFormat;
    }
    // Only the first %s is replaced: the format feed %s updated with the title News gives feed
    // News updated. A format without %s is the subject unchanged, and any later %s stays literal.
    const std::size_t at = format.find("%s");
    if (at == std::string::npos)
        return format;
    return format.substr(0, at) + title + format.substr(at + 2);
}

std::string PlainText(const std::string& html) {
    return HTML::StripTags(html);
}

// What the actions read of a column, whichever kind it is.
struct CActionSource {
    std::string title;
    std::string channelTitle;
    std::string channelLink;
    std::vector<CItemRef> items;
    bool autosave = false;
    std::string autosaveFile;
    bool callProgram = false;
    std::string program;
    bool sendMail = false;
    std::string mailAddress;
    bool includeBody = false;
    bool failed = false;
    std::int32_t lastResult = 0;
};

// Feed and web columns keep the same action settings under the same names.
template <class Column> void TakeActionSettings(const Column& column, CActionSource& source) {
    source.autosave = column.GetAutosave();
    source.autosaveFile = column.GetAutosaveFile();
    source.callProgram = column.GetCallProgram();
    source.program = column.GetProgramPath();
    source.sendMail = column.GetSendMail();
    source.mailAddress = column.GetMailAddress();
    source.includeBody = column.GetIncludeBody();
    // An update counts as failed only when the column reports an error with a nonzero result. An
    // error with result 0 still saves the items.
    source.failed = column.HasError() && column.GetLastResult() != 0;
    source.lastResult = column.GetLastResult();
}

CActionSource SourceOf(const CFeedColumn& column, bool withItems) {
    CActionSource source;
    source.title = column.GetTitle();
    // Without items the channel is not read and the item list stays empty, which running a program
    // does not need.
    if (withItems) {
        const CFeedChannel channel = ChannelOf(column);
        source.channelTitle = channel.GetTitle();
        source.channelLink = channel.GetLink();
        source.items = column.GetItems();
    }
    TakeActionSettings(column, source);
    return source;
}

CActionSource SourceOf(const CWebColumn& column, bool onlyNew) {
    CActionSource source;
    source.title = column.GetTitle();
    source.channelTitle = column.GetTitle();
    // A local file has no URL to link to, so the link element stays empty.
    source.channelLink = column.IsLocalFile() ? std::string() : column.GetUrl();
    source.items = MakeItemsOfWebRecords(column, onlyNew);
    TakeActionSettings(column, source);
    return source;
}

bool SaveSource(const CActionSource& source) {
    // Returns false without touching the disk when autosave is off or no file name is set.
    if (!source.autosave || source.autosaveFile.empty())
        return false;
    const std::string text =
        source.failed ? UpdateErrorText(source.lastResult)
                      : BuildRss091Text(source.channelTitle, source.channelLink, source.items);
    CFileHandle file;
    if (!file.OpenForWrite(source.autosaveFile))
        return false;
    const bool written = WriteAll(file, text);
    file.Close();
    return written;
}

bool RunSourceProgram(const CActionSource& source) {
    if (!source.callProgram || source.program.empty())
        return false;
    // The setting may hold parameters as well, so it is split into the file and its parameters
    // before starting.
    const ProgramCommand command = SplitProgramCommand(source.program);
    return StartProgram(command.file, command.parameters);
}

CSmtpMessage BuildSourceMail(const CActionSource& source);

bool SendSourceMail(const CActionSource& source) {
    std::string server;
    std::string address;
    g_Settings.GetMail(server, address);
    // The server is read from the settings first. With no server configured, nothing is built or
    // sent.
    if (!source.sendMail || source.mailAddress.empty() || server.empty())
        return false;
    const CSmtpMessage message = BuildSourceMail(source);
    CSmtpClient client;
    if (!client.Hello(server, g_mailPort.load()))
        return false;
    const bool sent = client.SendMessage(message);
    // Quit also follows a failed send once Hello has succeeded.
    client.Quit();
    return sent;
}

void RunSourceActions(const CActionSource& source, bool save, bool program, bool mail) {
    // Nothing of the actions may reach the worker: they fail silently.
    try {
        if (save)
            SaveSource(source);
    } catch (...) {
    }
    try {
        if (program)
            RunSourceProgram(source);
    } catch (...) {
    }
    try {
        if (mail)
            SendSourceMail(source);
    } catch (...) {
    }
}

} // namespace

void SetNewItemMailSubject(const std::string& format) {
    std::lock_guard<std::mutex> lock(g_mailLock);
    g_subjectFormat = format;
}

void SetNewItemMailPort(int port) {
    g_mailPort.store(port);
}

std::string BuildRss091Text(const std::string& channelTitle, const std::string& channelLink,
                            const std::vector<CItemRef>& items) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<rss version=\"0.91\">\n<channel>\n";
    Element(out, "title", channelTitle);
    Element(out, "link", channelLink);
    for (const CItemRef& item : items) {
        // Null and deleted items are skipped. Empty fields produce no element, so an item can be
        // an empty item element.
        if (!item || item->IsDeleted())
            continue;
        out += "<item>\n";
        if (!item->GetTitle().empty())
            Element(out, "title", item->GetTitle());
        if (!item->GetLink().empty())
            Element(out, "link", item->GetLink());
        if (!item->GetContent().empty())
            Element(out, "description", item->GetContent());
        out += "</item>\n";
    }
    out += "</channel>\n</rss>";
    // The file says UTF-8 and is: the texts leave the code page they are shown in, and a byte
    // that code page leaves undefined becomes the replacement character, never a byte that
    // makes the file unreadable.
    return CodePageToUtf8(out, GetDisplayCharset());
}

bool SaveItemsAsRss091(const CFeedColumn& column) {
    // Items are copied only when the update did not fail by the same test SourceOf applies. A
    // failed update writes error text and needs no items.
    return SaveSource(SourceOf(column, !column.HasError() || column.GetLastResult() == 0));
}

bool RunProgram(const CFeedColumn& column) {
    // The program takes no items, so none are copied.
    return RunSourceProgram(SourceOf(column, false));
}

std::string BuildNewItemsMailBody(const std::vector<CItemRef>& items) {
    std::string body;
    for (const CItemRef& item : items) {
        // Only items still flagged new go into the body, so three items of which one is new give
        // one title and its content.
        if (!item || !item->IsNew())
            continue;
        // No separator is added between items, so one item's content runs straight into the next
        // item's title.
        const std::string title = item->GetTitle();
        const std::string& content = item->GetContent();
        if (!title.empty()) {
            body += PlainText(title);
            if (!content.empty())
                body += "\n";
        }
        if (!content.empty())
            body += PlainText(content);
    }
    return body;
}

CSmtpMessage BuildNewItemsMail(const CFeedColumn& column) {
    // Items are copied only when the body is to be included.
    return BuildSourceMail(SourceOf(column, column.GetIncludeBody()));
}

namespace {

CSmtpMessage BuildSourceMail(const CActionSource& source) {
    // The feeds' texts are in the code page they are shown in; the mail carries UTF-8.
    const CharsetKind shown = GetDisplayCharset();
    // The addresses too: a display name typed beside an address is in that code page.
    CSmtpMessage message;
    message.AddRecipient(CodePageToUtf8(source.mailAddress, shown));
    if (source.includeBody)
        message.body = CodePageToUtf8(BuildNewItemsMailBody(source.items), shown);
    message.subject = CodePageToUtf8(FormatSubject(source.title), shown);
    std::string server;
    std::string address;
    // The configured sender address serves as sender, From and Reply-To alike.
    g_Settings.GetMail(server, address);
    message.sender = CodePageToUtf8(address, shown);
    message.from = message.sender;
    message.replyTo = message.sender;
    return message;
}

} // namespace

bool SendNewItemsMail(const CFeedColumn& column) {
    // This is checked before copying the column, so a column with mail off is not copied at all.
    if (!column.GetSendMail())
        return false;
    return SendSourceMail(SourceOf(column, column.GetIncludeBody()));
}

void RunNewItemActions(CFeedColumn& column) {
    // Feed columns pass all three actions, and each action's own setting decides inside whether it
    // runs.
    RunSourceActions(SourceOf(column, true), true, true, true);
}

std::vector<CItemRef> MakeItemsOfWebRecords(const CWebColumn& column, bool onlyNew) {
    std::vector<CItemRef> items;
    // The lock is held for the whole walk, since a running parse swaps and frees the records.
    std::lock_guard<std::recursive_mutex> lock(column.GetResultsLock());
    for (const auto& search : column.GetSearchTemplates()) {
        // A negative index means the field is absent, and valueAt turns it into an empty string.
        const int titleField = search->FindFieldIndex("title");
        const int linkField = search->FindFieldIndex("link");
        for (const CWebResultRef& record : search->GetResults()) {
            if (!record || record->IsDeleted() || (onlyNew && !record->IsNew()))
                continue;
            const std::vector<CWebValue>& values = record->Values();
            const auto valueAt = [&values](int index) {
                return index >= 0 && static_cast<std::size_t>(index) < values.size()
                           ? values[static_cast<std::size_t>(index)].text
                           : std::string();
            };
            CItemRef item = MakeItem();
            // The title field when the template has one, else the first value, as plain text.
            std::string title = valueAt(titleField >= 0 ? titleField : 0);
            item->SetTitle(PlainText(title));
            item->SetLink(valueAt(linkField));
            std::string content;
            for (const CWebValue& value : values) {
                // For example, values A, B and C are joined with a br tag and a line break between
                // each pair, with none after the last.
                if (!content.empty())
                    content += "<br>\n";
                content += value.text;
            }
            item->SetDescription(content);
            item->SetUnread(record->IsUnread());
            item->SetNew(record->IsNew());
            item->SetReceived(record->GetReceived());
            items.push_back(std::move(item));
        }
    }
    return items;
}

void RunNewItemActions(CWebColumn& column) {
    // Fresh means the update found new records. The program and the mail run only then, while with
    // always set the file is written as well.
    const bool fresh = column.GetNewCount() > 0;
    // The file holds the new records or, without "only new", every record; "always" keeps it
    // written after an update that found nothing new.
    const CActionSource source = SourceOf(column, column.GetOnlyNew());
    RunSourceActions(source, fresh || column.GetAlways(), fresh, fresh);
}
