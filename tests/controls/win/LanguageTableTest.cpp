// Interface texts: a language file replaces built-in texts by id and the rest fall back to
// the string table; dialogs and menus from real resources are relabelled.
#include "controls/win/LanguageTable.h"
#include "framework/win/DialogDriver.h"
#include "framework/win/DialogImpl.h"
#include "framework/win/Handle.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {
const char kLanguageFile[] = R"(<?xml version="1.0" encoding="windows-1251"?>
<language>
  <strings>
    <string value="528" text="%26Ja"/>
    <string value="0" text="zero"/>
    <string value="abc" text="not a number"/>
    <string value="9001" text="first"/>
    <string value="9001" text="second"/>
    <string value="524" text=""/>
    <string value="9002" text="%CF%F0%E8"/>
    <string value="9003" text="%cf%f0"/>
    <string value="9004" text="50%"/>
  </strings>
  <dialog value="9100" text="New caption">
    <control value="101" text="New one"/>
    <control value="999" text="not in the dialog"/>
  </dialog>
  <dialog value="9101">
    <control value="101" text="Relabelled"/>
  </dialog>
  <dialog text="no id"/>
  <menu value="9200">
    <popup text="%26Datei">
      <command value="1001" text="%26Oeffnen"/>
      <separator/>
      <command value="1002" text="%26Ende"/>
    </popup>
    <popup text="%26Bearbeiten">
      <command text="no id: takes no position"/>
      <command value="1003" text="%26Kopieren"/>
      <popup text="%26Mehr">
        <command value="1004" text="%26Tief"/>
      </popup>
    </popup>
  </menu>
  <unknown value="1" text="ignored"/>
</language>
)";

class CLanguageTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        CLanguageTable::Instance().Clear();
        // As start-up does: dialogs are translated when they open.
        SetDialogInitHook(TranslateDialog);
    }
    void TearDown() override { CLanguageTable::Instance().Clear(); }
};

std::string MenuText(HMENU menu, int position) {
    char text[128] = {};
    ::GetMenuStringA(menu, static_cast<UINT>(position), text, sizeof(text), MF_BYPOSITION);
    return text;
}

class CPlainDialog : public CDialogImpl {
public:
    explicit CPlainDialog(int id) : CDialogImpl(id) {}
    BEGIN_MSG_MAP(CPlainDialog)
    COMMAND_RANGE_HANDLER(IDOK, IDCANCEL, OnEnd)
    END_MSG_MAP()
    LRESULT OnEnd(WORD, WORD id, HWND, bool&) {
        EndDialog(id);
        return 0;
    }
};
} // namespace

TEST_F(CLanguageTableTest, FileTextsOverrideBuiltInOnesById) {
    EXPECT_EQ(LoadUiString(528), "&Yes");
    ASSERT_TRUE(CLanguageTable::Instance().LoadText(kLanguageFile));
    EXPECT_EQ(LoadUiString(528), "&Ja");
    EXPECT_EQ(LoadUiString(523), "OK");      // not in the file: the string table
    EXPECT_EQ(LoadUiString(524), "");        // in the file with an empty text
    EXPECT_EQ(LoadUiString(9001), "second"); // the later of two
    EXPECT_EQ(LoadUiString(0), "");          // value 0 is no id
    EXPECT_EQ(LoadUiString(9999), "");       // in neither
    EXPECT_EQ(LoadUiString(9002), "\xCF\xF0\xE8");
    EXPECT_EQ(LoadUiString(9003), "%cf%f0"); // lower-case digits are not decoded
    EXPECT_EQ(LoadUiString(9004), "50%");
    EXPECT_EQ(LoadResourceString(528), "&Yes");
}

TEST_F(CLanguageTableTest, BrokenOrMissingFilesLoadNothing) {
    std::string broken = kLanguageFile;
    broken.resize(broken.size() / 2);
    EXPECT_FALSE(CLanguageTable::Instance().LoadText(broken));
    EXPECT_EQ(LoadUiString(528), "&Yes");
    EXPECT_EQ(CLanguageTable::Instance().FindDialog(9100), nullptr);
    EXPECT_FALSE(CLanguageTable::Instance().LoadFile("Z:\\no\\such\\language.xml"));
    EXPECT_FALSE(CLanguageTable::Instance().LoadText("<language/>"));

    TestSupport::TempDir dir;
    ASSERT_TRUE(TestSupport::WriteFile(dir.File("russian.xml"), kLanguageFile));
    EXPECT_TRUE(CLanguageTable::Instance().LoadFile(dir.File("russian.xml")));
    EXPECT_EQ(LoadUiString(528), "&Ja");
}

TEST_F(CLanguageTableTest, TranslatesARealDialogWhenItOpens) {
    ASSERT_TRUE(CLanguageTable::Instance().LoadText(kLanguageFile));
    std::string caption, one, two, ok;
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        caption = d.Caption();
        one = d.Text(101);
        two = d.Text(102);
        ok = d.Text(IDOK);
        d.Click(IDOK);
    });
    CPlainDialog dialog(9100);
    EXPECT_EQ(dialog.DoModal(nullptr), IDOK);
    EXPECT_EQ(caption, "New caption");
    EXPECT_EQ(one, "New one");
    EXPECT_EQ(two, "Label two"); // not listed: the resource text
    EXPECT_EQ(ok, "OK");

    CPlainDialog noCaption(9101);
    EXPECT_EQ(noCaption.DoModal(nullptr), IDOK);
    EXPECT_EQ(caption, ""); // a dialog element without text empties the caption
    EXPECT_EQ(one, "Relabelled");

    // Without a translation the dialog keeps its resource texts.
    CLanguageTable::Instance().Clear();
    CPlainDialog plain(9100);
    EXPECT_EQ(plain.DoModal(nullptr), IDOK);
    EXPECT_EQ(caption, "Original caption");
    EXPECT_EQ(one, "Label one");
}

TEST_F(CLanguageTableTest, TranslatesARealMenuByPosition) {
    ASSERT_TRUE(CLanguageTable::Instance().LoadText(kLanguageFile));
    CMenuHandle menu(::LoadMenuA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(9200)));
    ASSERT_TRUE(menu);
    TranslateMenu(menu, 9200);
    EXPECT_EQ(MenuText(menu, 0), "&Datei");
    EXPECT_EQ(MenuText(menu, 1), "&Bearbeiten");
    EXPECT_EQ(MenuText(menu, 2), "&Help"); // beyond the file's list

    HMENU file = ::GetSubMenu(menu, 0);
    ASSERT_TRUE(file);
    EXPECT_EQ(MenuText(file, 0), "&Oeffnen");
    EXPECT_EQ(::GetMenuItemID(file, 0), 1001u);
    EXPECT_EQ(::GetMenuState(file, 1, MF_BYPOSITION) & MF_SEPARATOR,
              static_cast<UINT>(MF_SEPARATOR));
    EXPECT_EQ(MenuText(file, 2), "&Ende");

    // The command without an id took no position, so "Kopieren" lands on the first item.
    HMENU edit = ::GetSubMenu(menu, 1);
    ASSERT_TRUE(edit);
    EXPECT_EQ(MenuText(edit, 0), "&Kopieren");
    EXPECT_EQ(MenuText(edit, 1), "&Mehr");
    HMENU more = ::GetSubMenu(edit, 1);
    ASSERT_TRUE(more); // relabelling a popup keeps its submenu
    EXPECT_EQ(MenuText(more, 0), "&Tief");

    // A menu id the file does not know changes nothing.
    CMenuHandle other(::LoadMenuA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(9200)));
    TranslateMenu(other, 9201);
    EXPECT_EQ(MenuText(other, 0), "&File");
}
