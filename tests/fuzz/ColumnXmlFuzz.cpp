// Fuzzes the column-file and column-set reader. What it accepts is written out again, and the
// written text must read back into as many entries of the same kinds.
#include "columns/ColumnXmlReader.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

std::string Write(const std::vector<std::unique_ptr<CTreeEntry>>& entries) {
    std::string out = "<set>\n";
    for (const auto& entry : entries)
        entry->WriteXml(out, 1);
    return out + "</set>\n";
}

std::string Kinds(const std::vector<std::unique_ptr<CTreeEntry>>& entries) {
    std::string out;
    for (const auto& entry : entries)
        out += std::to_string(entry->GetType()) + ",";
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* text = reinterpret_cast<const char*>(data);
    CColumnXmlReader single;
    single.ReadSingleColumnXml(text, size);
    std::vector<std::unique_ptr<CTreeEntry>> entries;
    if (!CColumnXmlReader::ReadForTree(text, size, entries)) {
        if (!entries.empty())
            std::abort();
        return 0;
    }
    const std::string written = Write(entries);
    CColumnXmlReader again;
    if (!again.ReadColumnsXml(written.data(), written.size()))
        std::abort();
    if (Kinds(again.GetEntries()) != Kinds(entries))
        std::abort();
    return 0;
}
