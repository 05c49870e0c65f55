// A pattern's line breaks go back as they came: the edit control's "\r\n" must not replace a
// bare "\n" that the page matched.
#include "dialogs/EditLineBreaks.h"

#include <gtest/gtest.h>

namespace {

TEST(EditLineBreaks, TheOriginalsBreaksAreKept) {
    const struct {
        const char* edited;
        const char* original;
        const char* stored;
    } cases[] = {
        {"<li>\r\n{title}\r\n</li>", "<li>\n{title}\n</li>", "<li>\n{title}\n</li>"},
        {"<li>\r\n{title}\r\nnew\r\n", "<li>\n{title}", "<li>\n{title}\nnew\n"},
        {"<li>\r\n{title}", "<li>\r\n{title}", "<li>\r\n{title}"},
        {"a\r\nb", "", "a\r\nb"},
        {"a\r\nb", "one line", "a\r\nb"},
        {"lone\r", "x\ny", "lone\r"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RestoreLineBreaks(c.edited, c.original), c.stored) << c.edited;
}

} // namespace
