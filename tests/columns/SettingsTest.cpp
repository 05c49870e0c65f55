// settings.xml: every key written and read back (hostile texts included), the reader's
// defaults for missing attributes, damaged and truncated files, and saves that fail.
#include "columns/FeedColumn.h"
#include "columns/FeedItem.h"
#include "columns/SafeFileWriter.h"
#include "columns/Settings.h"
#include "columns/SettingsXml.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using TestSupport::ReadFile;
using TestSupport::TempDir;
using TestSupport::WriteFile;

namespace {

// Mixes both quote kinds, markup characters, the percent sign, a tab and non-ASCII bytes, so each
// free-text key must survive quoting, element closing and encoding.
const std::string kHostile = "a'b\"c<d>&e%f^_`g \xE9\xFC\xD0\x96 end\ttab";

// Each settings object of a test gets its own proxy object, so none touches the program's.
CSettings Changed(HTTP::CProxySettings& proxy) {
    CSettings s(proxy);
    s.launchOnStartup = false;
    s.minimizeOnClose = false;
    s.minimizeOnStart = true;
    s.showOnUpdate = true;
    s.placement = kHostile + "p";
    s.bloggerPlacement = kHostile + "bp";
    // Every later assignment moves a key off its constructor value, so a key that is dropped on
    // write or read shows up as a mismatch in the round trip.
    s.encoding = 3;
    s.markReadEnabled = false;
    s.markReadSeconds = 17;
    HTTP::CProxySettings::Values p;
    p.mode = 2;
    p.host = kHostile + "server";
    p.port = 8080;
    p.userName = kHostile + "user";
    p.password = kHostile + "</password>";
    proxy.Set(p);
    s.background = kHostile + "bg";
    s.hotColor = kHostile + "hot";
    s.blogger.tool = "built in";
    s.blogger.utf8 = true;
    s.blogger.service = kHostile + "svc";
    s.blogger.host = kHostile + "host";
    s.blogger.page = kHostile + "page";
    s.blogger.user = kHostile + "bu";
    s.blogger.password = kHostile + "bpw";
    s.lastId = 42;
    s.externalBrowser = false;
    s.silenceSound = true;
    s.silencePopups = true;
    s.silenceTitles = false;
    s.fullscreen = false;
    s.smtpServer = kHostile + "smtp";
    s.mail = kHostile + "mail";
    int width = 11;
    for (const char* name : {"title", "received", "published", "subject", "author"})
        s.headers[name] = {width++, false};
    // A zero width is written and read like any other, not taken as a missing value.
    s.headers["flagged"] = {0, false};
    s.itemsFont = {kHostile + "f1", 9};
    s.descFont = {kHostile + "f2", 8};
    s.treeFont = {kHostile + "f3", 7};
    s.twoPaneMode = 0;
    s.layoutVertical = false;
    s.columnTreePos = 111;
    s.columnItemsPos = 222;
    s.viewToolbar = false;
    s.viewStatusbar = true;
    s.sortColumns = false;
    s.lang = kHostile + "lang";
    s.memoriesVisible = false;
    s.memoriesPosition = 333;
    s.groupItems = CSettings::GroupItemsNone;
    s.unreadFirst = false;
    // 7200 + 300 + 7 = 7507 seconds, an odd value that a round trip through minutes or hours would
    // not keep.
    s.updatePeriod = 2 * 3600 + 5 * 60 + 7;
    s.archiveEnabled = true;
    s.archiveByRecords = false;
    s.archiveDepth = 12;
    s.lastVersionCheck = 1100000000;
    s.descShow = true;
    s.descLimitSymbols = false;
    s.descLimitRows = true;
    s.descSymbols = 77;
    s.descRows = 5;
    s.agent = kHostile + "agent";
    s.xslStyle = kHostile + "xsl";
    s.popupDelay = 9;
    s.highlightReceived = false;
    s.connections = 7;
    s.privateNetworksOnline = false;
    s.sortedOutput = true;
    s.unreadColor = kHostile + "unread";
    s.warnNewVersion = false;
    return s;
}

// Compares only the free-text keys, so a failure names the text that was lost; numbers and flags
// are covered by comparing the whole WriteXml output.
void ExpectStringsEqual(const CSettings& a, const CSettings& b) {
    EXPECT_EQ(a.placement, b.placement);
    EXPECT_EQ(a.bloggerPlacement, b.bloggerPlacement);
    EXPECT_EQ(a.proxy.Get().host, b.proxy.Get().host);
    EXPECT_EQ(a.proxy.Get().userName, b.proxy.Get().userName);
    EXPECT_EQ(a.proxy.Get().password, b.proxy.Get().password);
    EXPECT_EQ(a.background, b.background);
    EXPECT_EQ(a.hotColor, b.hotColor);
    EXPECT_EQ(a.blogger.service, b.blogger.service);
    EXPECT_EQ(a.blogger.host, b.blogger.host);
    EXPECT_EQ(a.blogger.page, b.blogger.page);
    EXPECT_EQ(a.blogger.user, b.blogger.user);
    EXPECT_EQ(a.blogger.password, b.blogger.password);
    EXPECT_EQ(a.smtpServer, b.smtpServer);
    EXPECT_EQ(a.mail, b.mail);
    EXPECT_EQ(a.itemsFont.name, b.itemsFont.name);
    EXPECT_EQ(a.descFont.name, b.descFont.name);
    EXPECT_EQ(a.treeFont.name, b.treeFont.name);
    EXPECT_EQ(a.lang, b.lang);
    EXPECT_EQ(a.agent, b.agent);
    EXPECT_EQ(a.xslStyle, b.xslStyle);
    EXPECT_EQ(a.unreadColor, b.unreadColor);
}

} // namespace

TEST(SettingsTest, EveryKeyRoundTripsThroughTheFileWithHostileTexts) {
    TempDir dir;
    HTTP::CProxySettings writtenProxy, readProxy;
    const CSettings written = Changed(writtenProxy);
    ASSERT_TRUE(written.Save(dir.Path()));
    const std::string file = ReadFile(dir.File("settings.xml"));
    // Free text is stored percent-encoded: nothing in it can close a value or an element.
    EXPECT_EQ(file.find("</password>%"), std::string::npos);
    // The raw text of kHostile, quote followed by c and a less-than sign, must not appear, so the
    // quote and the less-than sign were both escaped.
    EXPECT_EQ(file.find("\"c<d"), std::string::npos);
    EXPECT_NE(file.find("%3C/password%3E"), std::string::npos);
    // Non-ASCII bytes are encoded too, so the file stays ASCII.
    EXPECT_EQ(file.find('\xE9'), std::string::npos);
    // After a successful save the temporary file it wrote through is gone.
    EXPECT_FALSE(CSafeFileWriter::FileExists(dir.File("settingstemp.xml")));

    // A second proxy object, so proxy values read back can only come from the file.
    CSettings read(readProxy);
    EXPECT_EQ(read.Load(dir.Path()), CSettings::Loaded);
    ExpectStringsEqual(written, read);
    // Equal output for both objects means every key the writer knows, not just the strings, came
    // back unchanged.
    EXPECT_EQ(read.WriteXml(), written.WriteXml());
    EXPECT_EQ(read.encoding, 3);
    EXPECT_EQ(readProxy.Get().mode, 2);
    EXPECT_EQ(readProxy.Get().port, 8080);
    EXPECT_EQ(read.updatePeriod, 2 * 3600 + 5 * 60 + 7);
    EXPECT_EQ(read.lastVersionCheck, 1100000000);
    EXPECT_EQ(read.headers["received"].width, 12);
    EXPECT_FALSE(read.headers["received"].visible);
    EXPECT_EQ(read.groupItems, CSettings::GroupItemsNone);
    EXPECT_EQ(read.twoPaneMode, 0);
    EXPECT_FALSE(read.privateNetworksOnline);
    EXPECT_TRUE(read.sortedOutput);
    EXPECT_FALSE(read.warnNewVersion);
}

TEST(SettingsTest, DefaultFileMatchesTheFixture) {
    CSettings s;
    // Set to a fixed time so the output can match the fixture byte for byte.
    s.lastVersionCheck = 1089223445; // 07/07/2004 06:04:05 PM UTC
    EXPECT_EQ(s.WriteXml(), ReadFile(TestSupport::DataPath("settings/default.xml")));
    CSettings read;
    read.lastVersionCheck = 0;
    ASSERT_TRUE(read.ReadXml(s.WriteXml()));
    EXPECT_EQ(read.WriteXml(), s.WriteXml());
}

TEST(SettingsTest, FileOfTheEarlierWriterLoadsTheSame) {
    // Written by the writer before the key table (every key changed, hostile texts, the
    // version notice kept in "warninngs"): it loads into the same values, and saving them
    // again changes only where that notice is kept.
    HTTP::CProxySettings expectedProxy, readProxy;
    const CSettings expected = Changed(expectedProxy);
    const std::string older = ReadFile(TestSupport::DataPath("settings/older.xml"));
    CSettings read(readProxy);
    ASSERT_TRUE(read.ReadXml(older));
    ExpectStringsEqual(expected, read);
    EXPECT_FALSE(read.warnNewVersion);
    const std::string rewritten = read.WriteXml();
    // The older file needs no conversion beyond where the notice lives: written again it equals
    // the current writer's output for the same values.
    EXPECT_EQ(rewritten, expected.WriteXml());
    std::string restored = rewritten;
    // The only element whose place differs; swapping the old nested form back in must give the
    // older file exactly.
    const std::string ours = "\t<new_version_notice>false</new_version_notice>\n";
    ASSERT_NE(restored.find(ours), std::string::npos);
    restored.replace(restored.find(ours), ours.size(),
                     "\t<warninngs><newversion>false</newversion></warninngs>\n");
    EXPECT_EQ(restored, older);
}

TEST(SettingsTest, ElementWritersAndTheFlagReader) {
    EXPECT_EQ(WriteXmlInt("lastid", -1), "<lastid>-1</lastid>");
    EXPECT_EQ(WriteXmlString("agent", "a b"), "<agent>a b</agent>");
    EXPECT_EQ(WriteXmlBool("fullscreen", true), "<fullscreen>true</fullscreen>");
    EXPECT_EQ(WriteXmlBool("fullscreen", false), "<fullscreen>false</fullscreen>");
    struct {
        const char* text;
        bool value;
    } const flags[] = {{"true", true}, {"TRUE", false}, {"1", false},    {" true", false},
                       {"yes", false}, {"", false},     {"false", false}};
    for (const auto& f : flags)
        EXPECT_EQ(IsTrueValue(f.text), f.value) << f.text;
}

TEST(SettingsTest, ReaderFillsMissingAttributesAndBoundsValues) {
    HTTP::CProxySettings proxy;
    HTTP::CProxySettings::Values old;
    old.port = 3128;
    proxy.Set(old);
    CSettings s(proxy);
    ASSERT_TRUE(s.ReadXml("<settings>\n"
                          "<connections>25</connections>\n"
                          "<groupitems show='several' />\n"
                          "<proxy type='7'/>\n"
                          "<descriptions/>\n"
                          "<mark_read/>\n"
                          "<archive/>\n"
                          "<layout/>\n"
                          "<blogger tool='build in'><user>me</user></blogger>\n"
                          "<encoding>Baltic</encoding>\n"
                          "<viewtype>3</viewtype>\n"
                          "<warninngs><newversion>false</newversion></warninngs>\n"
                          "</settings>\n"));
    EXPECT_EQ(s.connections, 10);
    // The unknown show value several falls back to grouping unread items.
    EXPECT_EQ(s.groupItems, CSettings::GroupItemsUnread);
    // Type 7 is outside the known proxy modes and is read as mode 2.
    EXPECT_EQ(proxy.Get().mode, 2);
    EXPECT_EQ(proxy.Get().port, 0);
    EXPECT_TRUE(s.descShow);
    EXPECT_TRUE(s.descLimitRows);
    EXPECT_EQ(s.descRows, 2);
    EXPECT_EQ(s.descSymbols, 250);
    EXPECT_TRUE(s.markReadEnabled);
    EXPECT_EQ(s.markReadSeconds, 2);
    EXPECT_FALSE(s.archiveByRecords);
    EXPECT_EQ(s.archiveDepth, 30);
    EXPECT_FALSE(s.layoutVertical);
    // The tool name build in is read as built in.
    EXPECT_EQ(s.blogger.tool, "built in");
    EXPECT_EQ(s.blogger.user, "me");
    // An encoding given by name, Baltic here, is turned into its number 8.
    EXPECT_EQ(s.encoding, 8);
    EXPECT_EQ(s.viewType, 3);
    EXPECT_FALSE(s.warnNewVersion);
    // After a save "viewtype" and "warninngs" are gone; a version notice turned off stays
    // off under a key of our own.
    std::string text = s.WriteXml();
    EXPECT_EQ(text.find("viewtype"), std::string::npos);
    EXPECT_EQ(text.find("warninngs"), std::string::npos);
    EXPECT_NE(text.find("<new_version_notice>false</new_version_notice>"), std::string::npos);
    CSettings again;
    ASSERT_TRUE(again.ReadXml(text));
    EXPECT_FALSE(again.warnNewVersion);
    // Even with the notice turned back on, nothing is written under the old warninngs key.
    again.warnNewVersion = true;
    EXPECT_EQ(again.WriteXml().find("warninngs"), std::string::npos);
    // The blogger element is written with a utf8 attribute, which the input did not have.
    EXPECT_NE(text.find("<blogger tool='built in' utf8='false'>"), std::string::npos);

    CSettings none;
    ASSERT_TRUE(none.ReadXml("<settings><connections>0</connections></settings>"));
    EXPECT_EQ(none.connections, 1);
    // Without the element, the constructor's values stay.
    EXPECT_FALSE(none.descLimitRows);
    EXPECT_EQ(none.descSymbols, 150);
}

TEST(SettingsTest, DamagedFilesKeepTheDefaultsAndAreKeptAside) {
    HTTP::CProxySettings proxy;
    // Cases are cut from a full current file, so truncation falls inside real content.
    const std::string whole = Changed(proxy).WriteXml();
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"truncated", whole.substr(0, whole.size() / 2)},
        {"cut before the root closes", whole.substr(0, whole.rfind("</settings>"))},
        {"not xml", "\x01\x02garbage<<<"},
        {"another root", "<other><lastid>5</lastid></other>"},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        ASSERT_TRUE(WriteFile(dir.File("settings.xml"), c.text));
        CSettings s;
        // Every case, including an empty file and a different root element, counts as damaged, not
        // missing.
        EXPECT_EQ(s.Load(dir.Path()), CSettings::Damaged);
        CSettings defaults;
        // lastVersionCheck is copied across so the comparison does not depend on its value.
        defaults.lastVersionCheck = s.lastVersionCheck;
        EXPECT_EQ(s.WriteXml(), defaults.WriteXml());
        EXPECT_EQ(s.lastId, -1);
        EXPECT_EQ(s.placement, "");
        // The damaged file is kept byte for byte under another name and settings.xml is removed,
        // so the next start does not read it again.
        EXPECT_EQ(ReadFile(dir.File("settings.damaged")), c.text);
        EXPECT_FALSE(CSafeFileWriter::FileExists(dir.File("settings.xml")));
        // The next save writes a good file and leaves the damaged one alone.
        ASSERT_TRUE(s.Save(dir.Path()));
        EXPECT_EQ(ReadFile(dir.File("settings.damaged")), c.text);
    }
}

TEST(SettingsTest, DamagedFileFallsBackToAWholeBackupAndKeepsIt) {
    TempDir dir;
    HTTP::CProxySettings proxy;
    CSettings good = Changed(proxy);
    good.lastId = 42;
    ASSERT_TRUE(good.Save(dir.Path()));
    ASSERT_TRUE(good.Save(dir.Path()));
    const std::string whole = ReadFile(dir.File("settings.xml"));
    // Left empty by a crash soon after the save, or cut short.
    for (const std::string& broken : {std::string(), whole.substr(0, whole.size() / 2)}) {
        SCOPED_TRACE(broken.size());
        ASSERT_TRUE(WriteFile(dir.File("settings.xml"), broken));
        ASSERT_TRUE(WriteFile(dir.File("settings.bak"), whole));
        HTTP::CProxySettings otherProxy;
        CSettings read(otherProxy);
        // With a backup present, a broken main file loads the backup's values and reports
        // LoadedBackup rather than Damaged.
        EXPECT_EQ(read.Load(dir.Path()), CSettings::LoadedBackup);
        EXPECT_EQ(read.lastId, 42);
        EXPECT_EQ(read.WriteXml(), good.WriteXml());
        EXPECT_EQ(ReadFile(dir.File("settings.damaged")), broken);
        // Two saves later the settings are still the user's.
        ASSERT_TRUE(read.Save(dir.Path()));
        ASSERT_TRUE(read.Save(dir.Path()));
        // After two saves both the main file and the backup hold the recovered settings, so the
        // broken text never reaches the backup.
        EXPECT_EQ(ReadFile(dir.File("settings.xml")), whole);
        EXPECT_EQ(ReadFile(dir.File("settings.bak")), whole);
    }
}

TEST(SettingsTest, FailedSaveLeavesThePreviousFile) {
    TempDir dir;
    CSettings old;
    old.lastId = 7;
    ASSERT_TRUE(old.Save(dir.Path()));
    const std::string before = ReadFile(dir.File("settings.xml"));

    for (bool failClose : {false, true}) {
        SCOPED_TRACE(failClose ? "close fails" : "disk full half-way");
        CSafeFileWriter::SimulateFaults(failClose ? -1 : 300, failClose);
        HTTP::CProxySettings proxy;
        EXPECT_FALSE(Changed(proxy).Save(dir.Path()));
        CSafeFileWriter::SimulateFaults(-1);
        // The failed save leaves the earlier file untouched and no temporary file behind.
        EXPECT_EQ(ReadFile(dir.File("settings.xml")), before);
        EXPECT_FALSE(CSafeFileWriter::FileExists(dir.File("settingstemp.xml")));
    }
    CSettings read;
    EXPECT_EQ(read.Load(dir.Path()), CSettings::Loaded);
    EXPECT_EQ(read.lastId, 7);
}

TEST(SettingsTest, BackupIsReadWhenTheFileIsMissing) {
    TempDir dir;
    CSettings first;
    first.lastId = 1;
    ASSERT_TRUE(first.Save(dir.Path()));
    CSettings second;
    second.lastId = 2;
    // The second save puts the first save's file in settings.bak, so a load from the backup gives
    // lastId 1, not 2.
    ASSERT_TRUE(second.Save(dir.Path()));
    // A crash between the two renames of a save leaves only the backup.
    ASSERT_TRUE(CSafeFileWriter::RemoveFile(dir.File("settings.xml")));
    CSettings read;
    EXPECT_EQ(read.Load(dir.Path()), CSettings::LoadedBackup);
    EXPECT_EQ(read.lastId, 1);
    // Loading from the backup leaves it in place.
    EXPECT_TRUE(CSafeFileWriter::FileExists(dir.File("settings.bak")));

    TempDir empty;
    CSettings none;
    // A folder with neither file reports Missing, not Damaged.
    EXPECT_EQ(none.Load(empty.Path()), CSettings::Missing);
}

TEST(SettingsTest, LoadHandsTheNewColumnDefaultsToTheColumns) {
    TempDir dir;
    HTTP::CProxySettings proxy;
    CSettings s(proxy);
    s.updatePeriod = 600;
    s.archiveEnabled = true;
    s.archiveByRecords = false;
    s.archiveDepth = 9;
    ASSERT_TRUE(s.Save(dir.Path()));
    CSettings read(proxy);
    // Load hands the period and archive keys to the columns' defaults; archiveByRecords false
    // arrives as archiveType 0.
    read.Load(dir.Path());
    CFeedColumn::Defaults defaults = CFeedColumn::GetDefaults();
    EXPECT_EQ(defaults.period, 600);
    EXPECT_TRUE(defaults.archiveEnabled);
    EXPECT_EQ(defaults.archiveType, 0);
    EXPECT_EQ(defaults.archiveDepth, 9);
    // Puts a default-constructed object's values in the column defaults in place of the ones
    // loaded here.
    CSettings().ApplyColumnDefaults();
}

TEST(SettingsTest, LoadHandsTheAgentToTheHttpClient) {
    TempDir dir;
    HTTP::CProxySettings proxy;
    CSettings s(proxy);
    // Holds a percent sign and quotes, so the value handed over is the decoded text.
    s.agent = "Reader/3 (50% \"quoted\")";
    ASSERT_TRUE(s.Save(dir.Path()));
    HTTP::SetUserAgent("stale");
    CSettings read(proxy);
    EXPECT_EQ(read.Load(dir.Path()), CSettings::Loaded);
    EXPECT_EQ(HTTP::GetUserAgent(), s.agent);
    // Without a file the default agent is the one sent.
    TempDir empty;
    CSettings none(proxy);
    EXPECT_EQ(none.Load(empty.Path()), CSettings::Missing);
    // With no file, Load still sets the default agent.
    EXPECT_EQ(HTTP::GetUserAgent(), "Glimmerpost");
}
