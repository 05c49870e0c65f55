// The plug-in libraries' shared frame: the copy rule, the RSS item, the settings text.
#include "plugins/PluginFrame.h"
#include "plugins/Pop3Settings.h"

#include <gtest/gtest.h>

#include <string>

using namespace PluginFrame;

TEST(PluginFrame, CopyRule) {
    const std::string text = "<mail>abc</mail>";
    const int length = static_cast<int>(text.size());
    // With no buffer the call returns the length the text needs, 16 for "<mail>abc</mail>", so the
    // caller can size one.
    EXPECT_EQ(CopyToBuffer(text, nullptr, 0, 1, -1), length);
    char buffer[64];
    std::fill(std::begin(buffer), std::end(buffer), '#');
    // One byte short (15 of 16) returns the last argument, -1, as the too-small result, and
    // nothing is written.
    EXPECT_EQ(CopyToBuffer(text, buffer, length - 1, 1, -1), -1);
    EXPECT_EQ(buffer[0], '#') << "a buffer too small is left as it was";
    // A size equal to the text's length is enough, and the fourth argument, 1, comes back as the
    // success value.
    EXPECT_EQ(CopyToBuffer(text, buffer, length, 1, -1), 1);
    EXPECT_EQ(std::string(buffer), text);
    // The success and too-small values are the caller's own: here 0 and -2, the pair the plug-ins'
    // Update returns.
    EXPECT_EQ(CopyToBuffer(text, buffer, length, 0, -2), 0);
    EXPECT_EQ(CopyToBuffer(text, buffer, length - 1, 0, -2), -2);
}

TEST(PluginFrame, ItemsEscapeAngleBracketsOnly) {
    // Only "<" and ">" become entities; "&" and quotes pass through as they are.
    EXPECT_EQ(EscapeAngleBrackets("a <b> & \"c\""), "a &lt;b&gt; & \"c\"");
    // The title and link are escaped; the fifth argument, not the fourth, becomes the content
    // element's text.
    EXPECT_EQ(MakeRssItem("<x> & y", "mailto:<a@b>", "Mon", "content", "z"),
              "<item><title>&lt;x&gt; & y</title><link>mailto:&lt;a@b&gt;</link>"
              "<published>Mon</published><content>z</content></item>");
}

TEST(PluginFrame, SettingsTextRoundTripsAnyValue) {
    Pop3Settings written{"pop.example.org", "me&you", "p<a>s&amp;s"};
    const std::string text = WritePop3Settings(written);
    // Writing escapes "&", "<" and ">" in each value, so "&amp;" in a password gains a second
    // escape and reads back unchanged.
    EXPECT_EQ(text, "<mail><server>pop.example.org</server><login>me&amp;you</login>"
                    "<password>p&lt;a&gt;s&amp;amp;s</password></mail>");
    Pop3Settings read;
    ASSERT_TRUE(ReadPop3Settings(text.c_str(), static_cast<int>(text.size()), read));
    EXPECT_EQ(read.server, written.server);
    EXPECT_EQ(read.login, written.login);
    EXPECT_EQ(read.password, written.password);

    // Unreadable: null, empty, a missing element, not well-formed.
    const char* const unreadable[] = {"", "<mail><server>a</server><login>b</login></mail>",
                                      "<mail><server>a</server><login>b</login><password>c</mail>"};
    for (const char* bad : unreadable) {
        // Each refused text must return false and leave the settings passed in as they were.
        Pop3Settings kept{"s", "l", "p"};
        EXPECT_FALSE(ReadPop3Settings(bad, static_cast<int>(std::string(bad).size()), kept)) << bad;
        EXPECT_EQ(kept.server, "s");
    }
    // A null pointer is refused whatever length comes with it.
    EXPECT_FALSE(ReadPop3Settings(nullptr, 10, read));
}
