#pragma once
// The frame's routing table as data: every command id the menus, the toolbar and the
// accelerators produce, where it comes from, and the handler of the frame's message map it
// must reach. The routing test sends each id to a frame; the resource test checks that each
// has its menu entry, image and texts.
#include <vector>

namespace CommandTable {
enum class Where {
    Menu,    // an entry of the main menu or of a menu at the cursor
    Toolbar, // a toolbar button (its text is the tool tip)
    Hidden,  // no entry of its own (a second id of a command, or reached another way)
    Key,     // produced by accelerator table 128
    Dynamic, // an id of a range filled in at run time (its text is the entry's own)
};

struct Route {
    int id;
    Where where;
    // The handler's name in the frame's message map. Null: routed on another branch, filled in
    // by the merge (the routing test lists these ids and what they reach now). Handlers that
    // pass the command on come first, separated by commas, and the test lets them run.
    const char* handler;
};

inline const std::vector<Route>& Routes() {
    using W = Where;
    static const std::vector<Route> routes = {
        {57665, W::Menu, "OnAppExit"},
        {59392, W::Menu, "OnViewToolBar"},
        {59393, W::Menu, "OnViewStatusBar"},
        {254, W::Menu, "OnTrayRestore"},
        {299, W::Menu, "OnNewRssFeed"},
        {302, W::Menu, "OnNewWebFeed"},
        {57600, W::Toolbar, "OnNewRssFeed"},
        {32786, W::Menu, "OnNewGroup"},
        {312, W::Menu, "OnNewLiveJournalFeed"},
        {318, W::Menu, "OnNewYahooGroupFeed"},
        {32879, W::Menu, "OnNewMemoriesGroup"},
        {32930, W::Menu, "OnNewMemoriesChannel"},
        {392, W::Menu, "OnNewFilter"},
        {315, W::Menu, "OnOpmlLoadFile"},
        {314, W::Menu, "OnOpmlLoadUrl"},
        {32868, W::Menu, "OnUpdateAll"},
        {32907, W::Menu, "OnUpdateSelected"},
        {32929, W::Hidden, "OnUpdateSelected"},
        {32801, W::Menu, "OnUpdateSelected"},
        {32791, W::Menu, "OnUpdateSelected"},
        {33033, W::Menu, "OnUpdateSelected"},
        {32877, W::Menu, "OnStopAll"},
        {32787, W::Toolbar, "OnStopSelected"},
        {272, W::Menu, "OnStopSelected"},
        {32908, W::Menu, "OnStopSelected"},
        {57603, W::Toolbar, "OnSaveContents"},
        {57601, W::Toolbar, "OnOpenColumnFile"},
        {309, W::Menu, "OnOpenColumnFile"},
        {32781, W::Menu, "OnEditSelected"},
        {32915, W::Menu, "OnEditSelected"},
        {33032, W::Menu, "OnEditSelected"},
        {32802, W::Menu, "OnEditSelected"},
        {32881, W::Menu, "OnEditMemoriesEntry"},
        {32880, W::Menu, "OnEditMemoriesEntry"},
        {398, W::Menu, "OnEditSelected"},
        {32780, W::Menu, "OnDeleteEntry"},
        {32914, W::Menu, "OnDeleteEntry"},
        {32800, W::Menu, "OnDeleteEntry"},
        {32882, W::Menu, "OnDeleteMemoriesEntry"},
        {32883, W::Menu, "OnDeleteMemoriesEntry"},
        {32795, W::Menu, "OnDeleteEntry"},
        {33034, W::Menu, "OnDeleteEntry"},
        {399, W::Menu, "OnDeleteEntry"},
        {32909, W::Menu, "OnDeleteSelected"},
        {251, W::Menu, "OnSaveColumnFile"},
        {32803, W::Menu, "OnSaveColumnFile"},
        {317, W::Menu, "OnOpmlSave"},
        {32874, W::Toolbar, "OnTabBack"},    // outside a browser tab: OnPreviousUnread
        {32875, W::Toolbar, "OnTabForward"}, // outside a browser tab: OnNextUnread
        {350, W::Menu, "OnExportSet"},
        {365, W::Menu, "OnExportGroupOpml"},
        {32995, W::Menu, "OnExportGroupSet"},
        {351, W::Menu, "OnImportSet"},
        {366, W::Menu, "OnOfflineMode"},
        {32910, W::Menu, "OnSetUpdateInterval"},
        {32911, W::Menu, "OnSetArchiving"},
        {32884, W::Menu, "OnOpmlLoadIntoTree"},
        {400, W::Menu, "OnRefilter"},
        {50080, W::Menu, "OnNewSearchFeed"},
        {50081, W::Menu, "OnNewSearchFeed"},
        {50082, W::Menu, "OnNewSearchFeed"},
        {32927, W::Menu, "OnMarkItemRead"},
        {32928, W::Menu, "OnMarkItemUnread"},
        {32918, W::Menu, "OnToggleItemPersistent"},
        {33028, W::Menu, "OnDeleteItem"},
        {336, W::Menu, "OnMarkAllRead"},
        {337, W::Menu, "OnMarkAllUnread"},
        {33002, W::Menu, "OnClearAllItems"},
        // Accelerator table 128.
        {33035, W::Key, "OnDeleteSelected"},
        {33037, W::Key, "OnStopSelected"},
        {33038, W::Key, "OnUpdateSelected"},
        {33061, W::Key, "OnNewRssFeed"},
        {33071, W::Key, "OnUpdateAll"},
        {33072, W::Key, "OnStopAll"},
        {33074, W::Key, "OnToggleItemPersistent"},
        {33075, W::Key, "OnMarkItemRead"},
        {33076, W::Key, "OnMarkItemUnread"},
        {33060, W::Key, "OnBlogShortcut"}, // outside the blog editor: OnMarkAllRead
        {33050, W::Key, "OnClearAllItems"},
        // Run-time ranges routed here (each id of the range; 40300 names no feed).
        {40300, W::Dynamic, "OnFoundFeed"},
        {40301, W::Dynamic, "OnFoundFeed"},
        {40399, W::Dynamic, "OnFoundFeed"},
        {40400, W::Dynamic, "OnItemToMemoriesCommand"},
        {40599, W::Dynamic, "OnItemToMemoriesCommand"},

        // Frame support, browser tabs and find (merged from their branches).
        {32916, W::Menu, "OnLayoutNewspaper"},  // newspaper layout
        {32917, W::Menu, "OnLayoutThreePanel"}, // three-panel layout
        {32885, W::Menu, "OnSplitHorizontal"},  // horizontal split
        {32886, W::Menu, "OnSplitVertical"},    // vertical split
        {32792, W::Menu, "OnSettings"},         // settings
        {241, W::Menu, "OnHelpWeb"},            // home page
        {242, W::Hidden, "OnHelpWeb"},          // FAQ page
        {244, W::Menu, "OnFeedback"},           // bug report mail
        {245, W::Menu, "OnFeedback"},           // suggestion mail
        {250, W::Menu, "OnFeedback"},           // information request mail
        {57670, W::Hidden, "OnHelpTopics"},     // help file
        {247, W::Menu, "OnHelpTopics"},         // help topics
        {33030, W::Menu, "OnStyleDefault"},     // default style
        // With "Feeds" current the browser tab's handler passes these on to the selection's.
        {32913, W::Toolbar, "OnTabStop,OnStopSelected"},      // stop loading or stop update
        {32996, W::Toolbar, "OnTabRefresh,OnUpdateSelected"}, // refresh or update
        {343, W::Menu, "OnCopySelection"},                    // copy the page selection
        {33000, W::Menu, "OnCopyItem"},                       // copy item to clipboard
        {348, W::Menu, "OnHelpKeyboard"},                     // keyboard.html
        {32796, W::Menu, "OnCloseTab"},                       // close browser tab
        {349, W::Menu, "OnCopyTabAddress"},                   // copy the tab's address
        {32873, W::Menu, "OnOpenTabExternal"},                // open the tab externally
        {32797, W::Menu, "OnCloseAllTabs"},                   // close all tabs
        {353, W::Hidden, "OnCopy"},                           // copy (second id)
        {57634, W::Menu, "OnCopy"},                           // copy
        {57637, W::Menu, "OnPaste"},                          // paste
        {354, W::Menu, "OnFind"},                             // find
        {355, W::Menu, "OnFindNext"},                         // find next
        {32878, W::Toolbar, "OnToggleTreeWhileBrowsing"},     // hide feeds tree while browsing
        {32887, W::Menu, "OnToggleMemories"},                 // memories pane
        {32888, W::Menu, "OnToggleDescriptions"},             // descriptions
        {32919, W::Menu, "OnViewFilter"},                     // view filters 0 to 7
        {32920, W::Menu, "OnViewFilter"},
        {32921, W::Menu, "OnViewFilter"},
        {32922, W::Menu, "OnViewFilter"},
        {32923, W::Menu, "OnViewFilter"},
        {32924, W::Menu, "OnViewFilter"},
        {32925, W::Menu, "OnViewFilter"},
        {32926, W::Menu, "OnViewFilter"},
        {32895, W::Menu, "OnTextLarger"},            // larger text
        {32896, W::Menu, "OnTextSmaller"},           // smaller text
        {32894, W::Menu, "OnFindItems"},             // find items
        {32999, W::Toolbar, "OnGoToUrl"},            // go to the typed address
        {33001, W::Menu, "OnToggleMaximizePreview"}, // maximise the preview
        {33085, W::Hidden, "OnLayoutSwitch"},        // toolbar "NewsPaper"
        {33036, W::Key, "OnFindNext"},               // F3 find next
        {33039, W::Key, "OnToggleMaximizePreview"},  // F11 maximise
        {33040, W::Key, "OnTextSmaller"},            // smaller text
        {33041, W::Key, "OnViewFilter"},             // Ctrl+F1 to Ctrl+F8, Ctrl+F9: view filters
        {33042, W::Key, "OnViewFilter"},
        {33043, W::Key, "OnViewFilter"},
        {33044, W::Key, "OnViewFilter"},
        {33045, W::Key, "OnViewFilter"},
        {33046, W::Key, "OnViewFilter"},
        {33047, W::Key, "OnViewFilter"},
        {33048, W::Key, "OnViewFilter"},
        {33083, W::Key, "OnViewFilter"},
        {33049, W::Key, "OnTextLarger"},       // larger text
        {33051, W::Key, "OnCopy"},             // copy (Ctrl+Insert)
        {33054, W::Key, "OnBlogShortcut"},     // outside the blog editor: OnCopy
        {33055, W::Key, "OnBlogShortcut"},     // outside the blog editor: OnToggleDescriptions
        {33056, W::Key, "OnFind"},             // find
        {33066, W::Key, "OnBlogShortcut"},     // outside the blog editor: OnMarkAllUnread
        {33067, W::Key, "OnBlogShortcut"},     // outside the blog editor: OnPaste
        {33068, W::Key, "OnCloseCurrentTab"},  // close browser tab
        {33077, W::Key, "OnLayoutThreePanel"}, // three-panel layout
        {33078, W::Key, "OnLayoutNewspaper"},  // newspaper layout
        {33079, W::Key, "OnFindItems"},        // find items
        {33081, W::Key, "OnToggleMemories"},   // memories pane
        {40600, W::Dynamic, "OnSelectionToMemories"}, // page selection into memories folder 0
        {50000, W::Dynamic, "OnStyle"},               // style 0

        // Directory import, "Services" scripts and plug-in feeds.
        {306, W::Menu, "OnImportDirectory"},      // OCS directory import, first source
        {308, W::Menu, "OnImportDirectory"},      // OCS directory import, second source
        {40800, W::Dynamic, "OnNewScriptColumn"}, // script column 0
        {50100, W::Dynamic, "OnNewPluginFeed"},   // plug-in feed 0

        // The blog editor (its keys go on to the frame's own meaning outside it).
        {334, W::Menu, "OnToolsBlogger"},  // blog editor
        {33052, W::Key, "OnBlogShortcut"}, // blog editor: select all
        {33053, W::Key, "OnBlogShortcut"}, // blog editor: bold, or show it
        {33057, W::Key, "OnBlogShortcut"}, // blog editor keys
        {33058, W::Key, "OnBlogShortcut"},
        {33059, W::Key, "OnBlogShortcut"},
        {33062, W::Key, "OnBlogShortcut"},
        {33063, W::Key, "OnBlogShortcut"},
        {33064, W::Key, "OnBlogShortcut"},
        {33065, W::Key, "OnBlogShortcut"},
        {33070, W::Key, "OnBlogShortcut"},
        {33069, W::Key, "OnBlogShortcut"}, // cut
        {33073, W::Key, "OnBlogShortcut"},
        {342, W::Menu, "OnBlogSelection"},  // blog the page selection
        {32902, W::Menu, "OnBlogItem"},     // blog the item
        {33080, W::Key, "OnBlogSelection"}, // blog the page selection

        {57664, W::Menu, "OnAppAbout"},               // about box
        {32869, W::Toolbar, "OnImportSearchResults"}, // feed-directory search
        {32903, W::Menu, "OnShowListColumn"},         // title column
        {32904, W::Menu, "OnShowListColumn"},         // received column
        {32906, W::Menu, "OnShowListColumn"},         // author column
        {32905, W::Menu, "OnShowListColumn"},         // subject column
        {33084, W::Menu, "OnShowListColumn"},         // flagged column
        {403, W::Menu, "OnNewMemoriesColumnFrom"},    // new memories column from the page selection
        {404, W::Menu, "OnNewMemoriesColumnFrom"},    // new memories column from the item
    };
    return routes;
}
} // namespace CommandTable
