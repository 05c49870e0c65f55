/*
 * Implements the shared test helpers. Fixture and corpus paths come from the GP_TEST_DATA_DIR and
 * GP_CORPUS_DIR macros, and file access goes through std::filesystem with UTF-8 paths. ZoneScope
 * sets TZ for one scope, and TempDir owns a uniquely named scratch folder.
 */
#include "tests/support/TestSupport.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace TestSupport {

std::string DataPath(const std::string& relative) {
    return std::string(GP_TEST_DATA_DIR) + "/" + relative;
}

bool HaveCorpus() {
    // True when the configured corpus path is not empty.
    return GP_CORPUS_DIR[0] != 0;
}

std::string CorpusPath(const std::string& relative) {
    return std::string(GP_CORPUS_DIR) + "/" + relative;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(fs::u8path(path), std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

bool WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(fs::u8path(path), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // False when the file could not be opened or a write failed, since the stream's error state
    // carries through to flush.
    return static_cast<bool>(out.flush());
}

std::vector<std::string> ListFiles(const std::string& folder) {
    std::vector<std::string> files;
    std::error_code ec;
    // A listing error stops the walk quietly and returns what was found so far. Sorting gives the
    // same order on every platform.
    for (fs::recursive_directory_iterator it(fs::u8path(folder), ec), end; !ec && it != end;
         it.increment(ec)) {
        if (it->is_regular_file())
            files.push_back(it->path().u8string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

namespace {

void SetZone(const char* zone) {
#ifdef _WIN32
    _putenv_s("TZ", zone);
    _tzset();
#else
    setenv("TZ", zone, 1);
    tzset();
#endif
}

} // namespace

ZoneScope::ZoneScope(const char* zone) {
    SetZone(zone);
}

ZoneScope::~ZoneScope() {
    // Restores UTC rather than the previous zone, which matches the TZ=UTC every test starts with.
    SetZone("UTC");
}

TempDir::TempDir() {
    static std::atomic<unsigned> counter{0};
    auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    // The counter keeps apart two folders created within the same clock tick.
    fs::path p = fs::temp_directory_path() /
                 ("gp-test-" + std::to_string(stamp) + "-" + std::to_string(counter++));
    fs::create_directories(p);
    m_path = p.u8string();
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code form keeps the destructor from throwing when removal fails.
    fs::remove_all(fs::u8path(m_path), ec);
}

std::string TempDir::File(const std::string& name) const {
    return m_path + "/" + name;
}

} // namespace TestSupport
