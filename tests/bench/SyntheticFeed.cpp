/*
 * Builds reproducible synthetic RSS 2.0 and Atom 1.0 feeds of a requested size, and counts the
 * items in such a feed. A small linear congruential generator with a fixed seed for each format
 * picks the words, paragraph counts, numbers and dates, so the same target size always yields the
 * same bytes. MakeRssFeed and MakeAtomFeed each write a header, then append whole items or entries
 * until the output reaches the target, then close the document. CountItems finds the expected item
 * count by a text search for opening tags, with no XML parsing, which works only because the
 * generator never puts a literal item or entry tag inside text.
 */
#include "tests/bench/SyntheticFeed.h"

#include <cstdint>
#include <cstdio>

namespace Bench {

namespace {

// Each step is a 32-bit linear congruential update, and unsigned arithmetic wraps it modulo 2^32.
class Random {
public:
    explicit Random(uint32_t seed) : m_state(seed) {}
    uint32_t Next(uint32_t bound) {
        m_state = m_state * 1664525u + 1013904223u;
        // The weakly mixed low 8 bits are shifted out before the modulo, giving a value in [0,
        // bound); bound must not be 0.
        return (m_state >> 8) % bound;
    }

private:
    uint32_t m_state;
};

// Both ASCII and multi-byte UTF-8 words, so parsers also decode non-ASCII text. One literal is
// split in two because a hex escape would otherwise swallow the following 'e' as a further hex
// digit.
const char* const kWords[] = {
    "the",
    "feed",
    "reader",
    "column",
    "update",
    "server",
    "news",
    "today",
    "release",
    "version",
    "markets",
    "weather",
    "science",
    "report",
    "caf\xC3\xA9",
    "na\xC3\xAFve",
    "\xD0\xBD\xD0\xBE\xD0\xB2\xD0\xBE\xD1\x81\xD1\x82\xD0\xB8",
    "stra\xC3\x9F"
    "e",
    "\xE6\x97\xA5\xE6\x9C\xAC",
    "archive",
    "window",
    "thread",
    "library",
    "parser",
    "network",
    "city",
    "council",
    "election",
    "match",
};
// Derived from the array, so adding a word needs no other change.
const size_t kWordCount = sizeof(kWords) / sizeof(kWords[0]);

// Words are separated by single spaces with none before the first; a count of 0 appends nothing.
void AppendWords(std::string& out, Random& random, int count) {
    for (int i = 0; i < count; ++i) {
        if (i) {
            out += ' ';
        }
        out += kWords[random.Next(kWordCount)];
    }
}

// HTML as a feed carries it inside an ordinary element: every markup character escaped, and
// the HTML's own entities escaped once more.
void AppendEscapedHtml(std::string& out, Random& random) {
    // From 2 to 5 paragraphs; the words per paragraph range from 20 to 59.
    const int paragraphs = 2 + static_cast<int>(random.Next(4));
    for (int p = 0; p < paragraphs; ++p) {
        out += "&lt;p&gt;";
        AppendWords(out, random, 20 + static_cast<int>(random.Next(40)));
        // After XML decoding this is the HTML entity text "&mdash;", which the HTML stage must
        // decode a second time.
        out += " &amp;mdash; &lt;a href=&quot;http://example.com/story/";
        out += std::to_string(random.Next(100000));
        // "&amp;amp;" decodes to "&amp;" at the XML level and to "&" at the HTML level.
        out += "?ref=rss&amp;amp;utm_source=feed&quot;&gt;";
        AppendWords(out, random, 3);
        out += "&lt;/a&gt; &amp;#8217;";
        AppendWords(out, random, 10);
        // These character references are decoded once, by the XML parser itself, unlike the doubly
        // escaped text around them.
        out += " &#169; &#x2014; &lt;/p&gt;\n";
    }
    out += "&lt;img src=&quot;http://img.example.com/";
    out += std::to_string(random.Next(100000));
    out += ".jpg&quot; width=&quot;300&quot; /&gt;";
}

void AppendCDataHtml(std::string& out, Random& random) {
    // Inside CDATA, markup and a raw '&' need no escaping. The body must never contain "]]>", and
    // neither the words nor the fixed text do.
    out += "<![CDATA[";
    const int paragraphs = 2 + static_cast<int>(random.Next(5));
    for (int p = 0; p < paragraphs; ++p) {
        out += "<p class=\"body\">";
        AppendWords(out, random, 30 + static_cast<int>(random.Next(40)));
        out += " &nbsp;&mdash; <b>";
        AppendWords(out, random, 2);
        // The bare "&b=2" is well-formed only because it lies inside the CDATA section.
        out += "</b> <a href=\"http://example.com/?a=1&b=2\">more</a></p>\n";
    }
    out += "]]>";
}

// The index makes the link, guid and comments address unique for each item.
void AppendItem(std::string& out, Random& random, size_t index) {
    const std::string id = std::to_string(index);
    out += "    <item>\n      <title>";
    AppendWords(out, random, 4 + static_cast<int>(random.Next(8)));
    out += " &amp; &quot;";
    AppendWords(out, random, 2);
    out += "&quot;</title>\n      <link>http://example.com/2026/12/story-" + id +
           ".html?from=rss&amp;id=" + id + "</link>\n";
    out += "      <guid isPermaLink=\"false\">tag:example.com,2026:story-" + id + "</guid>\n";
    char date[64];
    // Days 1 to 28 are valid in any month, and the 64-byte buffer holds the fixed-width result.
    std::snprintf(date, sizeof(date), "Sat, %02u Dec 2026 %02u:%02u:%02u +0000",
                  1 + random.Next(28), random.Next(24), random.Next(60), random.Next(60));
    out += "      <pubDate>";
    out += date;
    out += "</pubDate>\n      <dc:creator>";
    AppendWords(out, random, 2);
    out += "</dc:creator>\n      <category domain=\"http://example.com/tags\">";
    out += kWords[random.Next(kWordCount)];
    out += "</category>\n      <description>";
    AppendEscapedHtml(out, random);
    out += "</description>\n";
    // Even indexes get content:encoded and every fifth index (0 included) gets an enclosure, so
    // item shapes vary across the feed.
    if (index % 2 == 0) {
        out += "      <content:encoded>";
        AppendCDataHtml(out, random);
        out += "</content:encoded>\n";
    }
    if (index % 5 == 0) {
        out += "      <enclosure url=\"http://media.example.com/" + id + ".mp3\" length=\"" +
               std::to_string(random.Next(50000000)) + "\" type=\"audio/mpeg\"/>\n";
    }
    out += "      <comments>http://example.com/2026/12/story-" + id + "#comments</comments>\n";
    out += "    </item>\n";
}

} // namespace

std::string MakeRssFeed(size_t targetBytes) {
    Random random(20261212u);
    std::string out;
    // The extra room covers the final item, which may overshoot the target, and the closing tags.
    out.reserve(targetBytes + 16384);
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<?xml-stylesheet type=\"text/xsl\" href=\"rss.xsl\"?>\n"
           "<rss version=\"2.0\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
           "xmlns:content=\"http://purl.org/rss/1.0/modules/content/\">\n"
           "  <channel>\n"
           "    <title>Synthetic News &amp; Views</title>\n"
           "    <link>http://example.com/</link>\n"
           "    <description>Everything, all the time</description>\n"
           "    <language>en-us</language>\n"
           "    <!-- generated for the benchmark -->\n";
    // The size is checked before each item, so a target smaller than the header produces a feed
    // with no items at all.
    for (size_t index = 0; out.size() < targetBytes; ++index) {
        AppendItem(out, random, index);
    }
    out += "  </channel>\n</rss>\n";
    return out;
}

namespace {

// An Atom 1.0 entry as blogs write them: a typed title, links, an HTML summary escaped, the
// content as XHTML markup or escaped HTML, categories and an author.
void AppendEntry(std::string& out, Random& random, size_t index) {
    const std::string id = std::to_string(index);
    out += "  <entry>\n    <title type=\"html\">";
    AppendWords(out, random, 4 + static_cast<int>(random.Next(8)));
    // As in RSS, "&amp;amp;" becomes "&" only after both the XML and the HTML decoding.
    out += " &amp;amp; &lt;b&gt;";
    AppendWords(out, random, 2);
    out += "&lt;/b&gt;</title>\n";
    out +=
        "    <link rel=\"alternate\" type=\"text/html\" href=\"http://example.com/2026/12/entry-" +
        id + ".html?from=atom&amp;id=" + id + "\"/>\n";
    out += "    <link rel=\"replies\" type=\"text/html\" href=\"http://example.com/2026/12/entry-" +
           id + ".html#comments\"/>\n";
    out += "    <id>tag:example.com,2026:entry-" + id + "</id>\n";
    char date[64];
    // The same timestamp is written to both published and updated.
    std::snprintf(date, sizeof(date), "2026-12-%02uT%02u:%02u:%02uZ", 1 + random.Next(28),
                  random.Next(24), random.Next(60), random.Next(60));
    out += "    <published>";
    out += date;
    out += "</published>\n    <updated>";
    out += date;
    out += "</updated>\n    <author><name>";
    AppendWords(out, random, 2);
    out += "</name><uri>http://example.com/authors/" + std::to_string(random.Next(50)) +
           "</uri></author>\n";
    out += "    <category term=\"";
    out += kWords[random.Next(kWordCount)];
    out += "\" scheme=\"http://example.com/tags\"/>\n";
    out += "    <summary type=\"html\">";
    AppendEscapedHtml(out, random);
    out += "</summary>\n";
    if (index % 2 == 0) {
        // XHTML content arrives as real child elements in the XHTML namespace rather than as text,
        // so here "&amp;" is ordinary XML escaping.
        out += "    <content type=\"xhtml\"><div xmlns=\"http://www.w3.org/1999/xhtml\">";
        const int paragraphs = 2 + static_cast<int>(random.Next(5));
        for (int p = 0; p < paragraphs; ++p) {
            out += "<p>";
            AppendWords(out, random, 30 + static_cast<int>(random.Next(40)));
            out += " &amp; <a href=\"http://example.com/?a=1&amp;b=2\">more</a> <em>";
            AppendWords(out, random, 2);
            out += "</em></p>";
        }
        out += "</div></content>\n";
    } else {
        out += "    <content type=\"html\">";
        AppendEscapedHtml(out, random);
        out += "</content>\n";
    }
    out += "  </entry>\n";
}

} // namespace

std::string MakeAtomFeed(size_t targetBytes) {
    // A different seed from the RSS feed, so the two feeds draw different word sequences.
    Random random(20261213u);
    std::string out;
    out.reserve(targetBytes + 16384);
    out += "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<feed xmlns=\"http://www.w3.org/2005/Atom\" xml:lang=\"en\">\n"
           "  <title type=\"text\">Synthetic Notes &amp; Essays</title>\n"
           "  <subtitle>Everything, in Atom</subtitle>\n"
           "  <link rel=\"alternate\" type=\"text/html\" href=\"http://example.com/\"/>\n"
           "  <link rel=\"self\" type=\"application/atom+xml\" href=\"http://example.com/atom\"/>\n"
           "  <id>tag:example.com,2026:feed</id>\n"
           "  <updated>2026-12-12T10:00:00Z</updated>\n"
           "  <!-- generated for the benchmark -->\n";
    for (size_t index = 0; out.size() < targetBytes; ++index) {
        AppendEntry(out, random, index);
    }
    out += "</feed>\n";
    return out;
}

size_t CountItems(const std::string& feed) {
    // The space in "<feed " matches the Atom root, which carries attributes. An RSS feed never
    // contains that text because its HTML is escaped or held in CDATA.
    const bool atom = feed.find("<feed ") != std::string::npos;
    const std::string open = atom ? "<entry>" : "<item>";
    size_t count = 0;
    // Each search resumes after the tag just found; an empty feed counts 0.
    for (size_t at = feed.find(open); at != std::string::npos;
         at = feed.find(open, at + open.size())) {
        ++count;
    }
    return count;
}

} // namespace Bench
