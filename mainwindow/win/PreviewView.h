#pragma once
// The preview of the three-panel layout: the selected item through the item template
// ("Theme\rssitem.templ", written into the body of "Theme\twopanel.html") or, with an XSL style
// chosen, the style's page written to "Theme\__temp.html" and opened. Links clicked in the
// page open through the frame.
#include "columns/EntryHolder.h"
#include "columns/ItemRef.h"
#include "columns/WebResult.h"
#include "mainwindow/PreviewPage.h"
#include "mainwindow/win/BrowserHost.h"
#include "mainwindow/win/XslTransform.h"

#include <string>

class CTreeEntry;

class CPreviewView : public CBrowserHost, public CEntryHolder {
public:
    explicit CPreviewView(HWND owner = nullptr);

    // Shows the item of the column (nothing to do when it is the item shown).
    void ShowItem(const CItemRef& item, CTreeEntry* column);
    void ShowWebItem(const CWebResultRef& item, CTreeEntry* column);
    void Clear();
    // A refresh of the list handed the row of `shown` on to its successor (a merge's copy, the
    // same web record fetched again): the preview holds the successor when it shows `shown`,
    // and draws it when it `changed`.
    void TakeSuccessor(const CItemBase* shown, const CItemRef& item, const CWebResultRef& record,
                       bool changed);
    // The shown item's column is about to be freed: the preview shows nothing.
    void ReleaseEntry(CTreeEntry* entry) override;
    CTreeEntry* GetShownColumn() const { return m_column; }
    // The item or web record shown, compared only.
    const CItemBase* GetShownItem() const { return CurrentItem(); }
    void Render();
    void OpenStartPage();
    // The XSL path alone: true when it showed the item or had nothing to show.
    bool RenderXsl(const std::string& style);

    const std::string& GetShownTitle() const { return m_page.title; }
    const std::string& GetShownContent() const { return m_page.content; }
    const std::string& GetPageLink() const { return m_page.link; }
    const std::string& GetReplyAddress() const { return m_page.replyAddress; }
    bool IsPageLoaded() const { return m_loaded; }
    // The folder holding Theme\ and Style\ (the program's folder unless a test sets another).
    void SetDataFolder(const std::string& folder) { m_folder = folder; }
    const CXslTransform::Result& LastXslResult() const { return m_xslResult; }

    bool OnBeforeNavigate(const std::string& address) override;
    bool OnNewWindowFor(IDispatch** target) override;
    void OnDocumentComplete(const std::string& address) override;
    void OnPostComment() override;

private:
    const CItemBase* CurrentItem() const;
    bool BuildPage();

    CItemRef m_item;
    CWebResultRef m_webItem;
    CTreeEntry* m_column = nullptr;
    std::string m_template;
    bool m_templateRead = false;
    CPreviewPage m_page;
    CXslTransform m_xsl;
    CXslTransform::Result m_xslResult = CXslTransform::NoStyle;
    std::string m_folder;
    bool m_loaded = false;
};

// Wide text from the program's 8-bit text in the code page the settings' "encoding" names.
std::wstring PageTextToWide(const std::string& text, int encoding);
