// The newspaper page and a filter column read a web column's records while its update worker
// parses the page again (which swaps and frees them): the page builder over the web column,
// the filter's collection (Refilter, a filter sheet's OK) and the page over the filter. Run
// under ThreadSanitizer by scripts/tsan.sh; under the other sanitizers it checks the results.
#include "columns/AggregateColumn.h"
#include "columns/OutputTemplate.h"
#include "columns/SearchTemplate.h"
#include "columns/TextPredicate.h"
#include "columns/WebColumn.h"
#include "mainwindow/NewspaperPage.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace {

constexpr int kRounds = 300;

class NewspaperStressTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string path = m_dir.File("page.html");
        ASSERT_TRUE(TestSupport::WriteFile(path, "<li>x1</li><li>x2</li><li>x3</li>"));
        m_web.SetTitle("Web");
        m_web.SetLocalFile(true);
        m_web.SetUrl(path);
        auto search = std::make_unique<CSearchTemplate>();
        search->SetName("t");
        search->SetPattern("<li>{v}</li>", 135);
        m_web.AddSearchTemplate(std::move(search));
        auto output = std::make_unique<COutputTemplate>();
        output->SetPattern("<p>{t.v}</p>");
        m_web.AddOutputTemplate(std::move(output));
        m_web.ParsePage();
    }

    // Parses the page kRounds times on a worker, as the column's update does, while `read`
    // runs on this thread; `read` returns whether it saw records.
    int WhileParsing(const std::function<bool()>& read) {
        std::atomic<bool> done{false};
        std::thread worker([&] {
            for (int i = 0; i < kRounds; ++i)
                m_web.ParsePage();
            done = true;
        });
        int seen = 0;
        while (!done)
            seen += read() ? 1 : 0;
        worker.join();
        return seen;
    }

    TestSupport::TempDir m_dir;
    CWebColumn m_web;
};

} // namespace

TEST_F(NewspaperStressTest, PageOfARunningWebColumn) {
    const CNewspaperOptions options;
    const CNewspaperTexts texts;
    const int seen = WhileParsing([&] {
        return BuildNewspaperPage({&m_web}, options, texts).find("x2") != std::string::npos;
    });
    EXPECT_GT(seen, 0);
}

TEST_F(NewspaperStressTest, FilterCollectsAndShowsTheRecordsOfARunningWebColumn) {
    CAggregateColumn filter;
    filter.SetTitle("Filter");
    CTextPredicate predicate;
    predicate.SetPattern("x");
    filter.SetPredicate(predicate);
    const CNewspaperOptions options;
    const CNewspaperTexts texts;
    const int seen = WhileParsing([&] {
        filter.SetSources({&m_web});
        return BuildNewspaperPage({&filter}, options, texts).find("x3") != std::string::npos;
    });
    EXPECT_GT(seen, 0);
    EXPECT_EQ(filter.CountItems(), 3);
}
