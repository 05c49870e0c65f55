#include "plugins/win/Pop3Feed.h"

#include "plugins/MailHeader.h"
#include "plugins/PluginFrame.h"
#include "plugins/Pop3Settings.h"
#include "plugins/win/Pop3Client.h"

bool ReadPop3Feed(const char* settingsText, int length, std::string& rss, unsigned short port) {
    Pop3Settings settings;
    if (!ReadPop3Settings(settingsText, length, settings))
        return false;
    CPop3Client client;
    if (!client.Open(settings.server, settings.login, settings.password, port))
        return false;
    int count = 0;
    int size = 0;
    if (!client.Stat(count, size)) {
        // Without the count nothing can be listed: the mailbox is not read.
        client.Quit();
        return false;
    }
    // Subjects and senders are decoded to UTF-8, whatever charset each was written in.
    rss = std::string(PluginFrame::kUtf8Declaration) + PluginFrame::kRssBegin;
    for (int message = 1; message <= count; ++message) {
        std::string header;
        int messageSize = 0;
        if (!client.Top(message, header, messageSize))
            continue;
        MailHeader mail;
        mail.Parse(header, messageSize);
        rss += mail.ToRssItem();
    }
    client.Quit();
    rss += PluginFrame::kRssEnd;
    return true;
}
