// The new-item actions without peers: the RSS 0.91 file read back by the program's own feed
// parser, the error text of a failed update, the mail's body and recipient, the program's
// command line, and a mail action without a mail server.
#include "columns/FeedParser.h"
#include "columns/NewItemActions.h"
#include "columns/RssColumn.h"
#include "columns/Settings.h"
#include "columns/UpdateResult.h"
#include "foundation/ProgramLauncher.h"
#include "foundation/SmtpMessage.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

CItemRef Item(const std::string& title, const std::string& link, const std::string& content,
              bool isNew = true, bool deleted = false) {
    CItemRef item = MakeItem();
    item->SetTitle(title);
    item->SetLink(link);
    item->SetDescription(content);
    item->SetNew(isNew);
    item->SetDeleted(deleted);
    return item;
}

} // namespace

TEST(NewItemActions, RssFileReadsBackWithTheSameItems) {
    const std::vector<CItemRef> items = {
        Item("Fish & <Chips>", "http://example.org/a?x=1&y=2", "<p>Body &amp; more</p>"),
        Item("Deleted", "http://example.org/d", "gone", true, true),
        Item("No link \"quoted\"", "", ""),
        Item("", "http://example.org/only-link", "<b>bold</b>"),
    };
    const std::string text = BuildRss091Text("Channel & Co", "http://example.org/?a=1&b=2", items);
    CFeedChannel channel;
    std::string encoding;
    ASSERT_TRUE(ParseFeed(channel, encoding, text, 0));
    EXPECT_EQ(encoding, CSmtpMessage::SystemCharsetName());
    EXPECT_EQ(channel.GetTitle(), "Channel & Co");
    EXPECT_EQ(channel.GetLink(), "http://example.org/?a=1&b=2");
    ASSERT_EQ(channel.GetItems().size(), 3u);
    const CFeedItem& first = *channel.GetItems()[0];
    EXPECT_EQ(first.GetTitle(), "Fish & <Chips>");
    EXPECT_EQ(first.GetLink(), "http://example.org/a?x=1&y=2");
    EXPECT_NE(first.GetContent().find("Body &amp; more"), std::string::npos);
    EXPECT_EQ(channel.GetItems()[1]->GetTitle(), "No link \"quoted\"");
    EXPECT_EQ(text.find("<link></link>"), std::string::npos);
    EXPECT_EQ(channel.GetItems()[2]->GetLink(), "http://example.org/only-link");
    EXPECT_NE(channel.GetItems()[2]->GetContent().find("<b>bold</b>"), std::string::npos);
}

TEST(NewItemActions, AutosaveWritesTheFeedOrTheErrorText) {
    TestSupport::TempDir dir;
    CRssColumn column;
    column.SetTitle("Column");
    column.SetItems({Item("One", "http://example.org/1", "")});
    column.SetAutosaveFile(dir.File("out.xml"));
    EXPECT_FALSE(SaveItemsAsRss091(column)); // autosave off
    column.SetActions(true, false, false, false);
    ASSERT_TRUE(SaveItemsAsRss091(column));
    EXPECT_NE(TestSupport::ReadFile(dir.File("out.xml")).find("<title>One</title>"),
              std::string::npos);

    column.SetError(true);
    column.SetLastResult(163);
    ASSERT_TRUE(SaveItemsAsRss091(column));
    EXPECT_EQ(TestSupport::ReadFile(dir.File("out.xml")), UpdateErrorText(163));

    column.SetAutosaveFile(dir.File("missing-folder/out.xml"));
    EXPECT_FALSE(SaveItemsAsRss091(column));
}

TEST(NewItemActions, MailBodyListsTheNewItems) {
    const std::vector<CItemRef> items = {
        Item("First &amp; <i>one</i>", "", "Line<br>.<br>.dot"),
        Item("Old", "", "not new", false),
        Item("Title only", "", ""),
        Item("", "", "<p>Content only</p>"),
    };
    EXPECT_EQ(BuildNewItemsMailBody(items), "First & one\nLine\n.\n.dotTitle onlyContent only");
}

TEST(NewItemActions, MailMessage) {
    CRssColumn column;
    column.SetTitle("News\r\nBcc: x@y.z");
    column.SetMailAddress("reader@example.org");
    column.SetItems({Item("A", "", "text")});
    g_Settings.mail = "sender@example.org";
    SetNewItemMailSubject("feed %s updated");

    column.SetActions(false, false, true, false);
    CSmtpMessage message = BuildNewItemsMail(column);
    EXPECT_EQ(message.to, std::vector<std::string>{"<reader@example.org>"});
    EXPECT_EQ(message.sender, "sender@example.org");
    EXPECT_EQ(message.replyTo, "sender@example.org");
    EXPECT_EQ(message.body, ""); // include body off: headers and an empty body
    const std::string headers = message.BuildHeaders(0);
    EXPECT_NE(headers.find("Subject: feed News  Bcc: x@y.z updated\r\n"), std::string::npos);

    column.SetActions(false, false, true, true);
    EXPECT_EQ(BuildNewItemsMail(column).body, "A\ntext");

    // No mail server: nothing is sent.
    g_Settings.smtpServer.clear();
    EXPECT_FALSE(SendNewItemsMail(column));
}

TEST(NewItemActions, ProgramCommandLines) {
    struct Case {
        const char* line;
        const char* file;
        const char* parameters;
    } const cases[] = {
        {"notepad.exe", "notepad.exe", ""},
        {"C:\\tools\\run.exe C:\\My Feeds\\out.xml", "C:\\tools\\run.exe", "C:\\My Feeds\\out.xml"},
        {"run.exe  two", "run.exe", " two"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        const ProgramCommand command = SplitProgramCommand(c.line);
        EXPECT_EQ(command.file, c.file) << c.line;
        EXPECT_EQ(command.parameters, c.parameters) << c.line;
    }
}
