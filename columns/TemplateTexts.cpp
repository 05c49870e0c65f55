/*
 * Holds the two template interface texts behind one mutex: the getters return copies, and
 * SetTemplateTexts replaces both under a single hold of the lock.
 */
#include "columns/TemplateTexts.h"

#include <mutex>

namespace {

std::mutex g_lock;
std::string g_readComments = "(Read Comments)";
std::string g_noResults = "No results found";

} // namespace

std::string GetReadCommentsText() {
    std::lock_guard<std::mutex> lock(g_lock);
    return g_readComments;
}

std::string GetNoResultsText() {
    std::lock_guard<std::mutex> lock(g_lock);
    return g_noResults;
}

void SetTemplateTexts(const std::string& readComments, const std::string& noResults) {
    std::lock_guard<std::mutex> lock(g_lock);
    g_readComments = readComments;
    g_noResults = noResults;
}
