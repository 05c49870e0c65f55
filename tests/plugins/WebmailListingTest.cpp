// The web-mail plug-in's portable half: the form body, the ".done" field, the listing rows.
#include "plugins/WebmailListing.h"

#include <gtest/gtest.h>

#include <string>

TEST(WebmailListing, LoginBodyIsFormEncoded) {
    // Spaces become "+" and "&", "=" and "<" are percent-encoded, so the login and password cannot
    // end their field or add one.
    EXPECT_EQ(MakeLoginBody({"a b&c", "p&ss=w<rd"}),
              ".tries=1&.src=ym&.intl=us&login=a+b%26c&passwd=p%26ss%3Dw%3Crd&.persistent=y");
    std::string done;
    EXPECT_TRUE(
        FindDoneAddress("x<input type=hidden name=\".done\" value=\"http://h/d?x=1\">", done));
    EXPECT_EQ(done, "http://h/d?x=1");
    // A value without its closing quote is not found.
    EXPECT_FALSE(FindDoneAddress("<input type=hidden name=\".done\" value=\"cut", done));
    // A page with no ".done" field, as after a refused sign-in, gives false.
    EXPECT_FALSE(FindDoneAddress("<html>Invalid login</html>", done));
}

TEST(WebmailListing, CutsNewMessageRows) {
    const std::string listing =
        "<tr class=msgnew><td><input></td><td><b>Ann</b></td><td><a href=\"/1\">  Hi <b>&"
        "  </a></td><td nowrap>Mon</td><td>12k</td></tr>"
        "<tr class=msgold><td><input></td><td>Old</td><td><a href=\"/2\">read</a></td>"
        "<td>Sun</td><td>3k</td></tr>"
        "<tr class=msgnew><td><input></td><td>Bob</td><td><a href=\"/3\">Lunch</a></td>"
        "<td>Tue</td><td>4</td></tr>"
        "<tr class=msgnew><td><input></td><td>Cut</td><td><a href=\"/4\">no size</a></td>"
        "<td>Wed</td>";
    // Only "msgnew" rows with all their cells become messages: the "msgold" row and the last row,
    // cut before its size cell, are dropped.
    const auto messages = CutWebmailListing(listing);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].sender, "<b>Ann</b>");
    // The subject is trimmed of spaces but keeps its tags and "&"; the sender keeps its markup
    // too.
    EXPECT_EQ(messages[0].subject, "Hi <b>&");
    EXPECT_EQ(messages[0].date, "Mon");
    // "12k" reads as the number 12.
    EXPECT_EQ(messages[0].size, 12);
    EXPECT_EQ(messages[1].subject, "Lunch");
    // The subject serves as both title and content, and the sender becomes the mailto link, each
    // with only its angle brackets escaped.
    EXPECT_EQ(messages[0].ToRssItem(),
              "<item><title>Hi &lt;b&gt;&</title><link>mailto:&lt;b&gt;Ann&lt;/b&gt;</link>"
              "<published>Mon</published><content>Hi &lt;b&gt;&</content></item>");
    EXPECT_TRUE(CutWebmailListing("<html>no rows</html>").empty());
}
