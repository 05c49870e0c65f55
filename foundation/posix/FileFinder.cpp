/*
 * Walks a folder for names that match a pattern, one name per call. The first FindNext splits the
 * pattern into folder and mask and opens the folder, each call reads entries until one matches,
 * and reaching the end closes the folder so later calls return false.
 */
#include "foundation/FileFinder.h"

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>

struct CFileFinder::State {
    DIR* dir = nullptr;
    std::string folder;
    std::string mask;
};

CFileFinder::CFileFinder(std::string pattern) : m_pattern(std::move(pattern)) {}

CFileFinder::~CFileFinder() {
    if (m_state && m_state->dir)
        closedir(m_state->dir);
}

bool CFileFinder::FindNext() {
    if (!m_state) {
        m_state = std::make_unique<State>();
        std::string path = m_pattern;
        for (char& c : path)
            if (c == '\\')
                c = '/';
        std::string::size_type slash = path.rfind('/');
        m_state->folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
        m_state->mask = slash == std::string::npos ? path : path.substr(slash + 1);
        m_state->dir = opendir(m_state->folder.c_str());
    }
    if (!m_state->dir)
        return false;
    while (dirent* entry = readdir(m_state->dir)) {
        // FNM_PERIOD keeps names that start with "." out unless the mask starts with one too;
        // FNM_CASEFOLD makes matching ignore case.
        if (fnmatch(m_state->mask.c_str(), entry->d_name, FNM_PERIOD | FNM_CASEFOLD) != 0)
            continue;
        m_name = entry->d_name;
        struct stat st;
        m_isFolder =
            stat((m_state->folder + "/" + m_name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
        return true;
    }
    closedir(m_state->dir);
    m_state->dir = nullptr;
    return false;
}
