#include "columns/Settings.h"

#include "columns/FeedColumn.h"
#include "columns/FeedItem.h"
#include "columns/SafeFileWriter.h"
#include "foundation/DateTime.h"
#include "foundation/XmlDocument.h"
#include "foundation/XmlException.h"
#include "foundation/XmlTextTools.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <ctime>

CSettings g_Settings;

namespace {

const char kFileName[] = "settings.xml";
const char kTempName[] = "settingstemp.xml";
const char kBackupName[] = "settings.bak";
const char kDamagedName[] = "settings.damaged";
const char kBuiltIn[] = "built in";

struct EncodingName {
    int code;
    const char* name;
};
const EncodingName kEncodings[] = {
    {0, "Automatic"}, {1, "Western Europe"},   {2, "Cyrillic Windows"},
    {3, "KOI8R"},     {5, "Central European"}, {8, "Baltic"},
    {9, "Arabic"}};

// The header columns the file holds, in the order they are written.
const char* const kWrittenHeaders[] = {"title",   "received", "published",
                                       "subject", "author",   "flagged"};

const char* Flag(bool on) {
    return on ? "true" : "false";
}

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    int size = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string out;
    if (size > 0) {
        out.resize(static_cast<std::size_t>(size) + 1);
        std::vsnprintf(&out[0], out.size(), format, again);
        out.resize(static_cast<std::size_t>(size));
    }
    va_end(again);
    return out;
}

// The leading decimal integer of a text (0 when there is none), as the attribute reader does.
int LeadingInt(const std::string& text) {
    const char* p = text.c_str();
    while (*p == ' ' || *p == '\t')
        ++p;
    long value = std::strtol(p, nullptr, 10);
    if (value > 2147483647L)
        return 2147483647;
    if (value < -2147483647L - 1)
        return -2147483647 - 1;
    return static_cast<int>(value);
}

bool EndsWithNoCase(const std::string& text, const std::string& tail) {
    if (text.size() < tail.size())
        return false;
    std::size_t at = text.size() - tail.size();
    for (std::size_t i = 0; i < tail.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[at + i])) !=
            std::tolower(static_cast<unsigned char>(tail[i])))
            return false;
    }
    return true;
}

class Writer {
public:
    void Line(int depth, const std::string& text) {
        m_out += RepeatChar(depth, '\t');
        m_out += text;
        m_out += '\n';
    }
    void Int(const char* name, int value) { Line(1, Format("<%s>%d</%s>", name, value, name)); }
    void String(const char* name, const std::string& text, int depth = 1) {
        Line(depth, Format("<%s>%s</%s>", name, UrlEncode(text).c_str(), name));
    }
    void Bool(const char* name, bool value) {
        Line(1, Format("<%s>%s</%s>", name, Flag(value), name));
    }
    std::string Take() { return std::move(m_out); }

private:
    std::string m_out;
};

class Reader {
public:
    explicit Reader(const XML::Node& root) : m_root(root) {}

    const XML::Node* Find(const char* name) const {
        const XML::Node* node = m_root.FindChild(name);
        return node->IsNull() ? nullptr : node;
    }
    void Bool(const char* name, bool& value) const {
        if (const XML::Node* node = Find(name))
            value = node->GetValue() == "true";
    }
    void Int(const char* name, int& value) const {
        if (const XML::Node* node = Find(name))
            value = LeadingInt(node->GetValue());
    }
    void String(const char* name, std::string& value) const {
        if (const XML::Node* node = Find(name))
            value = UrlDecode(node->GetValue());
    }

private:
    const XML::Node& m_root;
};

// An attribute holding free text; a missing one leaves the value.
void TextAttribute(const XML::Node& node, const char* name, std::string& value) {
    if (node.GetAttributes() == nullptr)
        return;
    for (const XML::Attribute& attribute : *node.GetAttributes()) {
        if (attribute.m_name == name) {
            value = UrlDecode(attribute.m_value);
            return;
        }
    }
}

std::string ChildText(const XML::Node& node, const char* name, const std::string& current) {
    const XML::Node* child = node.FindChild(name);
    return child->IsNull() ? current : UrlDecode(child->GetValue());
}

std::string ReadWholeFile(const std::string& path, bool& ok) {
    ok = false;
    std::string text;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return text;
    char buffer[16384];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, got);
    ok = !std::ferror(file);
    std::fclose(file);
    return text;
}

} // namespace

CSettings::CSettings(HTTP::CProxySettings& proxySettings)
    : launchOnStartup(true), minimizeOnClose(true), minimizeOnStart(false), showOnUpdate(false),
      encoding(0), markReadEnabled(true), markReadSeconds(5), proxy(proxySettings),
      background("#ffffff"), hotColor("#900000"), lastId(-1), externalBrowser(true),
      silenceSound(false), silencePopups(false), silenceTitles(true),
      fullscreen(true), itemsFont{"Times New Roman", 14}, descFont{"Times New Roman", 12},
      treeFont{"MS Sans Serif", 10}, twoPaneMode(1), layoutVertical(true), columnTreePos(180),
      columnItemsPos(250), viewToolbar(true), viewStatusbar(false), sortColumns(true),
      memoriesVisible(true), memoriesPosition(400), groupItems(GroupItemsUnread), unreadFirst(true),
      updatePeriod(10800), archiveEnabled(false), archiveByRecords(true), archiveDepth(30),
      lastVersionCheck(ToUnixTime32(std::time(nullptr))), descShow(false), descLimitSymbols(true),
      descLimitRows(false), descSymbols(150), descRows(2), agent("Glimmerpost"),
      xslStyle("default"), popupDelay(4), highlightReceived(true), connections(4),
      privateNetworksOnline(true), sortedOutput(false), unreadColor("#900000"), viewType(0),
      warnNewVersion(true) {
    headers["read"] = {0, true};
    headers["title"] = {300, true};
    headers["received"] = {120, true};
    headers["published"] = {120, true};
    headers["author"] = {90, true};
    headers["subject"] = {90, true};
    headers["persistant"] = {0, true};
    headers["flagged"] = {0, true};
}

std::string CSettings::WriteXml() const {
    Writer w;
    w.Line(0, "<settings>");
    w.Bool("launch_on_startup", launchOnStartup);
    w.Bool("minimize_on_close", minimizeOnClose);
    w.Bool("minimize_on_start", minimizeOnStart);
    w.Bool("show_on_update", showOnUpdate);
    if (!placement.empty())
        w.String("placement", placement);
    if (!bloggerPlacement.empty())
        w.String("bloggerplacement", bloggerPlacement);
    const char* encodingName = kEncodings[0].name;
    for (const EncodingName& e : kEncodings) {
        if (e.code == encoding)
            encodingName = e.name;
    }
    w.Line(1, Format("<encoding>%s</encoding>", encodingName));
    w.Line(1, Format("<mark_read enabled='%s' seconds='%d'/>", Flag(markReadEnabled),
                     markReadSeconds));
    const HTTP::CProxySettings::Values p = proxy.Get();
    w.Line(1, Format("<proxy type='%d' server='%s' port='%d' username='%s' password='%s'/>", p.mode,
                     UrlEncode(p.host).c_str(), p.port, UrlEncode(p.userName).c_str(),
                     UrlEncode(p.password).c_str()));
    w.Line(1, "<style>");
    w.String("background", background, 2);
    w.Line(2, Format("<body hot='%s'/>", UrlEncode(hotColor).c_str()));
    w.Line(1, "</style>");
    if (!blogger.tool.empty()) {
        if (blogger.tool == kBuiltIn) {
            w.Line(1, Format("<blogger tool='%s' utf8='%s'>", UrlEncode(blogger.tool).c_str(),
                             Flag(blogger.utf8)));
            w.String("service", blogger.service, 2);
            w.String("host", blogger.host, 2);
            w.String("page", blogger.page, 2);
            w.String("user", blogger.user, 2);
            w.String("password", blogger.password, 2);
            w.Line(1, "</blogger>");
        } else {
            w.Line(1, Format("<blogger tool='%s'/>", UrlEncode(blogger.tool).c_str()));
        }
    }
    w.Int("lastid", lastId);
    w.Bool("external_browser", externalBrowser);
    w.Line(1, Format("<silence_mode sound='%s' popups='%s' titles='%s'/>", Flag(silenceSound),
                     Flag(silencePopups), Flag(silenceTitles)));
    w.Bool("fullscreen", fullscreen);
    if (!smtpServer.empty())
        w.String("smtpserver", smtpServer);
    if (!mail.empty())
        w.String("mail", mail);
    w.Line(1, "<headers>");
    for (const char* name : kWrittenHeaders) {
        auto it = headers.find(name);
        Header header = it == headers.end() ? Header() : it->second;
        w.Line(2,
               Format("<%s visible='%s' width='%d'/>", name, Flag(header.visible), header.width));
    }
    w.Line(1, "</headers>");
    w.Line(1, Format("<itemsfont name='%s' size='%d'/>", UrlEncode(itemsFont.name).c_str(),
                     itemsFont.size));
    w.Line(1, Format("<descfont name='%s' size='%d'/>", UrlEncode(descFont.name).c_str(),
                     descFont.size));
    w.Line(1, Format("<treefont name='%s' size='%d'/>", UrlEncode(treeFont.name).c_str(),
                     treeFont.size));
    w.Bool("twopanemode", twoPaneMode == 1);
    w.Line(1, Format("<layout vertical='%s' />", Flag(layoutVertical)));
    w.Int("columntreepos", columnTreePos);
    w.Int("columnitemspos", columnItemsPos);
    w.Bool("viewtoolbar", viewToolbar);
    w.Bool("viewstatusbar", viewStatusbar);
    w.Bool("sortcolumns", sortColumns);
    w.Line(1, Format("<lang id='%s'/>", UrlEncode(lang).c_str()));
    w.Line(1, Format("<memories visible='%s' position='%d'/>", Flag(memoriesVisible),
                     memoriesPosition));
    const char* show = groupItems == GroupItemsAll    ? "all"
                       : groupItems == GroupItemsNone ? "no"
                                                      : "unread";
    w.Line(1, Format("<groupitems show='%s' />", show));
    w.Line(1, Format("<unreaditems first='%s' />", Flag(unreadFirst)));
    w.Line(1, Format("<updateperiod>%s</updateperiod>",
                     FormatTimeOfDay(updatePeriod, DateFormatTime24).c_str()));
    w.Line(1, Format("<archive enable='%s' type='%s' depth='%d'/>", Flag(archiveEnabled),
                     archiveByRecords ? "records" : "days", archiveDepth));
    w.Line(1, Format("<last_version_check>%s</last_version_check>",
                     FormatDateTime(lastVersionCheck, DateFormatMDYTime12).c_str()));
    w.Line(1, Format("<descriptions show='%s' limitsymbols='%s' limitrows='%s' symbols='%d' "
                     "rows='%d'/>",
                     Flag(descShow), Flag(descLimitSymbols), Flag(descLimitRows), descSymbols,
                     descRows));
    w.String("agent", agent);
    w.String("xslstyle", xslStyle);
    w.Int("popupdelay", popupDelay);
    w.Bool("highlightreceived", highlightReceived);
    w.Int("connections", connections);
    w.Bool("private_networks_online", privateNetworksOnline);
    w.Bool("sorted_output", sortedOutput);
    w.String("unread_color", unreadColor);
    // The version notice's "Don't tell me again" must outlive the session; a file with the
    // default stays without the element, as older versions wrote it.
    if (!warnNewVersion)
        w.Line(1, "<warninngs><newversion>false</newversion></warninngs>");
    w.Line(0, "</settings>");
    return w.Take();
}

bool CSettings::ReadXml(const std::string& text) {
    // The parser keeps what it read of a document that is cut off, so a file truncated by a
    // crash would load half its values; only a document that ends its root is taken.
    std::string body = text;
    while (!body.empty() && std::isspace(static_cast<unsigned char>(body.back())))
        body.pop_back();
    XML::Document document;
    XML::Node* root = nullptr;
    try {
        root = document.Parse(body);
    } catch (const XML::Exception&) {
        return false;
    }
    if (root == nullptr || root->IsNull() || root->GetName() != "settings")
        return false;
    if (!EndsWithNoCase(body, "</settings>") && !(root->IsEmpty() && EndsWithNoCase(body, "/>")))
        return false;

    Reader r(*root);
    r.Bool("launch_on_startup", launchOnStartup);
    r.Bool("minimize_on_close", minimizeOnClose);
    r.Bool("minimize_on_start", minimizeOnStart);
    r.Bool("show_on_update", showOnUpdate);
    r.String("placement", placement);
    r.String("bloggerplacement", bloggerPlacement);
    if (const XML::Node* node = r.Find("encoding")) {
        for (const EncodingName& e : kEncodings) {
            if (node->GetValue() == e.name)
                encoding = e.code;
        }
    }
    if (const XML::Node* node = r.Find("mark_read")) {
        markReadEnabled = node->GetAttributeBool("enabled", true);
        markReadSeconds = node->GetAttributeInt("seconds", 2);
    }
    if (const XML::Node* node = r.Find("proxy")) {
        HTTP::CProxySettings::Values p = proxy.Get();
        p.mode = HTTP::CProxySettings::ModeFromStored(node->GetAttributeInt("type", 1));
        TextAttribute(*node, "server", p.host);
        p.port = node->GetAttributeInt("port", 0);
        TextAttribute(*node, "username", p.userName);
        TextAttribute(*node, "password", p.password);
        proxy.Set(p);
    }
    if (const XML::Node* style = r.Find("style")) {
        background = ChildText(*style, "background", background);
        const XML::Node* body = style->FindChild("body");
        if (!body->IsNull())
            TextAttribute(*body, "hot", hotColor);
    }
    if (const XML::Node* node = r.Find("blogger")) {
        std::string tool = UrlDecode(node->GetAttribute("tool"));
        if (tool == "build in")
            tool = kBuiltIn;
        blogger.tool = tool;
        if (tool == kBuiltIn) {
            blogger.utf8 = node->GetAttributeBool("utf8", false);
            blogger.service = ChildText(*node, "service", blogger.service);
            blogger.host = ChildText(*node, "host", blogger.host);
            blogger.page = ChildText(*node, "page", blogger.page);
            blogger.user = ChildText(*node, "user", blogger.user);
            blogger.password = ChildText(*node, "password", blogger.password);
        }
    }
    r.Int("lastid", lastId);
    r.Bool("external_browser", externalBrowser);
    if (const XML::Node* node = r.Find("silence_mode")) {
        silenceSound = node->GetAttributeBool("sound", false);
        silencePopups = node->GetAttributeBool("popups", false);
        silenceTitles = node->GetAttributeBool("titles", true);
    }
    r.Bool("fullscreen", fullscreen);
    r.String("smtpserver", smtpServer);
    r.String("mail", mail);
    if (const XML::Node* node = r.Find("headers")) {
        struct {
            const char* name;
            int width; // -1: the width is not read
        } const kRead[] = {{"title", 300},  {"received", 120}, {"published", 90},
                           {"subject", 90}, {"author", 90},    {"flagged", -1}};
        for (const auto& h : kRead) {
            const XML::Node* child = node->FindChild(h.name);
            if (child->IsNull())
                continue;
            Header& header = headers[h.name];
            header.visible = child->GetAttributeBool("visible", true);
            if (h.width >= 0)
                header.width = child->GetAttributeInt("width", h.width);
        }
    }
    auto readFont = [&r](const char* name, Font& font, int absentSize) {
        if (const XML::Node* node = r.Find(name)) {
            TextAttribute(*node, "name", font.name);
            font.size = node->GetAttributeInt("size", absentSize < 0 ? font.size : absentSize);
        }
    };
    readFont("itemsfont", itemsFont, 14);
    readFont("descfont", descFont, -1);
    readFont("treefont", treeFont, -1);
    if (const XML::Node* node = r.Find("twopanemode"))
        twoPaneMode = node->GetValue() == "true" ? 1 : 0;
    if (const XML::Node* node = r.Find("layout"))
        layoutVertical = node->GetAttributeBool("vertical", false);
    r.Int("columntreepos", columnTreePos);
    r.Int("columnitemspos", columnItemsPos);
    r.Bool("viewtoolbar", viewToolbar);
    r.Bool("viewstatusbar", viewStatusbar);
    r.Bool("sortcolumns", sortColumns);
    if (const XML::Node* node = r.Find("lang"))
        TextAttribute(*node, "id", lang);
    if (const XML::Node* node = r.Find("memories")) {
        memoriesVisible = node->GetAttributeBool("visible", true);
        memoriesPosition = node->GetAttributeInt("position", 400);
    }
    if (const XML::Node* node = r.Find("groupitems")) {
        const std::string& show = node->GetAttribute("show");
        groupItems = show == "all"  ? GroupItemsAll
                     : show == "no" ? GroupItemsNone
                                    : GroupItemsUnread;
    }
    if (const XML::Node* node = r.Find("unreaditems"))
        unreadFirst = node->GetAttributeBool("first", true);
    if (const XML::Node* node = r.Find("updateperiod"))
        updatePeriod = ParseDuration(node->GetValue());
    if (const XML::Node* node = r.Find("archive")) {
        archiveEnabled = node->GetAttributeBool("enable", false);
        archiveByRecords = node->GetAttribute("type") == "records";
        archiveDepth = node->GetAttributeInt("depth", 30);
    }
    if (const XML::Node* node = r.Find("last_version_check")) {
        UnixTime32 when = 0;
        if (ParseDateTime(node->GetValue(), DateFormatMDYTime12, when))
            lastVersionCheck = when;
    }
    if (const XML::Node* node = r.Find("descriptions")) {
        descShow = node->GetAttributeBool("show", true);
        descLimitSymbols = node->GetAttributeBool("limitsymbols", true);
        descLimitRows = node->GetAttributeBool("limitrows", true);
        descSymbols = node->GetAttributeInt("symbols", 250);
        descRows = node->GetAttributeInt("rows", 2);
    }
    r.String("agent", agent);
    r.String("xslstyle", xslStyle);
    r.Int("popupdelay", popupDelay);
    r.Bool("highlightreceived", highlightReceived);
    r.Int("connections", connections);
    if (connections > kMaxConnections)
        connections = kMaxConnections;
    // No update could ever start with a limit of 0.
    if (connections < 1)
        connections = 1;
    r.Bool("private_networks_online", privateNetworksOnline);
    r.Bool("sorted_output", sortedOutput);
    r.String("unread_color", unreadColor);
    r.Int("viewtype", viewType);
    if (const XML::Node* node = r.Find("warninngs")) {
        const XML::Node* child = node->FindChild("newversion");
        if (!child->IsNull())
            warnNewVersion = child->GetValue() == "true";
    }
    return true;
}

void CSettings::ApplyColumnDefaults() const {
    CFeedColumn::Defaults defaults;
    defaults.period = updatePeriod;
    defaults.archiveEnabled = archiveEnabled;
    defaults.archiveType = archiveByRecords ? 1 : 0;
    defaults.archiveDepth = archiveDepth;
    CFeedColumn::SetDefaults(defaults);
}

void CSettings::ApplyUserAgent() const {
    HTTP::SetUserAgent(agent);
}

CSettings::LoadResult CSettings::Load(const std::string& folder) {
    LoadResult result = LoadFile(folder);
    ApplyColumnDefaults();
    ApplyUserAgent();
    return result;
}

CSettings::LoadResult CSettings::LoadFile(const std::string& folder) {
    const std::string path = JoinPath(folder, kFileName);
    bool readOk = false;
    bool damaged = false;
    if (CSafeFileWriter::FileExists(path)) {
        std::string text = ReadWholeFile(path, readOk);
        if (readOk && ReadXml(text))
            return Loaded;
        if (!readOk)
            return Damaged;
        // Keep the damaged file for the user rather than writing over it at the next save.
        CSafeFileWriter::MoveFile(path, JoinPath(folder, kDamagedName));
        damaged = true;
    }
    // A save interrupted between its two renames leaves only the backup; a file left empty
    // or cut short by a crash soon after a save leaves a whole one there too. Ignoring it
    // would start with the defaults, and the second save from now would drop it.
    const std::string backup = JoinPath(folder, kBackupName);
    if (CSafeFileWriter::FileExists(backup)) {
        std::string text = ReadWholeFile(backup, readOk);
        if (readOk && ReadXml(text))
            return LoadedBackup;
    }
    return damaged ? Damaged : Missing;
}

bool CSettings::Save(const std::string& folder) const {
    CSafeFileWriter writer(JoinPath(folder, kFileName), JoinPath(folder, kTempName),
                           JoinPath(folder, kBackupName));
    if (!writer.Open())
        return false;
    writer.WriteText(WriteXml());
    return writer.Commit();
}
