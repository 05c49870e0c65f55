#pragma once
// Small helpers shared by the test programs: where the fixtures are, reading them, and a
// scratch folder that is removed afterwards.
#include <string>
#include <vector>

namespace TestSupport {

// Full path of a fixture under tests/data.
std::string DataPath(const std::string& relative);
// True when the shared corpus of real feeds was found at configure time.
bool HaveCorpus();
// Full path of a document under the shared corpus of real feeds.
std::string CorpusPath(const std::string& relative);
// Whole file as bytes; empty when it cannot be read (the test then fails on its content).
std::string ReadFile(const std::string& path);
bool WriteFile(const std::string& path, const std::string& bytes);
// Every regular file below a folder, recursively, sorted.
std::vector<std::string> ListFiles(const std::string& folder);

// ctest runs every test with TZ=UTC; this switches the local zone for one test and back.
class ZoneScope {
public:
    explicit ZoneScope(const char* zone);
    ~ZoneScope();
    ZoneScope(const ZoneScope&) = delete;
    ZoneScope& operator=(const ZoneScope&) = delete;
};

// A fresh folder for one test, deleted with its contents when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& Path() const { return m_path; }
    std::string File(const std::string& name) const;

private:
    std::string m_path;
};

} // namespace TestSupport
