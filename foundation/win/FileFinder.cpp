/*
 * Lists names that match a pattern through FindFirstFileA and FindNextFileA. The first FindNext
 * opens the search and each later call moves to the next name; the search handle is closed only
 * when the finder is destroyed.
 */
#include "foundation/FileFinder.h"

#include <windows.h>

struct CFileFinder::State {
    HANDLE find = INVALID_HANDLE_VALUE;
    WIN32_FIND_DATAA data{};
};

CFileFinder::CFileFinder(std::string pattern) : m_pattern(std::move(pattern)) {}

CFileFinder::~CFileFinder() {
    if (m_state && m_state->find != INVALID_HANDLE_VALUE)
        FindClose(m_state->find);
}

bool CFileFinder::FindNext() {
    if (!m_state) {
        m_state = std::make_unique<State>();
        m_state->find = FindFirstFileA(m_pattern.c_str(), &m_state->data);
        // A failed first search keeps the invalid handle, so every later call also returns false.
        if (m_state->find == INVALID_HANDLE_VALUE)
            return false;
    } else if (m_state->find == INVALID_HANDLE_VALUE ||
               !FindNextFileA(m_state->find, &m_state->data)) {
        return false;
    }
    m_name = m_state->data.cFileName;
    m_isFolder = (m_state->data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    return true;
}
