// The blog editor on the program's browser pages under Wine, which has no HTML engine: the
// design and preview pages are browser hosts that create without error, every document
// operation answers false, and the entry still survives a trip through all the views.
#include "blog/win/BlogEditorFrame.h"
#include "mainwindow/win/BlogBrowserPane.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

TEST(BlogBrowserPane, DesignPageDegradesWithoutADocument) {
    ::OleInitialize(nullptr);
    ASSERT_TRUE(RegisterEditingComponent());
    CBlogBrowserFactory factory;
    {
        CBlogEditorFrame editor(&factory);
        ASSERT_NE(nullptr, editor.CreateEditor());
        // The design page is the browser host.
        HWND design = ::GetDlgItem(editor.GetTabView(), 2);
        ASSERT_NE(nullptr, design);
        char name[64] = {};
        ::GetClassNameA(design, name, sizeof name);
        EXPECT_STREQ("AtlAxWin71", name);

        editor.LoadPost("<p>\xE9t\xE9</p>", "t");
        const CBlogEditorFrame::ViewMode trip[] = {
            CBlogEditorFrame::kSourceView, CBlogEditorFrame::kDesignView,
            CBlogEditorFrame::kPreviewView, CBlogEditorFrame::kSourceView};
        for (CBlogEditorFrame::ViewMode mode : trip)
            editor.SelectView(mode);
        EXPECT_EQ("<p>\xE9t\xE9</p>", editor.SourceView().GetText());

        // The design view's commands find no document and do nothing.
        editor.SelectView(CBlogEditorFrame::kDesignView);
        for (int id : {ID_BLOG_BOLD, ID_BLOG_HEADING1, ID_BLOG_BLOCK_QUOTE, ID_BLOG_COLOR_FIRST})
            editor.SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
        EXPECT_EQ("", editor.DesignView().GetHtml());
        std::string html;
        EXPECT_FALSE(editor.DesignView().ReadHtml(html));
    }

    CBlogBrowserPane pane(true);
    HWND parent = ::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr,
                                    nullptr, nullptr);
    ASSERT_NE(nullptr, pane.CreatePane(parent, 7));
    bool supported = true;
    bool enabled = true;
    std::string text;
    std::vector<std::string> names;
    EXPECT_FALSE(pane.SetBodyHtml("<p>x</p>"));
    EXPECT_FALSE(pane.GetBodyHtml(text));
    EXPECT_FALSE(pane.QueryCommand("Bold", supported, enabled));
    EXPECT_FALSE(pane.ExecCommand("Bold", nullptr));
    EXPECT_FALSE(pane.GetBlockFormats(names));
    EXPECT_FALSE(pane.QueryBlockFormat(supported, enabled));
    EXPECT_FALSE(pane.SetBlockFormat("Heading 1"));
    EXPECT_FALSE(pane.GetSelectionHtml(text));
    EXPECT_FALSE(pane.PasteHtml("<b></b>"));
    ::DestroyWindow(parent);
    ::OleUninitialize();
}

} // namespace
