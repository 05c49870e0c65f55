#include "columns/NewItemActions.h"

#include "columns/FeedColumn.h"
#include "columns/PluginColumn.h"
#include "columns/RssColumn.h"
#include "columns/Settings.h"
#include "columns/UpdateResult.h"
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
    return file.Write(text.data(), text.size(), done) && done == text.size();
}

CFeedChannel ChannelOf(const CFeedColumn& column) {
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
        format = g_subjectFormat;
    }
    const std::size_t at = format.find("%s");
    if (at == std::string::npos)
        return format;
    return format.substr(0, at) + title + format.substr(at + 2);
}

std::string PlainText(const std::string& html) {
    return HTML::StripTags(html);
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
    std::string out = "<?xml version=\"1.0\" encoding=\"" + CSmtpMessage::SystemCharsetName() +
                      "\"?>\n<rss version=\"0.91\">\n<channel>\n";
    Element(out, "title", channelTitle);
    Element(out, "link", channelLink);
    for (const CItemRef& item : items) {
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
    return out;
}

bool SaveItemsAsRss091(const CFeedColumn& column) {
    const std::string path = column.GetAutosaveFile();
    if (!column.GetAutosave() || path.empty())
        return false;
    std::string text;
    if (column.HasError() && column.GetLastResult() != 0) {
        text = UpdateErrorText(column.GetLastResult());
    } else {
        const CFeedChannel channel = ChannelOf(column);
        text = BuildRss091Text(channel.GetTitle(), channel.GetLink(), column.GetItems());
    }
    CFileHandle file;
    if (!file.OpenForWrite(path))
        return false;
    const bool written = WriteAll(file, text);
    file.Close();
    return written;
}

bool RunProgram(const CFeedColumn& column) {
    const std::string commandLine = column.GetProgramPath();
    if (!column.GetCallProgram() || commandLine.empty())
        return false;
    const ProgramCommand command = SplitProgramCommand(commandLine);
    return StartProgram(command.file, command.parameters);
}

std::string BuildNewItemsMailBody(const std::vector<CItemRef>& items) {
    std::string body;
    for (const CItemRef& item : items) {
        if (!item || !item->IsNew())
            continue;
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
    CSmtpMessage message;
    message.AddRecipient(column.GetMailAddress());
    if (column.GetIncludeBody())
        message.body = BuildNewItemsMailBody(column.GetItems());
    message.subject = FormatSubject(column.GetTitle());
    std::string server;
    std::string address;
    g_Settings.GetMail(server, address);
    message.sender = address;
    message.replyTo = address;
    return message;
}

bool SendNewItemsMail(const CFeedColumn& column) {
    std::string server;
    std::string address;
    g_Settings.GetMail(server, address);
    if (!column.GetSendMail() || column.GetMailAddress().empty() || server.empty())
        return false;
    const CSmtpMessage message = BuildNewItemsMail(column);
    CSmtpClient client;
    if (!client.Hello(server, g_mailPort.load()))
        return false;
    const bool sent = client.SendMessage(message);
    client.Quit();
    return sent;
}

void RunNewItemActions(CFeedColumn& column) {
    // Nothing of the actions may reach the worker: they fail silently.
    try {
        SaveItemsAsRss091(column);
    } catch (...) {
    }
    try {
        RunProgram(column);
    } catch (...) {
    }
    try {
        SendNewItemsMail(column);
    } catch (...) {
    }
}
