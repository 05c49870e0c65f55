#pragma once
// The three tabbed windows of the program, each with its own strip: the blog editor's views
// (tabs at the bottom), the main window's views (tabs at the bottom) and the item list's
// filter tabs (14 pixels high).
#include "controls/win/EditorTabStrip.h"
#include "controls/win/FilterTabStrip.h"
#include "controls/win/TabbedWindow.h"
#include "controls/win/ViewTabStrip.h"

class CEditorTabbedWindow : public CTabbedWindow {
public:
    explicit CEditorTabbedWindow(bool forwardUnhandled = false)
        : CTabbedWindow(std::make_unique<CEditorTabStrip>(), kTabsAtBottom | kTabToolTips,
                        forwardUnhandled) {}
};

class CViewTabbedWindow : public CTabbedWindow {
public:
    explicit CViewTabbedWindow(bool forwardUnhandled = false)
        : CTabbedWindow(std::make_unique<CViewTabStrip>(), kTabsAtBottom | kTabToolTips,
                        forwardUnhandled) {}
};

class CFilterTabbedWindow : public CTabbedWindow {
public:
    explicit CFilterTabbedWindow(DWORD stripStyle = 0, bool forwardUnhandled = false)
        : CTabbedWindow(std::make_unique<CFilterTabStrip>(), stripStyle, forwardUnhandled) {}

protected:
    int ComputeTabAreaHeight() const override { return 14; }
};
