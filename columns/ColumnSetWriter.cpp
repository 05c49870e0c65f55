#include "columns/ColumnSetWriter.h"

#include "columns/ColumnGroup.h"
#include "columns/IndentedText.h"
#include "columns/SafeFileWriter.h"

namespace {

void SetHead(std::string& out) {
    AppendIndentedLine(out, 0, "<?xml version=\"1.0\" ?>");
    AppendIndentedLine(out, 0, "<set>");
}

} // namespace

std::string CColumnSetWriter::MakeSet(const CColumnGroup& root) {
    std::string out;
    SetHead(out);
    for (const CTreeEntry* child : root.GetChildren()) {
        // Script columns depend on the local script files, so sets leave them out.
        if (child->GetType() != ENTRY_SCRIPT_COLUMN)
            child->WriteXml(out, 1);
    }
    AppendIndentedLine(out, 0, "</set>");
    return out;
}

std::string CColumnSetWriter::MakeGroupSet(const CColumnGroup& group) {
    std::string out;
    SetHead(out);
    group.WriteXml(out, 1);
    AppendIndentedLine(out, 0, "</set>");
    return out;
}

std::string CColumnSetWriter::MakeColumnFile(const CTreeEntry& entry) {
    std::string out;
    entry.WriteXml(out, 0);
    return out;
}

bool CColumnSetWriter::WriteSet(const std::string& path, const CColumnGroup& root) {
    return WriteText(path, MakeSet(root));
}

bool CColumnSetWriter::WriteGroupSet(const std::string& path, const CColumnGroup& group) {
    return WriteText(path, MakeGroupSet(group));
}

bool CColumnSetWriter::WriteColumnFile(const std::string& path, const CTreeEntry& entry) {
    if (!CanWriteColumnFile(entry))
        return false;
    return WriteText(path, MakeColumnFile(entry));
}

bool CColumnSetWriter::CanWriteColumnFile(const CTreeEntry& entry) {
    // A script column is made from its script file: its column XML would read back as an
    // empty web column. Groups and folders are no column.
    const int type = entry.GetType();
    return type != ENTRY_SCRIPT_COLUMN && type != ENTRY_GROUP && type != ENTRY_MEMORY_FOLDER;
}

bool CColumnSetWriter::WriteText(const std::string& path, const std::string& text) {
    CSafeFileWriter writer(path, path + ".tmp", std::string());
    if (!writer.Open())
        return false;
    writer.WriteText(text);
    return writer.Commit();
}
