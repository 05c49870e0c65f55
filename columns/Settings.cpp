/*
 * Holds the program's settings in g_Settings and stores them as settings.xml. One ordered table of
 * keys drives both directions: a key either points at a member (a flag, a number or
 * percent-encoded text) or carries its own writer and reader. WriteXml walks the table in file
 * order, while ReadXml looks up each key's element under the root, so elements in any order are
 * read and missing ones keep the constructor's defaults. Load reads the main file, falls back to
 * the backup, then pushes column defaults and the user agent to their users; Save goes through
 * CSafeFileWriter with a temporary and a backup name. The mail server and address are read and
 * written under one mutex.
 */
#include "columns/Settings.h"

#include "columns/FeedColumn.h"
#include "columns/FeedItem.h"
#include "columns/SafeFileWriter.h"
#include "columns/SettingsXml.h"
#include "foundation/Charset.h"
#include "foundation/DateTime.h"
#include "foundation/XmlDocument.h"
#include "foundation/XmlException.h"
#include "foundation/XmlTextTools.h"

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <variant>
#include <vector>

CSettings g_Settings;

namespace {

// Save passes the main, temp and backup names to CSafeFileWriter. LoadFile reads the main name,
// then the backup, and moves a main file that does not parse to the damaged name.
const char kFileName[] = "settings.xml";
const char kTempName[] = "settingstemp.xml";
const char kBackupName[] = "settings.bak";
const char kDamagedName[] = "settings.damaged";
// Only this blogger tool has service, host, page, user and password settings stored with it.
const char kBuiltIn[] = "built in";

struct EncodingName {
    int code;
    const char* name;
};
// Codes are stored by name. Writing an unknown code gives the first entry's name; reading an
// unknown name leaves the code as it was. DisplayCharsetOfSettings casts the code to CharsetKind.
const EncodingName kEncodings[] = {
    {0, "Automatic"}, {1, "Western Europe"},   {2, "Cyrillic Windows"},
    {3, "KOI8R"},     {5, "Central European"}, {8, "Baltic"},
    {9, "Arabic"}};

// The header columns the file holds, in the order they are written, with the width a
// column element without one takes (-1: the width is not read).
struct HeaderKey {
    const char* name;
    int absentWidth;
};
// Only these six are written and read; the constructor's "read" and "persistant" entries never
// reach the file. For flagged, a width in the file is ignored and the current width stays.
const HeaderKey kHeaderKeys[] = {{"title", 300},  {"received", 120}, {"published", 90},
                                 {"subject", 90}, {"author", 90},    {"flagged", -1}};

const char* Flag(bool on) {
    return on ? "true" : "false";
}

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The first pass measures; the second writes through a copy of the list, because the first pass
// consumes it. The +1 is room for the terminator, trimmed off afterwards. Example: "%d" with 42
// gives size 2, a buffer of 3, then "42". A size of 0 or below gives an empty string.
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
    // strtol stops at the first non-digit, so "12px" gives 12 and "abc" gives 0. Values outside
    // int range are clamped to its limits.
    long value = std::strtol(p, nullptr, 10);
    if (value > 2147483647L)
        return 2147483647;
    if (value < -2147483647L - 1)
        return -2147483647 - 1;
    return static_cast<int>(value);
}

// The byte-wise, locale-based tolower check is how ReadXml finds the closing tag whatever its
// case.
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

// Lines of the file: a depth of tabs, the text, a line break.
class Writer {
public:
    // The tab depth gives the file's nesting: 0 for the root, 1 for keys, 2 for their children.
    void Line(int depth, const std::string& text) {
        m_out += RepeatChar(depth, '\t');
        m_out += text;
        m_out += '\n';
    }
    // Moves the text out, so it is called once, after the last line.
    std::string Take() { return std::move(m_out); }

private:
    std::string m_out;
};

// An attribute holding free text; a missing one leaves the value.
void TextAttribute(const XML::Node& node, const char* name, std::string& value) {
    if (node.GetAttributes() == nullptr)
        return;
    for (const XML::Attribute& attribute : *node.GetAttributes()) {
        if (attribute.Name() == name) {
            value = UrlDecode(std::string(attribute.Value()));
            return;
        }
    }
}

// An absent child keeps `current`, so a reader can pass in the member and keep its value.
std::string ChildText(const XML::Node& node, const char* name, const std::string& current) {
    const XML::Node* child = node.FindChild(name);
    return child->IsNull() ? current : UrlDecode(child->GetValue());
}

// Reads in 16 KiB chunks until fread returns 0. `ok` is true only when no stream error occurred,
// so a read cut short by an error is told apart from end of file. A file that cannot be opened
// gives an empty text and false.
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

using WriteFn = void (*)(const CSettings&, Writer&);
using ReadFn = void (*)(CSettings&, const XML::Node&);
using Field =
    std::variant<std::monostate, bool CSettings::*, int CSettings::*, std::string CSettings::*>;

// One key of the file. A simple key names its field (a flag, a number, or free text, which
// is stored percent-encoded); a compound key has its own writer and reader. The reader is
// called only when the element is there.
struct Key {
    const char* name;
    Field field;
    WriteFn write;
    ReadFn read;
    bool onlyWhenNotEmpty; // free text: no element for an empty text
    bool neverWritten;     // read from older files, never written back
};

// With no writer or reader, WriteKey and ReadKey handle the key by the type its member pointer
// holds.
Key Simple(const char* name, Field field, bool onlyWhenNotEmpty = false) {
    return {name, field, nullptr, nullptr, onlyWhenNotEmpty, false};
}
// The empty field leaves WriteKey and ReadKey only the two functions to use.
Key Compound(const char* name, WriteFn write, ReadFn read) {
    return {name, Field(), write, read, false, false};
}
// Never written. With a reader, the reader handles the element; without one, the field is read by
// its type.
Key ReadOnly(const char* name, Field field, ReadFn read = nullptr) {
    return {name, field, nullptr, read, false, true};
}

void WriteFont(Writer& w, const char* name, const CSettings::Font& font) {
    w.Line(1, Format("<%s name='%s' size='%d'/>", name, UrlEncode(font.name).c_str(), font.size));
}
// A missing size takes absentSize, or keeps the current one when that is negative.
void ReadFont(const XML::Node& node, CSettings::Font& font, int absentSize) {
    TextAttribute(node, "name", font.name);
    // The font name keeps its current value when the attribute is missing.
    font.size = node.GetAttributeInt("size", absentSize < 0 ? font.size : absentSize);
}

// Every key of settings.xml, in the order of the file; reading and writing both walk it.
const std::vector<Key>& Keys() {
    // Built once, on the first call. Its order is the order written to the file; reading looks
    // each key up by name instead.
    static const std::vector<Key> keys = {
        Simple("launch_on_startup", &CSettings::launchOnStartup),
        Simple("minimize_on_close", &CSettings::minimizeOnClose),
        Simple("minimize_on_start", &CSettings::minimizeOnStart),
        Simple("show_on_update", &CSettings::showOnUpdate),
        Simple("placement", &CSettings::placement, true),
        Simple("bloggerplacement", &CSettings::bloggerPlacement, true),
        Compound(
            "encoding",
            [](const CSettings& s, Writer& w) {
                // If several entries shared a code, the last one would win; an unmatched code
                // writes the first entry's name.
                const char* name = kEncodings[0].name;
                for (const EncodingName& e : kEncodings) {
                    if (e.code == s.encoding)
                        name = e.name;
                }
                w.Line(1, WriteXmlString("encoding", name));
            },
            [](CSettings& s, const XML::Node& node) {
                for (const EncodingName& e : kEncodings) {
                    if (node.GetValue() == e.name)
                        s.encoding = e.code;
                }
            }),
        Compound(
            "mark_read",
            [](const CSettings& s, Writer& w) {
                w.Line(1, Format("<mark_read enabled='%s' seconds='%d'/>", Flag(s.markReadEnabled),
                                 s.markReadSeconds));
            },
            [](CSettings& s, const XML::Node& node) {
                // The defaults apply per attribute, so an element lacking "seconds" gets 2, not
                // the constructor's 5.
                s.markReadEnabled = node.GetAttributeBool("enabled", true);
                s.markReadSeconds = node.GetAttributeInt("seconds", 2);
            }),
        Compound(
            "proxy",
            [](const CSettings& s, Writer& w) {
                const HTTP::CProxySettings::Values p = s.proxy.Get();
                w.Line(1, Format("<proxy type='%d' server='%s' port='%d' username='%s' "
                                 "password='%s'/>",
                                 p.mode, UrlEncode(p.host).c_str(), p.port,
                                 UrlEncode(p.userName).c_str(), UrlEncode(p.password).c_str()));
            },
            [](CSettings& s, const XML::Node& node) {
                // Starting from the current values, a missing server, username or password keeps
                // what is set. A missing type becomes ModeFromStored(1), and a missing port
                // becomes 0.
                HTTP::CProxySettings::Values p = s.proxy.Get();
                p.mode = HTTP::CProxySettings::ModeFromStored(node.GetAttributeInt("type", 1));
                TextAttribute(node, "server", p.host);
                p.port = node.GetAttributeInt("port", 0);
                TextAttribute(node, "username", p.userName);
                TextAttribute(node, "password", p.password);
                s.proxy.Set(p);
            }),
        Compound(
            "style",
            [](const CSettings& s, Writer& w) {
                w.Line(1, "<style>");
                w.Line(2, WriteXmlString("background", UrlEncode(s.background)));
                w.Line(2, Format("<body hot='%s'/>", UrlEncode(s.hotColor).c_str()));
                w.Line(1, "</style>");
            },
            [](CSettings& s, const XML::Node& node) {
                s.background = ChildText(node, "background", s.background);
                const XML::Node* body = node.FindChild("body");
                if (!body->IsNull())
                    TextAttribute(*body, "hot", s.hotColor);
            }),
        Compound(
            "blogger",
            [](const CSettings& s, Writer& w) {
                const CSettings::Blogger& b = s.blogger;
                // An empty tool writes no element, so reading leaves the tool as it was. Any tool
                // but the built-in one stores only its name.
                if (b.tool.empty())
                    return;
                if (b.tool != kBuiltIn) {
                    w.Line(1, Format("<blogger tool='%s'/>", UrlEncode(b.tool).c_str()));
                    return;
                }
                w.Line(1, Format("<blogger tool='%s' utf8='%s'>", UrlEncode(b.tool).c_str(),
                                 Flag(b.utf8)));
                w.Line(2, WriteXmlString("service", UrlEncode(b.service)));
                w.Line(2, WriteXmlString("host", UrlEncode(b.host)));
                w.Line(2, WriteXmlString("page", UrlEncode(b.page)));
                w.Line(2, WriteXmlString("user", UrlEncode(b.user)));
                w.Line(2, WriteXmlString("password", UrlEncode(b.password)));
                w.Line(1, "</blogger>");
            },
            [](CSettings& s, const XML::Node& node) {
                CSettings::Blogger& b = s.blogger;
                // "build in" is read as the built-in tool. For any other tool, the service fields
                // below keep their current values.
                std::string tool = UrlDecode(node.GetAttribute("tool"));
                if (tool == "build in")
                    tool = kBuiltIn;
                b.tool = tool;
                if (tool != kBuiltIn)
                    return;
                b.utf8 = node.GetAttributeBool("utf8", false);
                b.service = ChildText(node, "service", b.service);
                b.host = ChildText(node, "host", b.host);
                b.page = ChildText(node, "page", b.page);
                b.user = ChildText(node, "user", b.user);
                b.password = ChildText(node, "password", b.password);
            }),
        Simple("lastid", &CSettings::lastId),
        Simple("external_browser", &CSettings::externalBrowser),
        Compound(
            "silence_mode",
            [](const CSettings& s, Writer& w) {
                w.Line(1,
                       Format("<silence_mode sound='%s' popups='%s' titles='%s'/>",
                              Flag(s.silenceSound), Flag(s.silencePopups), Flag(s.silenceTitles)));
            },
            [](CSettings& s, const XML::Node& node) {
                s.silenceSound = node.GetAttributeBool("sound", false);
                s.silencePopups = node.GetAttributeBool("popups", false);
                s.silenceTitles = node.GetAttributeBool("titles", true);
            }),
        Simple("fullscreen", &CSettings::fullscreen),
        Simple("smtpserver", &CSettings::smtpServer, true),
        Simple("mail", &CSettings::mail, true),
        Compound(
            "headers",
            [](const CSettings& s, Writer& w) {
                w.Line(1, "<headers>");
                for (const HeaderKey& h : kHeaderKeys) {
                    auto it = s.headers.find(h.name);
                    // A column missing from the map writes a default Header.
                    const CSettings::Header header =
                        it == s.headers.end() ? CSettings::Header() : it->second;
                    w.Line(2, Format("<%s visible='%s' width='%d'/>", h.name, Flag(header.visible),
                                     header.width));
                }
                w.Line(1, "</headers>");
            },
            [](CSettings& s, const XML::Node& node) {
                for (const HeaderKey& h : kHeaderKeys) {
                    const XML::Node* child = node.FindChild(h.name);
                    if (child->IsNull())
                        continue;
                    // operator[] creates the entry when the file has a column the map lacks. A
                    // child without width takes absentWidth; for example, title gets 300.
                    CSettings::Header& header = s.headers[h.name];
                    header.visible = child->GetAttributeBool("visible", true);
                    if (h.absentWidth >= 0)
                        header.width = child->GetAttributeInt("width", h.absentWidth);
                }
            }),
        Compound(
            "itemsfont",
            [](const CSettings& s, Writer& w) { WriteFont(w, "itemsfont", s.itemsFont); },
            [](CSettings& s, const XML::Node& node) { ReadFont(node, s.itemsFont, 14); }),
        Compound(
            "descfont", [](const CSettings& s, Writer& w) { WriteFont(w, "descfont", s.descFont); },
            [](CSettings& s, const XML::Node& node) { ReadFont(node, s.descFont, -1); }),
        Compound(
            "treefont", [](const CSettings& s, Writer& w) { WriteFont(w, "treefont", s.treeFont); },
            [](CSettings& s, const XML::Node& node) { ReadFont(node, s.treeFont, -1); }),
        Compound(
            "twopanemode",
            [](const CSettings& s, Writer& w) {
                // The int is stored as a flag and read back as 1 or 0, so any value other than 1
                // comes back as 0.
                w.Line(1, WriteXmlBool("twopanemode", s.twoPaneMode == 1));
            },
            [](CSettings& s, const XML::Node& node) {
                s.twoPaneMode = IsTrueValue(node.GetValue()) ? 1 : 0;
            }),
        Compound(
            "layout",
            [](const CSettings& s, Writer& w) {
                w.Line(1, Format("<layout vertical='%s' />", Flag(s.layoutVertical)));
            },
            [](CSettings& s, const XML::Node& node) {
                s.layoutVertical = node.GetAttributeBool("vertical", false);
            }),
        Simple("columntreepos", &CSettings::columnTreePos),
        Simple("columnitemspos", &CSettings::columnItemsPos),
        Simple("viewtoolbar", &CSettings::viewToolbar),
        Simple("viewstatusbar", &CSettings::viewStatusbar),
        Simple("sortcolumns", &CSettings::sortColumns),
        Compound(
            "lang",
            [](const CSettings& s, Writer& w) {
                w.Line(1, Format("<lang id='%s'/>", UrlEncode(s.lang).c_str()));
            },
            [](CSettings& s, const XML::Node& node) { TextAttribute(node, "id", s.lang); }),
        Compound(
            "memories",
            [](const CSettings& s, Writer& w) {
                w.Line(1, Format("<memories visible='%s' position='%d'/>", Flag(s.memoriesVisible),
                                 s.memoriesPosition));
            },
            [](CSettings& s, const XML::Node& node) {
                s.memoriesVisible = node.GetAttributeBool("visible", true);
                s.memoriesPosition = node.GetAttributeInt("position", 400);
            }),
        Compound(
            "groupitems",
            [](const CSettings& s, Writer& w) {
                // A missing or unknown "show" value reads as the unread setting.
                const char* show = s.groupItems == CSettings::GroupItemsAll    ? "all"
                                   : s.groupItems == CSettings::GroupItemsNone ? "no"
                                                                               : "unread";
                w.Line(1, Format("<groupitems show='%s' />", show));
            },
            [](CSettings& s, const XML::Node& node) {
                const std::string& show = node.GetAttribute("show");
                s.groupItems = show == "all"  ? CSettings::GroupItemsAll
                               : show == "no" ? CSettings::GroupItemsNone
                                              : CSettings::GroupItemsUnread;
            }),
        Compound(
            "unreaditems",
            [](const CSettings& s, Writer& w) {
                w.Line(1, Format("<unreaditems first='%s' />", Flag(s.unreadFirst)));
            },
            [](CSettings& s, const XML::Node& node) {
                s.unreadFirst = node.GetAttributeBool("first", true);
            }),
        Compound(
            "updateperiod",
            [](const CSettings& s, Writer& w) {
                w.Line(1, WriteXmlString("updateperiod",
                                         FormatTimeOfDay(s.updatePeriod, DateFormatTime24)));
            },
            [](CSettings& s, const XML::Node& node) {
                // Written as a 24-hour time of day and read back with ParseDuration.
                s.updatePeriod = ParseDuration(node.GetValue());
            }),
        Compound(
            "archive",
            [](const CSettings& s, Writer& w) {
                w.Line(1,
                       Format("<archive enable='%s' type='%s' depth='%d'/>", Flag(s.archiveEnabled),
                              s.archiveByRecords ? "records" : "days", s.archiveDepth));
            },
            [](CSettings& s, const XML::Node& node) {
                s.archiveEnabled = node.GetAttributeBool("enable", false);
                // Any type other than "records", including a missing one, means days.
                s.archiveByRecords = node.GetAttribute("type") == "records";
                s.archiveDepth = node.GetAttributeInt("depth", 30);
            }),
        Compound(
            "last_version_check",
            [](const CSettings& s, Writer& w) {
                w.Line(1, WriteXmlString("last_version_check",
                                         FormatDateTime(s.lastVersionCheck, DateFormatMDYTime12)));
            },
            [](CSettings& s, const XML::Node& node) {
                UnixTime32 when = 0;
                // A date that does not parse leaves the previous value, which the constructor sets
                // to the time of start-up.
                if (ParseDateTime(node.GetValue(), DateFormatMDYTime12, when))
                    s.lastVersionCheck = when;
            }),
        Compound(
            "descriptions",
            [](const CSettings& s, Writer& w) {
                w.Line(1, Format("<descriptions show='%s' limitsymbols='%s' limitrows='%s' "
                                 "symbols='%d' rows='%d'/>",
                                 Flag(s.descShow), Flag(s.descLimitSymbols), Flag(s.descLimitRows),
                                 s.descSymbols, s.descRows));
            },
            [](CSettings& s, const XML::Node& node) {
                s.descShow = node.GetAttributeBool("show", true);
                s.descLimitSymbols = node.GetAttributeBool("limitsymbols", true);
                s.descLimitRows = node.GetAttributeBool("limitrows", true);
                s.descSymbols = node.GetAttributeInt("symbols", 250);
                s.descRows = node.GetAttributeInt("rows", 2);
            }),
        Simple("agent", &CSettings::agent),
        Simple("xslstyle", &CSettings::xslStyle),
        Simple("popupdelay", &CSettings::popupDelay),
        Simple("highlightreceived", &CSettings::highlightReceived),
        Compound(
            "connections",
            [](const CSettings& s, Writer& w) {
                w.Line(1, WriteXmlInt("connections", s.connections));
            },
            [](CSettings& s, const XML::Node& node) {
                // No update could ever start with a limit of 0.
                s.connections =
                    std::max(1, std::min(LeadingInt(node.GetValue()), CSettings::kMaxConnections));
            }),
        // Keys of our own, after the shared ones.
        Simple("private_networks_online", &CSettings::privateNetworksOnline),
        Simple("sorted_output", &CSettings::sortedOutput),
        Simple("unread_color", &CSettings::unreadColor),
        ReadOnly("viewtype", &CSettings::viewType),
        ReadOnly("warninngs", Field(),
                 [](CSettings& s, const XML::Node& node) {
                     // This key comes before "new_version_notice" in the table, so when a file has
                     // both, the later key's value is the one that stays.
                     const XML::Node* child = node.FindChild("newversion");
                     if (!child->IsNull())
                         s.warnNewVersion = IsTrueValue(child->GetValue());
                 }),
        // The version notice's "Don't tell me again" outlives the session under a key of
        // our own; older files kept it in "warninngs" above.
        Simple("new_version_notice", &CSettings::warnNewVersion),
    };
    return keys;
}

// Free text is percent-encoded on the way out; a key flagged onlyWhenNotEmpty writes no element
// for empty text.
void WriteKey(const CSettings& s, const Key& key, Writer& w) {
    if (key.neverWritten)
        return;
    if (key.write) {
        key.write(s, w);
    } else if (auto flag = std::get_if<bool CSettings::*>(&key.field)) {
        w.Line(1, WriteXmlBool(key.name, s.**flag));
    } else if (auto number = std::get_if<int CSettings::*>(&key.field)) {
        w.Line(1, WriteXmlInt(key.name, s.**number));
    } else if (auto text = std::get_if<std::string CSettings::*>(&key.field)) {
        if (!key.onlyWhenNotEmpty || !(s.**text).empty())
            w.Line(1, WriteXmlString(key.name, UrlEncode(s.**text)));
    }
}

// An absent element leaves the member untouched. Flags go through IsTrueValue, numbers through
// LeadingInt, and texts through UrlDecode.
void ReadKey(CSettings& s, const Key& key, const XML::Node& root) {
    const XML::Node* node = root.FindChild(key.name);
    if (node->IsNull())
        return;
    if (key.read) {
        key.read(s, *node);
    } else if (auto flag = std::get_if<bool CSettings::*>(&key.field)) {
        s.** flag = IsTrueValue(node->GetValue());
    } else if (auto number = std::get_if<int CSettings::*>(&key.field)) {
        s.** number = LeadingInt(node->GetValue());
    } else if (auto text = std::get_if<std::string CSettings::*>(&key.field)) {
        s.** text = UrlDecode(node->GetValue());
    }
}

} // namespace

namespace {
// Reads the global's encoding on every call, so a change in g_Settings reaches the next decode.
CharsetKind DisplayCharsetOfSettings() {
    return static_cast<CharsetKind>(g_Settings.encoding);
}
} // namespace

// These values stay whenever the file lacks a key or holds no file at all. The proxy member refers
// to the object passed in, and reading and writing the proxy go through its Get and Set.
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
    // Texts decoded anywhere (entities of feed titles) land in the code page the program shows.
    SetDisplayCharsetSource(DisplayCharsetOfSettings);
    // Only six of these eight are stored in the file; see kHeaderKeys.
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
    for (const Key& key : Keys())
        WriteKey(*this, key, w);
    w.Line(0, "</settings>");
    return w.Take();
}

bool CSettings::ReadXml(const std::string& text) {
    // The parser keeps what it read of a document that is cut off, so a file truncated by a
    // crash would load half its values; only a document that ends its root is taken.
    std::string body = text;
    // Trailing whitespace is trimmed so that the end check below sees the closing tag.
    while (!body.empty() && std::isspace(static_cast<unsigned char>(body.back())))
        body.pop_back();
    XML::Document document;
    XML::Node* root = nullptr;
    try {
        // Every check comes before any key is read, so a rejected text leaves every member as it
        // was.
        root = document.Parse(body);
    } catch (const XML::Exception&) {
        return false;
    }
    if (root == nullptr || root->IsNull() || root->GetName() != "settings")
        return false;
    // Accepted endings are "</settings>", or "/>" when the root is a self-closed empty element.
    if (!EndsWithNoCase(body, "</settings>") && !(root->IsEmpty() && EndsWithNoCase(body, "/>")))
        return false;

    // True even when no key is found: the members then keep their current values.
    for (const Key& key : Keys())
        ReadKey(*this, key, *root);
    return true;
}

void CSettings::ApplyColumnDefaults() const {
    CFeedColumn::Defaults defaults;
    defaults.period = updatePeriod;
    defaults.archiveEnabled = archiveEnabled;
    // 1 stands for the records rule and 0 for the days rule.
    defaults.archiveType = archiveByRecords ? 1 : 0;
    defaults.archiveDepth = archiveDepth;
    CFeedColumn::SetDefaults(defaults);
}

void CSettings::ApplyUserAgent() const {
    HTTP::SetUserAgent(agent);
}

CSettings::LoadResult CSettings::Load(const std::string& folder) {
    LoadResult result = LoadFile(folder);
    // Applied whatever the result, so with no file the constructor's values still reach the
    // columns and the HTTP layer.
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
        // A read error leaves the file in place and the backup untried.
        if (!readOk)
            return Damaged;
        // Keep the damaged file for the user rather than writing over it at the next save.
        CSafeFileWriter::MoveFile(path, JoinPath(folder, kDamagedName));
        // The backup is tried next, after the file has been moved aside.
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
    // Damaged only when the main file existed and did not parse, and the backup did not help
    // either.
    return damaged ? Damaged : Missing;
}

bool CSettings::Save(const std::string& folder) const {
    CSafeFileWriter writer(JoinPath(folder, kFileName), JoinPath(folder, kTempName),
                           JoinPath(folder, kBackupName));
    // Nothing is written when the writer cannot open; the result of Commit becomes the result of
    // the save.
    if (!writer.Open())
        return false;
    writer.WriteText(WriteXml());
    return writer.Commit();
}

std::mutex& CSettings::GetMailLock() {
    // A function-local static, so every CSettings object shares this one mutex.
    static std::mutex lock;
    return lock;
}

void CSettings::GetMail(std::string& server, std::string& address) const {
    // Taking both values under the lock means a reader never pairs the server from one SetMail
    // call with the address from another.
    std::lock_guard<std::mutex> lock(GetMailLock());
    server = smtpServer;
    address = mail;
}

void CSettings::SetMail(const std::string& server, const std::string& address) {
    std::lock_guard<std::mutex> lock(GetMailLock());
    smtpServer = server;
    mail = address;
}
