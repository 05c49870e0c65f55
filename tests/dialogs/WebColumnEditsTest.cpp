// The web column sheet's copy: edits of the copy leave the column alone until OK; OK stops a
// running update, writes the settings and templates, and keeps what belongs to the column's
// updates (times, result, validators for an unchanged address). The pages' value tables.
#include "columns/WebColumn.h"
#include "dialogs/WebColumnEdits.h"
#include "dialogs/WebPageMappings.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<CWebColumn> MakeColumn() {
    auto column = std::make_unique<CWebColumn>();
    column->SetId(4);
    column->SetTitle("Shop");
    column->SetUrl("http://shop.example.com/");
    column->SetPeriod(3600);
    auto search = std::make_unique<CSearchTemplate>();
    search->SetName("items");
    search->SetPattern("<li>{name}</li>", 135);
    column->AddSearchTemplate(std::move(search));
    auto output = std::make_unique<COutputTemplate>();
    output->SetPattern("<p>{items.name}</p>");
    column->AddOutputTemplate(std::move(output));
    column->SetLastUpdateTime(1000);
    column->SetLastChangeTime(900);
    column->SetValidators("\"e1\"", "Mon, 01 Jan 2024 00:00:00 GMT");
    return column;
}

TEST(WebPageMappings, DownloadProgressCaptionAndBar) {
    const char percent[] = "Downloading web page... %d %% of %d complete";
    const char bytes[] = "Downloading web page... %d bytes of ? downloaded";
    const struct {
        long long received;
        long long total;
        int bar;
        const char* caption;
    } cases[] = {
        {0, 1000, 0, "Downloading web page... 0 % of 1000 complete"},
        {250, 1000, 25, "Downloading web page... 25 % of 1000 complete"},
        {1000, 1000, 100, "Downloading web page... 100 % of 1000 complete"},
        // More than announced (a range reply, a wrong length) stays at 100.
        {5000, 1000, 100, "Downloading web page... 100 % of 1000 complete"},
        {4096, 0, 0, "Downloading web page... 4096 bytes of ? downloaded"},
        {-1, -1, 0, "Downloading web page... 0 bytes of ? downloaded"},
        // Large pages do not overflow the percentage.
        {3000000000LL, 4000000000LL, 75, "Downloading web page... 75 % of 4000000000 complete"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DownloadPercent(c.received, c.total), c.bar) << c.received << "/" << c.total;
        EXPECT_EQ(FormatDownloadProgress(percent, bytes, c.received, c.total), c.caption);
    }
    // A translated text with other conversions keeps them as written: nothing reads
    // arguments that are not there.
    EXPECT_EQ(FormatDownloadProgress("%s %d %d %d %", "", 1, 2), "%s 50 2 %d %");
}

TEST(WebPageMappings, BrowserViewPlaceAndAddress) {
    const struct {
        int width;
        int height;
        int buttonsTop;
        CViewBounds bounds;
    } cases[] = {
        {450, 375, 340, {10, 10, 440, 330}},
        {450, 375, 0, {10, 10, 440, 365}},   // no buttons found: the whole height
        {450, 375, 500, {10, 10, 440, 365}}, // buttons below the page
        {15, 15, 12, {10, 10, 10, 10}},      // too small: an empty place, never negative
    };
    for (const auto& c : cases) {
        const CViewBounds b = BrowserViewBounds(c.width, c.height, c.buttonsTop);
        EXPECT_EQ(b.left, c.bounds.left);
        EXPECT_EQ(b.top, c.bounds.top);
        EXPECT_EQ(b.right, c.bounds.right) << c.width;
        EXPECT_EQ(b.bottom, c.bounds.bottom) << c.height << " " << c.buttonsTop;
    }
    EXPECT_EQ(BrowserViewAddress("C:\\data\\Cache\\column_7.html", true),
              "C:\\data\\Cache\\column_7.html");
    EXPECT_EQ(BrowserViewAddress("C:\\data\\Cache\\column_7.html", false), "about:blank");
    EXPECT_EQ(BrowserViewAddress("", true), "about:blank");
}

} // namespace

TEST(WebColumnEdits, TheCopyChangesNothingUntilOk) {
    auto column = MakeColumn();
    auto copy = column->Clone();
    copy->SetTitle("Shop 2");
    copy->RemoveSearchTemplate(0);
    auto added = std::make_unique<CSearchTemplate>();
    added->SetName("prices");
    added->SetPattern("<b>{price}</b>", 135);
    copy->AddSearchTemplate(std::move(added));
    copy->RemoveOutputTemplate(0);
    copy->SetPeriod(0);
    // Until OK the column is as it was.
    EXPECT_EQ(column->GetOwnTitle(), "Shop");
    ASSERT_EQ(column->GetSearchTemplates().size(), 1u);
    EXPECT_EQ(column->GetSearchTemplates()[0]->GetName(), "items");
    EXPECT_EQ(column->GetOutputTemplates().size(), 1u);

    column->SetUpdateState(CColumn::RUNNING);
    ApplyWebColumnEdits(*column, *copy);
    EXPECT_EQ(column->GetUpdateState(), CColumn::IDLE);
    EXPECT_EQ(column->GetOwnTitle(), "Shop 2");
    ASSERT_EQ(column->GetSearchTemplates().size(), 1u);
    EXPECT_EQ(column->GetSearchTemplates()[0]->GetName(), "prices");
    EXPECT_EQ(column->GetSearchTemplates()[0]->GetPattern(), "<b>{price}</b>");
    EXPECT_TRUE(column->GetOutputTemplates().empty());
    EXPECT_EQ(column->GetPeriod(), 0);
    // The update's own values stay the column's.
    EXPECT_EQ(column->GetLastChangeTime(), 900);
    EXPECT_EQ(column->GetETag(), "\"e1\"");
    // The edited copy is independent of the column afterwards.
    copy->RemoveSearchTemplate(0);
    EXPECT_EQ(column->GetSearchTemplates().size(), 1u);

    // A new address drops the validators of the old one.
    auto moved = column->Clone();
    moved->SetUrl("http://other.example.com/");
    ApplyWebColumnEdits(*column, *moved);
    EXPECT_EQ(column->GetUrl(), "http://other.example.com/");
    EXPECT_EQ(column->GetETag(), "");
    EXPECT_EQ(column->GetLastModified(), "");
}

TEST(WebPageMappings, LimitsBytesAndEncodings) {
    const std::pair<int, const char*> listLimits[] = {
        {0, "Unlimited"}, {-3, "Unlimited"}, {1, "1"}, {25, "25"}};
    for (const auto& c : listLimits)
        EXPECT_EQ(FormatListLimit(c.first), c.second);
    const std::pair<const char*, int> stored[] = {{"unlimited", 0}, {"Unlimited", 0}, {"", 0},
                                                  {"12", 12},       {" 7 items", 7},  {"-5", 0}};
    for (const auto& c : stored)
        EXPECT_EQ(StoreTemplateLimit(c.first), c.second) << c.first;
    const std::pair<const char*, int> bytes[] = {
        {"-100", 0}, {"0", 0}, {"4096", 4096}, {"abc", 0}, {"99999999999", 2147483647}};
    for (const auto& c : bytes)
        EXPECT_EQ(StoreByteCount(c.first), c.second) << c.first;
    for (int code = 0; code < kWebEncodingCount; ++code) {
        EXPECT_EQ(WebEncodingPosition(code), code);
        EXPECT_EQ(WebEncodingCode(code, 7), code);
    }
    // A character set the list does not hold is shown as no entry and kept.
    EXPECT_EQ(WebEncodingPosition(5), -1);
    EXPECT_EQ(WebEncodingPosition(-1), -1);
    EXPECT_EQ(WebEncodingCode(-1, 5), 5);
    EXPECT_EQ(WebEncodingCode(4, 5), 5);
}

// The sheet's copy is taken when it opens, records included; an update that ends while it
// is open changes the column's records, marks and validators. OK keeps all of those and
// writes only what the pages edit: a template kept in the copy keeps the column's records
// (an edited one takes the new settings), a template added comes with what the copy found,
// one removed goes.
TEST(WebColumnEdits, OkKeepsTheRecordsOfAnUpdateThatEndedWhileTheSheetWasOpen) {
    auto column = MakeColumn();
    auto second = std::make_unique<CSearchTemplate>();
    second->SetName("gone");
    second->SetPattern("<i>{x}</i>", 135);
    column->AddSearchTemplate(std::move(second));
    const std::string before = "<li>old</li>";
    column->GetSearchTemplates()[0]->Match(before.data(), before.size(), CArchiveRule(), "", 100);
    ASSERT_EQ(column->GetSearchTemplates()[0]->GetResults().size(), 1u);

    auto copy = column->Clone(); // the sheet opens
    copy->SetTitle("Shop 2");
    copy->SetPeriod(60);
    copy->GetSearchTemplates()[0]->SetName("things");
    copy->RemoveSearchTemplate(1);
    auto added = std::make_unique<CSearchTemplate>();
    added->SetName("prices");
    added->SetPattern("<b>{price}</b>", 135);
    const std::string trial = "<b>1</b><b>2</b>";
    added->Match(trial.data(), trial.size(), CArchiveRule(), "", 100);
    copy->AddSearchTemplate(std::move(added));

    // Meanwhile an update ends: new records, a record read, new validators.
    const std::string page = "<li>new</li><li>old</li>";
    column->GetSearchTemplates()[0]->Match(page.data(), page.size(), CArchiveRule(), "", 200);
    column->SetValidators("\"e2\"", "Tue, 02 Jan 2024 00:00:00 GMT");
    const std::vector<CWebResultRef> fresh = column->GetSearchTemplates()[0]->GetResults();
    ASSERT_EQ(fresh.size(), 2u);
    fresh[0]->SetUnread(false);
    column->Recount();

    ApplyWebColumnEdits(*column, *copy);
    EXPECT_EQ(column->GetOwnTitle(), "Shop 2");
    EXPECT_EQ(column->GetPeriod(), 60);
    EXPECT_EQ(column->GetETag(), "\"e2\"");
    EXPECT_EQ(column->GetLastModified(), "Tue, 02 Jan 2024 00:00:00 GMT");
    const auto& searches = column->GetSearchTemplates();
    ASSERT_EQ(searches.size(), 2u);
    EXPECT_EQ(searches[0]->GetName(), "things");
    EXPECT_EQ(searches[0]->GetPattern(), "<li>{name}</li>");
    // The same records the views hold, with their marks.
    EXPECT_EQ(searches[0]->GetResults(), fresh);
    EXPECT_FALSE(searches[0]->GetResults()[0]->IsUnread());
    EXPECT_EQ(searches[1]->GetName(), "prices");
    EXPECT_EQ(searches[1]->GetResults().size(), 2u);
    EXPECT_EQ(column->GetItemCount(), 4);
    EXPECT_EQ(column->GetUnreadCount(), 3);
    // Applying the same copy again keeps the records (the lineage is the column's now).
    ApplyWebColumnEdits(*column, *copy);
    EXPECT_EQ(column->GetSearchTemplates()[0]->GetResults(), fresh);
}
