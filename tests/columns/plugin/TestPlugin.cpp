// A plug-in library for the host's tests, built in several variants (name, missing exports).
// Its settings text is "items=N;pad=M" (N items, each description padded with M characters),
// optionally with ";fail" (update fails) or ";overstate" (a result beyond the buffer and an
// unterminated buffer). Its settings page is a pointer to a zero-terminated text, which
// getOptionsDlgData hands back and setupOptionsDlg overwrites (the page holds 8,192 bytes).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#ifndef TEST_PLUGIN_NAME
#define TEST_PLUGIN_NAME "Tester"
#endif

namespace {

int g_updateCalls = 0;

std::string Setting(const std::string& settings, const char* key) {
    const std::string needle = std::string(key) + "=";
    std::string::size_type at = settings.find(needle);
    if (at == std::string::npos)
        return std::string();
    at += needle.size();
    return settings.substr(at, settings.find(';', at) - at);
}

} // namespace

extern "C" {

#ifndef NO_MARKER
bool RSSPlugin() {
    return true;
}
#endif
bool load() {
#ifdef REFUSE_LOAD
    return false;
#else
    return true;
#endif
}
void unload() {}
const char* name() {
    return TEST_PLUGIN_NAME;
}
#ifndef NO_DESCRIPTION
const char* description() {
    return "Test plug-in";
}
#endif
#ifndef NO_MENU
const char* menustring() {
    return TEST_PLUGIN_NAME " Feed";
}
#endif
void* icon() {
    return reinterpret_cast<void*>(static_cast<std::intptr_t>(0x1234));
}
void* createOptionDialog(void* parent) {
    return parent;
}

void setupOptionsDlg(const char* settings, int length, void* page) {
    if (settings && page && length >= 0 && length < 8192)
        std::memcpy(page, settings, static_cast<std::size_t>(length) + 1);
}

int getOptionsDlgData(void* page, char* buffer, int size) {
    const char* text = static_cast<const char*>(page);
    const int length = static_cast<int>(std::strlen(text));
    if (!buffer)
        return length;
    if (size < length)
        return -1;
    std::memcpy(buffer, text, static_cast<std::size_t>(length) + 1);
    return 1;
}

int update(const char* settings, int length, char* buffer, int size) {
    ++g_updateCalls;
    const std::string text(settings ? settings : "",
                           settings ? static_cast<std::size_t>(length) : 0);
    if (text.find("fail") != std::string::npos)
        return -1;
    if (text.find("overstate") != std::string::npos && buffer) {
        std::memset(buffer, 'x', static_cast<std::size_t>(size) + 1);
        return size + 1000;
    }
    const int items = std::atoi(Setting(text, "items").c_str());
    const int pad = std::atoi(Setting(text, "pad").c_str());
    std::string rss = "<rss><channel>";
    for (int i = 1; i <= items; ++i) {
        char title[64];
        std::snprintf(title, sizeof title, "<item><title>item %d</title><link>x:%d</link>", i, i);
        rss += title;
        rss += "<description>" + std::string(static_cast<std::size_t>(pad), 'p') +
               "</description></item>";
    }
    rss += "</channel></rss>";
    const int rssLength = static_cast<int>(rss.size());
    if (!buffer)
        return rssLength;
    if (size < rssLength)
        return -2;
    std::memcpy(buffer, rss.c_str(), rss.size() + 1);
    return 0;
}

int TestUpdateCalls() {
    return g_updateCalls;
}

} // extern "C"
