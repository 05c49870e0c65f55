// Proof in a real browser that no script of the hostile table runs once the HTML filter has
// written it: a page of every filtered vector is loaded in headless Chromium and its document
// read back. The same page built from the raw vectors shows that the page does notice script
// that runs. Skipped when Chromium is not installed (and under Wine).
#include "foundation/HtmlFilter.h"
#include "tests/support/HostileHtml.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>

namespace {

#ifndef _WIN32

std::string FindChromium() {
    if (const char* forced = std::getenv("GP_CHROMIUM"))
        return forced;
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    for (std::size_t start = 0; start <= dirs.size();) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos)
            end = dirs.size();
        for (const char* name : {"chromium", "chromium-browser"}) {
            const std::string candidate = dirs.substr(start, end - start) + "/" + name;
            struct stat st;
            if (stat(candidate.c_str(), &st) == 0 && (st.st_mode & S_IXUSR))
                return candidate;
        }
        start = end + 1;
    }
    return std::string();
}

// Script of the page itself (trusted): whatever the vectors manage to call marks the
// document, which the dumped DOM then shows.
const char* const kPrologue =
    "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><script>"
    "function gpRan(what){var e=document.documentElement;"
    "e.setAttribute('data-ran',(e.getAttribute('data-ran')||'')+what+';');}"
    "window.alert=function(){gpRan('alert');};window.confirm=window.alert;"
    "window.prompt=window.alert;</script></head><body>";

// Raw vectors that navigate the page or open frames (whose own dialogs a headless browser
// waits on for ever) stay out of the raw page; the filtered page has them all.
bool FitsRawPage(const std::string& markup) {
    for (const char* word : {"frame", "meta", "object", "embed", "base"}) {
        if (markup.find(word) != std::string::npos)
            return false;
    }
    return true;
}

std::string BuildPage(bool filtered) {
    std::string page = kPrologue;
    int n = 0;
    for (const auto& v : TestSupport::HostileVectors()) {
        const std::string markup = v.markup;
        ++n;
        if (!filtered && !FitsRawPage(markup))
            continue;
        page += "<div id=\"v" + std::to_string(n) + "\">";
        page += filtered ? HTML::FilterHtml(markup, "http://example.com/dir/page.html") : markup;
        // A raw vector may leave an element open; the filtered ones never do.
        page += "</div>\n";
    }
    return page + "<div id=\"gp-end\">end</div></body></html>";
}

// The document as Chromium leaves it after the page's timers and loads have run. Every
// address outside the page fails at once: the test needs no network.
std::string DumpDom(const std::string& chromium, const std::string& file) {
    const std::string command = "timeout 60 '" + chromium +
                                "' --headless --no-sandbox --disable-gpu --no-first-run "
                                "--host-resolver-rules='MAP * ~NOTFOUND' "
                                "--virtual-time-budget=3000 --dump-dom 'file://" +
                                file + "' 2>/dev/null";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t got;
        while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, got);
        pclose(pipe);
    }
    return out;
}

TEST(HtmlBrowser, NoFilteredVectorRunsScriptInChromium) {
    const std::string chromium = FindChromium();
    if (chromium.empty())
        GTEST_SKIP() << "chromium is not installed";
    TestSupport::TempDir dir;

    const std::string raw = dir.File("raw.html");
    ASSERT_TRUE(TestSupport::WriteFile(raw, BuildPage(false)));
    const std::string rawDom = DumpDom(chromium, raw);
    if (rawDom.find("<html") == std::string::npos)
        GTEST_SKIP() << "chromium did not render a page here";
    // The page notices script when it runs.
    EXPECT_NE(rawDom.find("data-ran="), std::string::npos) << rawDom.substr(0, 400);

    const std::string filtered = dir.File("filtered.html");
    ASSERT_TRUE(TestSupport::WriteFile(filtered, BuildPage(true)));
    const std::string dom = DumpDom(chromium, filtered);
    ASSERT_NE(dom.find("<html"), std::string::npos);
    EXPECT_EQ(dom.find("data-ran="), std::string::npos) << dom.substr(0, 400);
    // Nothing navigated the page away or cut it short.
    EXPECT_NE(dom.find("id=\"gp-end\""), std::string::npos);
    // And the browser's own reading of the filtered part holds nothing the checker fears.
    const std::size_t first = dom.find("<div id=\"v1\"");
    const std::size_t last = dom.find("<div id=\"gp-end\"");
    ASSERT_TRUE(first != std::string::npos && last != std::string::npos && first < last);
    EXPECT_EQ(TestSupport::FindScript(dom.substr(first, last - first)), "");
}

// A page of the covering styles (filtered or raw) whose own script, run after everything
// loaded, marks the document with every element of the vectors that left the flow, stacks
// over the page, spans most of the window, is hidden, or carries a background image.
std::string BuildCoveringPage(bool filtered) {
    std::string page = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>";
    for (const auto& v : TestSupport::CoveringVectors()) {
        page += "<div class=\"gp-vector\">";
        page += filtered ? HTML::FilterHtml(v.markup, "http://example.com/dir/page.html")
                         : std::string(v.markup);
        page += "</div>\n";
    }
    page += "<script>window.addEventListener('load',function(){var bad=[];"
            "var all=document.querySelectorAll('.gp-vector *');"
            "for(var i=0;i<all.length;i++){var e=all[i],s=getComputedStyle(e),"
            "r=e.getBoundingClientRect();"
            "if(s.position!=='static'||s.zIndex!=='auto'||s.backgroundImage!=='none'||"
            "s.display==='none'||s.visibility!=='visible'||s.opacity!=='1'||"
            "s.transform!=='none'||r.width>window.innerWidth*0.9&&r.height>300||"
            "r.height>window.innerHeight*0.5||r.top<0)"
            "bad.push(e.tagName+':'+(e.getAttribute('style')||''));}"
            "document.documentElement.setAttribute('data-covered',bad.join('|')||'none');});"
            "</script></body></html>";
    return page;
}

// The preview could be covered by a feed's link with position, stacking, a page-sized box and
// a remote background. Rendered by a real browser, nothing the filter writes leaves the flow,
// stacks, spans the window or loads a background.
TEST(HtmlBrowser, NoFilteredStyleCoversThePageInChromium) {
    const std::string chromium = FindChromium();
    if (chromium.empty())
        GTEST_SKIP() << "chromium is not installed";
    TestSupport::TempDir dir;
    auto covered = [&](bool filtered) {
        const std::string file = dir.File(filtered ? "filtered.html" : "raw.html");
        EXPECT_TRUE(TestSupport::WriteFile(file, BuildCoveringPage(filtered)));
        const std::string dom = DumpDom(chromium, file);
        const std::size_t at = dom.find("data-covered=\"");
        if (at == std::string::npos)
            return std::string("?");
        return dom.substr(at + 14, dom.find('"', at + 14) - at - 14);
    };
    const std::string raw = covered(false);
    if (raw == "?")
        GTEST_SKIP() << "chromium did not render a page here";
    // The page notices a covering element when there is one.
    EXPECT_NE(raw, "none");
    EXPECT_EQ(covered(true), "none");
}

#else

TEST(HtmlBrowser, NoFilteredVectorRunsScriptInChromium) {
    GTEST_SKIP() << "the browser check runs natively";
}

TEST(HtmlBrowser, NoFilteredStyleCoversThePageInChromium) {
    GTEST_SKIP() << "the browser check runs natively";
}

#endif

} // namespace
