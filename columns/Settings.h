#pragma once
// The program's settings: one process-wide object, filled with defaults when the program
// starts, read from "settings.xml" in the data folder and written back when the main window
// closes. Every subsystem reads its fields directly; the option pages edit them.
//
// The file is the program's own XML: one element per key, flags "true"/"false", numbers in
// decimal and every free text percent-encoded (UrlEncode), so a quote, "<" or "&" in a
// password or a placement text can never make the file unreadable. One table of keys in
// Settings.cpp drives both the reader and the writer.
#include "foundation/ProxySettings.h"
#include "foundation/UnixTime.h"

#include <map>
#include <mutex>
#include <string>

class CSettings {
public:
    static std::mutex& GetMailLock();
    // The SMTP server and the sender's address, copied under the mail lock.
    void GetMail(std::string& server, std::string& address) const;
    void SetMail(const std::string& server, const std::string& address);

    enum GroupItems { GroupItemsAll = 0, GroupItemsUnread = 1, GroupItemsNone = 2 };
    enum LoadResult { Loaded, LoadedBackup, Missing, Damaged };

    struct Header {
        int width = 0;
        bool visible = true;
    };
    struct Font {
        // A font never chosen (no name, size 0) is drawn in this face at this pixel size.
        static constexpr const char* kDefaultName = "Tahoma";
        static constexpr int kDefaultSize = 13;
        std::string name;
        int size = 0;
        std::string ShownName() const { return name.empty() ? kDefaultName : name; }
        int ShownSize() const { return size > 0 ? size : kDefaultSize; }
    };
    struct Blogger {
        std::string tool; // empty: none; "built in": the program's own editor
        bool utf8 = false;
        std::string service;
        std::string host;
        std::string page;
        std::string user;
        std::string password;
    };

    // The proxy settings live in the HTTP client's own object; this file stores them.
    explicit CSettings(HTTP::CProxySettings& proxy = HTTP::g_ProxySettings);
    CSettings(const CSettings&) = default;
    CSettings& operator=(const CSettings&) = delete;

    // Reads "settings.xml" of the folder. A missing file keeps the current values (the
    // backup left by an interrupted save is read instead when there is one). A damaged file
    // (one that does not parse, or is cut short) is moved aside to "settings.damaged" so that
    // the next save cannot silently destroy it; the backup is then read when it is whole
    // (LoadedBackup), otherwise the current values stay (Damaged).
    LoadResult Load(const std::string& folder);
    // Writes "settings.xml" through a temporary file; false when it could not be written,
    // and the previous file is then left as it was.
    bool Save(const std::string& folder) const;

    // New columns take their update period and archive settings from here; Load calls it,
    // and so should whoever changes those settings.
    void ApplyColumnDefaults() const;
    // Every request of the HTTP client sends the "agent" text; Load calls it, and so should
    // whoever changes that setting.
    void ApplyUserAgent() const;

    // False when the text is not a whole settings document; nothing is changed then.
    bool ReadXml(const std::string& text);
    std::string WriteXml() const;

private:
    LoadResult LoadFile(const std::string& folder);

public:
    // Keys in the order the file holds them.
    bool launchOnStartup;
    bool minimizeOnClose;
    bool minimizeOnStart;
    bool showOnUpdate;
    std::string placement;
    std::string bloggerPlacement;
    int encoding; // 0 automatic, 1 Windows-1252, 2 Windows-1251, 3 KOI8-R, 5 -1250, 8 -1257, 9
                  // -1256
    bool markReadEnabled;
    int markReadSeconds;
    HTTP::CProxySettings& proxy;
    std::string background;
    std::string hotColor;
    Blogger blogger;
    int lastId;
    bool externalBrowser;
    bool silenceSound;
    bool silencePopups;
    bool silenceTitles;
    bool fullscreen;
    // Read by update workers (the new-items mail) while the Mail page writes them: both go
    // through GetMail/SetMail, under GetMailLock.
    std::string smtpServer;
    std::string mail;
    std::map<std::string, Header> headers;
    Font itemsFont;
    Font descFont;
    Font treeFont;
    int twoPaneMode; // 1 three panels (item list and preview), 0 newspaper
    bool layoutVertical;
    int columnTreePos;
    int columnItemsPos;
    bool viewToolbar;
    bool viewStatusbar;
    bool sortColumns;
    std::string lang;
    bool memoriesVisible;
    int memoriesPosition;
    int groupItems;
    bool unreadFirst;
    int updatePeriod; // seconds
    bool archiveEnabled;
    bool archiveByRecords;
    int archiveDepth;
    UnixTime32 lastVersionCheck;
    bool descShow;
    bool descLimitSymbols;
    bool descLimitRows;
    int descSymbols;
    int descRows;
    std::string agent;
    std::string xslStyle;
    int popupDelay;
    bool highlightReceived;
    int connections;
    // Keys of our own for what other parts of the program ask the settings.
    bool privateNetworksOnline; // only 10.x / 172.16-31.x addresses seen: count as online
    bool sortedOutput;          // output templates list unread items first, newest first
    std::string unreadColor;    // colour of unread items in output templates
    int viewType;               // read but never written
    bool warnNewVersion;        // "new_version_notice"; older files: "warninngs"/"newversion"

    static constexpr int kMaxConnections = 10;
};

// The program's settings object.
extern CSettings g_Settings;
