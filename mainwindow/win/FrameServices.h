#pragma once
// The dynamic "new" commands of the main window: a script column from the "Services" menu's
// scripts (40800 and up) and a plug-in feed from the "Plugins" menu (50100 and up, the
// plug-in's position), and the newspaper's script form run on the selected script column. It
// owns the list of scripts; new columns go into the tree through Host.
#include "columns/PluginHost.h"
#include "columns/ScriptList.h"
#include "framework/win/MessageMap.h"
#include "mainwindow/FrameMessages.h"
#include "mainwindow/win/ServicesMenu.h"
#include "resources/CommandIds.h"

class CColumn;
class CColumnGroup;
class CColumnTree;
class CTreeEntry;

class CFrameServices : public CMessageMap {
public:
    class Host {
    public:
        virtual HWND FrameWindow() const = 0;
        // Where new entries go: the selected group, else the root.
        virtual CColumnGroup& InsertionParent() = 0;
        virtual void BroadcastHint(int code, CTreeEntry* entry) = 0;
        // The selected entry (valid for the call only).
        virtual CTreeEntry* SelectedEntry() const = 0;
        virtual void OpenEntryPage(CTreeEntry* entry) = 0;
        virtual bool EnqueueColumn(CColumn* column) = 0;

    protected:
        ~Host() = default;
    };

    CFrameServices(Host& host, CColumnTree& tree) : m_host(host), m_tree(tree) {}
    CFrameServices(const CFrameServices&) = delete;
    CFrameServices& operator=(const CFrameServices&) = delete;

    const CScriptList& Scripts() const { return m_scripts; }
    // Lists the scripts (once) and fills the menu's "Services" popup with them.
    void FillServicesMenu(HMENU menu);
    // A script column from the i-th script, a plug-in feed of the i-th plug-in from its
    // sheet; both go where new entries go.
    void NewScriptColumn(int index);
    void NewPluginFeed(int index);
    // A script column whose fields all have values is updated, one with an empty field shows
    // its site's page.
    void RunScriptColumn(CTreeEntry* entry);

    // The script form's button, then the dynamic ranges (chained after every fixed id).
    BEGIN_MSG_MAP(CFrameServices)
    MESSAGE_HANDLER(UWM_RUNSCRIPTCOLUMN, OnRunScriptColumn)
    COMMAND_RANGE_HANDLER(ID_SERVICE_FIRST, ID_SERVICE_FIRST + kServiceMenuEntries - 1,
                          OnNewScriptColumn)
    COMMAND_RANGE_HANDLER(ID_PLUGIN_FIRST, ID_PLUGIN_FIRST + CPluginHost::kMaxMenuEntries - 1,
                          OnNewPluginFeed)
    END_MSG_MAP()

private:
    LRESULT OnNewScriptColumn(WORD, WORD id, HWND, bool&);
    LRESULT OnRunScriptColumn(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnNewPluginFeed(WORD, WORD id, HWND, bool&);

    Host& m_host;
    CColumnTree& m_tree;
    CScriptList m_scripts;
    bool m_scriptsListed = false;
};
