// The new-item actions without peers: the RSS 0.91 file read back by the program's own feed
// parser, the error text of a failed update, the mail's body and recipient, the program's
// command line, and a mail action without a mail server.
#include "columns/FeedParser.h"
#include "columns/NewItemActions.h"
#include "columns/RssColumn.h"
#include "columns/Settings.h"
#include "columns/UpdateHooks.h"
#include "columns/UpdateResult.h"
#include "columns/WebColumn.h"
#include "foundation/Charset.h"
#include "foundation/ProgramLauncher.h"
#include "foundation/SmtpMessage.h"
#include "tests/columns/WebRecords.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

namespace {

// New and not deleted unless told otherwise. The link and description fields feed the RSS file and
// the mail body below.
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

// BuildRss091Text must escape &, < and quotes in titles and links, so that ParseFeed recovers them
// byte for byte. The deleted item is left out, so three items come back in their original order.
// Content markup survives as markup: the content's own "&amp;" is read back unchanged.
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
    // The parser reports the declared encoding, which must be utf-8.
    ASSERT_TRUE(ParseFeed(channel, encoding, text, 0));
    EXPECT_EQ(encoding, "utf-8");
    EXPECT_EQ(channel.GetTitle(), "Channel & Co");
    EXPECT_EQ(channel.GetLink(), "http://example.org/?a=1&b=2");
    ASSERT_EQ(channel.GetItems().size(), 3u);
    const CFeedItem& first = *channel.GetItems()[0];
    EXPECT_EQ(first.GetTitle(), "Fish & <Chips>");
    EXPECT_EQ(first.GetLink(), "http://example.org/a?x=1&y=2");
    EXPECT_NE(first.GetContent().find("Body &amp; more"), std::string::npos);
    EXPECT_EQ(channel.GetItems()[1]->GetTitle(), "No link \"quoted\"");
    // An item with an empty link gets no link element at all, rather than an empty one.
    EXPECT_EQ(text.find("<link></link>"), std::string::npos);
    EXPECT_EQ(channel.GetItems()[2]->GetLink(), "http://example.org/only-link");
    EXPECT_NE(channel.GetItems()[2]->GetContent().find("<b>bold</b>"), std::string::npos);
}

// SaveItemsAsRss091 returns false while the first action flag (autosave) is off. With the error
// mark set, the file holds the text UpdateErrorText gives for the last result instead of a feed. A
// path into a folder that does not exist makes it return false.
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
    // Only new items are listed: each gives its title, a newline and its content turned into text.
    // Entities are decoded, tags are removed and each <br> becomes a newline. Lines beginning with
    // "." are left as they are. No separator is written between items. An item with only a title
    // or only content gives just that part, with no newline.
    EXPECT_EQ(BuildNewItemsMailBody(items), "First & one\nLine\n.\n.dotTitle onlyContent only");
}

// The third action flag sends mail and the fourth includes the body. The recipient is wrapped in
// angle brackets, and both sender and Reply-To come from the settings' mail address.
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
    // Each of the title's CR and LF becomes a blank, so the column title cannot start a Bcc header
    // line of its own.
    EXPECT_NE(headers.find("Subject: feed News  Bcc: x@y.z updated\r\n"), std::string::npos);

    column.SetActions(false, false, true, true);
    // With the body included, it is the new item's title, a newline, then its text.
    EXPECT_EQ(BuildNewItemsMail(column).body, "A\ntext");

    // No mail server: nothing is sent.
    g_Settings.smtpServer.clear();
    EXPECT_FALSE(SendNewItemsMail(column));
}

// The line is split at its first blank and the rest goes to parameters unchanged. That is why a
// doubled blank leaves one leading blank, and why blanks inside a path stay in the parameters. An
// empty line gives two empty strings.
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

namespace {

// A web column whose template has title and link fields: one new record, one old, one deleted.
std::unique_ptr<CWebColumn> WebWithRecords(CColumnGroup& root) {
    // The title holds markup, which the items built from records must strip.
    auto fresh = TestWeb::Record({"<b>New</b> page", "http://example.org/new"});
    fresh->SetNew(true);
    auto old = TestWeb::Record({"Old page", "http://example.org/old"}, false);
    auto gone = TestWeb::Record({"Gone", ""});
    gone->SetDeleted(true);
    // The column is built inside root, then given its title and link template, recounted and
    // detached from root before the unique_ptr takes it over.
    CWebColumn* web = TestWeb::Column(root, 4, {{fresh, old, gone}});
    web->GetSearchTemplates()[0]->SetPattern("<li>{title}</li><a>{link}</a>", 135);
    web->Recount();
    root.RemoveChild(web);
    return std::unique_ptr<CWebColumn>(web);
}

// Counters the captureless hook lambdas below can reach. They are never reset, so the values
// asserted are totals since the process began.
struct WebCalls {
    int actions = 0;
    int entries = 0;
    int sounds = 0;
    std::vector<std::string> titles;
};
WebCalls g_web;

} // namespace

// MakeItemsOfWebRecords turns records into feed items, true keeping only new ones; a deleted
// record never becomes an item. For web columns the fifth action flag means only new items, and
// the sixth means write even when nothing is new.
TEST(NewItemActions, WebRecordsBecomeTheItemsTheActionsTake) {
    CColumnGroup root;
    std::unique_ptr<CWebColumn> web = WebWithRecords(root);
    const std::vector<CItemRef> all = MakeItemsOfWebRecords(*web, false);
    ASSERT_EQ(all.size(), 2u); // never a deleted record
    EXPECT_EQ(all[0]->GetTitle(), "New page");
    EXPECT_EQ(all[0]->GetLink(), "http://example.org/new");
    EXPECT_TRUE(all[0]->IsNew());
    EXPECT_FALSE(all[1]->IsUnread());
    EXPECT_EQ(MakeItemsOfWebRecords(*web, true).size(), 1u);

    // The file, read back by the program's own parser; "only new" keeps the old record out.
    TestSupport::TempDir dir;
    web->SetAutosaveFile(dir.File("web.xml"));
    web->SetActions(true, false, false, false, false, false);
    RunNewItemActions(*web);
    CFeedChannel channel;
    std::string encoding;
    ASSERT_TRUE(ParseFeed(channel, encoding, TestSupport::ReadFile(dir.File("web.xml")), 0));
    ASSERT_EQ(channel.GetItems().size(), 2u);
    EXPECT_EQ(channel.GetItems()[1]->GetLink(), "http://example.org/old");
    web->SetActions(true, false, false, false, true, false);
    RunNewItemActions(*web);
    ASSERT_TRUE(ParseFeed(channel, encoding, TestSupport::ReadFile(dir.File("web.xml")), 0));
    ASSERT_EQ(channel.GetItems().size(), 1u);
    EXPECT_EQ(channel.GetItems()[0]->GetTitle(), "New page");

    // Nothing new: the file stays as it was, unless "always" is set.
    for (const auto& search : web->GetSearchTemplates())
        for (const CWebResultRef& r : search->GetResults())
            r->SetNew(false);
    // Recount follows every change to the records' new flags, as in WebWithRecords.
    web->Recount();
    web->SetActions(true, false, false, false, false, false);
    RunNewItemActions(*web);
    ASSERT_TRUE(ParseFeed(channel, encoding, TestSupport::ReadFile(dir.File("web.xml")), 0));
    // Still the single item of the previous run: with nothing new and "always" off, the file was
    // not rewritten.
    EXPECT_EQ(channel.GetItems().size(), 1u);
    web->SetActions(true, false, false, false, false, true);
    RunNewItemActions(*web);
    ASSERT_TRUE(ParseFeed(channel, encoding, TestSupport::ReadFile(dir.File("web.xml")), 0));
    EXPECT_EQ(channel.GetItems().size(), 2u);
}

// A good update after a failed one writes the records, not the earlier failure's text: the
// error mark stays for the user to clear, but the actions see this update's result.
TEST(NewItemActions, AGoodWebUpdateAfterAFailureWritesItsRecords) {
    // OnUpdateDone reaches the actions only through the hook, so the real RunNewItemActions is
    // installed here. The default hooks are restored at the end.
    CUpdateHooks hooks;
    hooks.runWebNewItemActions = [](CWebColumn& column) { RunNewItemActions(column); };
    SetUpdateHooks(hooks);
    CColumnGroup root;
    std::unique_ptr<CWebColumn> web = WebWithRecords(root);
    TestSupport::TempDir dir;
    web->SetAutosaveFile(dir.File("web.xml"));
    web->SetActions(true, false, false, false, false, false);
    // Each update is marked running before OnUpdateDone, as an update in progress would be.
    web->SetUpdateState(CColumn::RUNNING);
    web->OnUpdateDone(ResultNotFound); // the error mark is set
    ASSERT_TRUE(web->HasError());
    web->SetUpdateState(CColumn::RUNNING);
    web->OnUpdateDone(ResultOk);
    CFeedChannel channel;
    std::string encoding;
    ASSERT_TRUE(ParseFeed(channel, encoding, TestSupport::ReadFile(dir.File("web.xml")), 0));
    // Both the new and the old record are written, because "only new" is off. The error mark from
    // the failed update stays set all the same.
    ASSERT_EQ(channel.GetItems().size(), 2u);
    EXPECT_EQ(channel.GetItems()[0]->GetLink(), "http://example.org/new");
    EXPECT_TRUE(web->HasError());
    SetUpdateHooks(CUpdateHooks());
}

// The hooks only count their calls and record titles. The silence settings are cleared first so
// that popups and sound are not held back.
TEST(NewItemActions, WebCompletionRunsTheActionsThePopupAndTheSound) {
    CUpdateHooks hooks;
    hooks.runWebNewItemActions = [](CWebColumn&) { ++g_web.actions; };
    hooks.addWebPopupEntry = [](CWebColumn&, const std::vector<CItemRef>& items, bool) {
        ++g_web.entries;
        for (const CItemRef& item : items)
            g_web.titles.push_back(item->GetTitle());
    };
    hooks.playSound = [] { ++g_web.sounds; };
    SetUpdateHooks(hooks);
    g_Settings.silencePopups = false;
    g_Settings.silenceSound = false;
    CColumnGroup root;
    std::unique_ptr<CWebColumn> web = WebWithRecords(root);
    web->SetPopup(true);
    web->SetSound(true);
    web->SetUpdateState(CColumn::RUNNING);
    web->OnUpdateDone(ResultOk);
    EXPECT_EQ(g_web.actions, 1);
    EXPECT_EQ(g_web.entries, 1);
    // The popup receives only the new record's item, not the old one.
    EXPECT_EQ(g_web.titles, (std::vector<std::string>{"New page"}));
    EXPECT_EQ(g_web.sounds, 1);
    // A failed update, or one with nothing new, reaches none of them.
    web->OnUpdateDone(ResultNotFound);
    EXPECT_EQ(g_web.actions, 1);
    for (const auto& search : web->GetSearchTemplates())
        for (const CWebResultRef& r : search->GetResults())
            r->SetNew(false);
    web->Recount();
    // With every record's new flag cleared, a good update runs no actions, no popup and no sound.
    web->OnUpdateDone(ResultOk);
    EXPECT_EQ(g_web.actions, 1);
    EXPECT_EQ(g_web.entries, 1);
    EXPECT_EQ(g_web.sounds, 1);
    SetUpdateHooks(CUpdateHooks());
}

namespace {

// Two lowercase hex digits per byte, the form the reader lines are compared in. An empty input
// gives "-", so an empty title still leaves a token between blanks.
std::string Hex(const std::string& bytes) {
    if (bytes.empty())
        return "-";
    std::string out;
    char two[3];
    for (unsigned char c : bytes) {
        std::snprintf(two, sizeof two, "%02x", c);
        out += two;
    }
    return out;
}

// What Python's xml.etree and feedparser read in the file, one line per reader; empty where
// python3 cannot be run (the Win32 tree's tests run under Wine).
std::vector<std::string> OutsideReaders(const std::string& path) {
    // The script and file paths are passed in single quotes, and stderr is merged into stdout, so
    // a Python error shows up as lines[0] in the ASSERT message. A failed popen, or any Win32
    // build, yields no lines, and ExpectReadByOthers then skips the outside checks.
    std::vector<std::string> lines;
#ifndef _WIN32
    // The system's own Python, which has the Debian packages (feedparser).
    const std::string python =
        std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
    const std::string command =
        python + " '" + TestSupport::DataPath("columns/read_rss_file.py") + "' '" + path + "' 2>&1";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return lines;
    std::string text;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        text.append(buffer, n);
    ::pclose(pipe);
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
#else
    (void)path;
#endif
    return lines;
}

// The file says what its bytes are: other programs read every title as the program shows it.
void ExpectReadByOthers(const std::string& path, const std::string& channelTitle,
                        const std::vector<std::string>& itemTitles) {
    // The file must start with exactly this 38-character declaration and be valid UTF-8. The
    // expected string is each title converted from the display code page to UTF-8 and hexed, with
    // the channel title first and single blanks between.
    const std::string text = TestSupport::ReadFile(path);
    EXPECT_EQ(text.compare(0, 38, "<?xml version=\"1.0\" encoding=\"utf-8\"?>"), 0) << text;
    EXPECT_TRUE(IsValidUtf8(text)) << path;
    std::string expected = Hex(CodePageToUtf8(channelTitle, GetDisplayCharset()));
    for (const std::string& title : itemTitles)
        expected += " " + Hex(CodePageToUtf8(title, GetDisplayCharset()));
    const std::vector<std::string> lines = OutsideReaders(path);
#ifndef _WIN32
    // Exactly two lines: one from xml.etree and one from feedparser, each giving every title in
    // the same hex form.
    ASSERT_EQ(lines.size(), 2u) << "python3 with feedparser (scripts/install-deps.sh) must read "
                                << path << ": " << (lines.empty() ? "" : lines[0]);
    EXPECT_EQ(lines[0], "etree " + expected);
    EXPECT_EQ(lines[1], "feedparser 0 " + expected);
#endif
}

} // namespace

// Items holding every byte of the code page's upper half, those it leaves undefined (0x81,
// 0x8D, 0x8F, 0x90, 0x9D in Windows-1252) included: the RSS file of a feed column and the
// output file of a web column are well-formed for expat and feedparser.
TEST(NewItemActions, FilesDeclareWhatTheirBytesAre) {
    // All 128 bytes from 0x80 to 0xFF go into the channel title, one item's title and its content,
    // and then a web record's title.
    std::string every;
    for (int byte = 0x80; byte <= 0xFF; ++byte)
        every += static_cast<char>(byte);
    TestSupport::TempDir dir;

    CRssColumn column;
    column.SetTitle("Upper half");
    CFeedChannel header;
    header.SetTitle("All " + every);
    column.SetChannel(header);
    column.SetItems({Item(every, "http://example.org/1", "<p>" + every + "</p>"),
                     Item("Plain", "http://example.org/2", "")});
    column.SetAutosaveFile(dir.File("feed.xml"));
    column.SetActions(true, false, false, false);
    ASSERT_TRUE(SaveItemsAsRss091(column));
    // The feed column's file takes its channel title from the channel set on the column, not from
    // the column's own title.
    ExpectReadByOthers(dir.File("feed.xml"), "All " + every, {every, "Plain"});

    CColumnGroup root;
    auto fresh = TestWeb::Record({every, "http://example.org/new"});
    fresh->SetNew(true);
    CWebColumn* web = TestWeb::Column(root, 4, {{fresh}});
    web->SetTitle("Web " + every);
    web->GetSearchTemplates()[0]->SetPattern("<li>{title}</li><a>{link}</a>", 135);
    web->Recount();
    web->SetAutosaveFile(dir.File("web.xml"));
    web->SetActions(true, false, false, false, false, false);
    RunNewItemActions(*web);
    // The web column's own title serves as the channel title of its output file.
    ExpectReadByOthers(dir.File("web.xml"), "Web " + every, {every});
}
