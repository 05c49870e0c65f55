#pragma once
// One browser tab of the main window: a page opened from a link, the address box or a page's
// new window. It keeps its address, its page title for the tab and the feeds its page names,
// asks before following a link that stands for a feed, and hands navigations to the system's
// browser when the settings choose it. The frame owns the tabs; a tab reaches the frame only
// by messages that name it by its host window.
#include "mainwindow/win/BrowserHost.h"

#include <string>
#include <vector>

class CBrowserTabView : public CBrowserHost {
public:
    explicit CBrowserTabView(HWND owner);

    // Goes to the address: the feeds found so far are forgotten. `feedQuestionAsked`: the
    // frame already asked about subscribing to the feed behind this address.
    bool Navigate(const std::string& address, bool feedQuestionAsked = false);
    void GoBack();
    void GoForward();
    void Refresh();
    void Stop();
    // The document's address, or the stored one while the page is "about:blank".
    std::string GetLocation();
    const std::string& GetStoredLocation() const { return m_location; }
    const std::string& GetTitle() const { return m_title; }
    const std::vector<std::string>& GetFoundFeeds() const { return m_feeds; }
    bool CanGoBack() const { return m_canGoBack; }
    bool CanGoForward() const { return m_canGoForward; }
    // Once the tab is in the strip its title changes go to the frame.
    void SetRegistered(bool registered) { m_registered = registered; }
    bool IsRegistered() const { return m_registered; }
    void SetClosing() { m_closing = true; }
    bool IsClosing() const { return m_closing; }
    void SuppressNewWindows(bool on) { m_suppressNewWindows = on; }

    void OnStatusText(const std::string& text) override;
    void OnTitleChange(const std::string& title) override;
    bool OnBeforeNavigate(const std::string& address) override;
    bool OnNewWindowFor(IDispatch** target) override;
    void OnDocumentComplete(const std::string& address) override;
    void OnCommandStateChange(long command, bool enabled) override;
    // A page closing its own window closes its tab, through the frame like Ctrl+W.
    bool OnWindowClosing() override;

protected:
    // The subscribe question (Yes, No); tests replace it.
    virtual bool AskSubscribe(const std::string& feedAddress);
    // The address of the link that opened a new window (the document's active element).
    std::string ActiveLinkAddress();
    void CollectFeedLinks();

private:
    void CloseLater();

    std::string m_location;
    std::string m_title;
    std::vector<std::string> m_feeds;
    std::string m_askedAddress;
    bool m_canGoBack = false;
    bool m_canGoForward = false;
    bool m_registered = false;
    bool m_closing = false;
    bool m_suppressNewWindows = false;
};
