// Every dialog resource of the sheets, pages and small dialogs exists and holds exactly the
// documented control ids (labels and boxes, which have none, aside).
#include "resources/DialogIds.h"
#include "tests/dialogs/win/SheetTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace {

// A bare procedure that answers TRUE only to WM_INITDIALOG. Every other message gets default
// handling, so the window shows the template as it stands.
INT_PTR CALLBACK PlainProc(HWND, UINT msg, WPARAM, LPARAM) {
    return msg == WM_INITDIALOG;
}

// Callback for EnumChildWindows, which passes the address of a std::set<int> as out. A repeated id
// therefore counts once and order does not matter. Returning TRUE keeps the walk going through
// every descendant.
BOOL CALLBACK CollectId(HWND child, LPARAM out) {
    const int id = ::GetDlgCtrlID(child);
    // 0 and -1 (also read as the 16-bit 0xFFFF) are left out, so unnamed labels and group boxes
    // never enter the comparison.
    if (id != -1 && id != 0xFFFF && id != 0)
        reinterpret_cast<std::set<int>*>(out)->insert(id);
    return TRUE;
}

// One expected template: its resource id, its exact caption, and the full set of control ids it
// must hold.
struct Resource {
    int id;
    const char* caption; // empty for pages
    std::set<int> controls;
};

// A function-local static, so the table is built once on first use and shared by every loop pass.
const std::vector<Resource>& Table() {
    static const std::vector<Resource> table = {
        // Program settings pages.
        {320, "", {1149, 1070, 1175, 1159, 1117, 1161, 1162, 1226, 1177, 1178, 1179, 1163, 1199}},
        {319, "", {1085, 1093}},
        {321, "", {1179, 1180, 1181, 1165, 1166, 1176, 1182}},
        {364, "", {1176, 1177}},
        {368, "", {1202, 1203, 1204, 1201, 1192, 1193, 1195, 1198, 1194, 1196, 1197, 1199, 1149}},
        {479, "", {1206, 1207, 1199, 1208, 1209, 1200, 1210, 1211, 1201}},
        {401, "", {1115, 1206, 1170, 1171, 1172, 1173, 1149}},
        {402, "", {1058, 1026, 1122, 1063, 1121, 1149, 1187, 1188, 1176, 1177}},
        // RSS and plug-in column pages.
        {286, "", {1080, 1150, 1065, 1149, 1075, 1078, 1193, 1194, 1195}},
        {481, "", {1080}},
        {282, "", {1058, 1026, 1122, 1063, 1121, 1141, 1057}},
        {284, "", {1068, 1120, 1073, 1153, 1142}},
        {322, "", {1107, 1136, 1137, 1140, 1138, 1139}},
        {347, "", {1175, 1182, 1136, 1149, 1176, 1137, 1191, 1188, 1189}},
        {353, "", {1149, 1187, 1188, 1176, 1177}},
        // Filter column pages.
        {395, "", {1168, 1167, 1206, 1119, 1149}},
        {416, "", {1227, 1228, 1229}},
        // Small dialogs.
        {316, "Enter URL", {1157, IDOK, IDCANCEL}},
        {289, "New Web Feed", {1019, 1021, 1005, IDOK, IDCANCEL}},
        {292, "New RSS or ATOM feed", {1019, 1150, 1021, 1005, IDOK, IDCANCEL}},
        {290, "Feeds Group", {1017, IDOK, IDCANCEL}},
        {311, "New LJ User Feed", {1017, 1005, IDOK, IDCANCEL}},
        {317, "New Yahoo Group Feed", {1017, 1005, IDOK, IDCANCEL}},
        {394, "Memories Name", {1201, IDOK, IDCANCEL}},
        {393, "Memories Group Name", {1201, IDOK, IDCANCEL}},
        {323, "Filter Properties", {1115, 1169, 1167, 1168, 1206, 1119, 1120, IDOK, IDCANCEL}},
        {399, "Find Entries", {1167, 1203, 1119, 1206, 1149, IDOK, IDCANCEL}},
        {352, "RSS Autodiscovery", {1185, 1149, IDOK, IDCANCEL}},
        {336, "Find RSS Feeds With Syndic8", {1067, 1173, 1174, 1172, 1171, IDOK, IDCANCEL}},
    };
    return table;
}

} // namespace

TEST(DialogResources, EachHoldsExactlyItsControls) {
    // Registers the window classes the templates' controls need before any template is created.
    InitDialogControls();
    // A hidden popup parent, so templates with the child style have a window to be created under.
    HWND parent = ::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                    ::GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(parent, nullptr);
    for (const Resource& r : Table()) {
        // Each template is created modeless with the bare procedure, read, and destroyed before
        // the next one.
        HWND dialog = ::CreateDialogParamA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(r.id),
                                           parent, PlainProc, 0);
        ASSERT_NE(dialog, nullptr) << "dialog " << r.id;
        std::set<int> ids;
        ::EnumChildWindows(dialog, CollectId, reinterpret_cast<LPARAM>(&ids));
        // Set equality, so a missing id and an extra id both fail for that resource.
        EXPECT_EQ(ids, r.controls) << "dialog " << r.id;
        char caption[128] = {};
        ::GetWindowTextA(dialog, caption, sizeof caption);
        EXPECT_STREQ(caption, r.caption) << "dialog " << r.id;
        const LONG style = ::GetWindowLongA(dialog, GWL_STYLE);
        // A page must carry WS_CHILD and a standalone dialog must not. The empty caption in the
        // table is what marks a page, so style and caption are checked together.
        EXPECT_EQ((style & WS_CHILD) != 0, r.caption[0] == '\0') << "dialog " << r.id;
        ::DestroyWindow(dialog);
    }
    ::DestroyWindow(parent);
}

// Control 1149 is listed among resource 399's controls. This checks that the template itself
// creates it without WS_VISIBLE, since the bare procedure never changes visibility.
TEST(DialogResources, HiddenStoreResultsBox) {
    InitDialogControls();
    HWND dialog = ::CreateDialogParamA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(399), nullptr,
                                       PlainProc, 0);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(::GetWindowLongA(::GetDlgItem(dialog, 1149), GWL_STYLE) & WS_VISIBLE);
    ::DestroyWindow(dialog);
}
