/*
 * Parses a feed-list document and hands it to the reader its root calls for, replacing the
 * caller's list only after the XML has parsed completely. ReadFile puts a size-capped whole-file
 * read in front of that.
 */
#include "columns/FeedListDocument.h"

#include "columns/FeedListItemReader.h"
#include "columns/OcsReader.h"
#include "columns/OpmlReader.h"
#include "foundation/XmlDocument.h"

#include <cstdio>
#include <exception>

bool CFeedListDocument::Parse(const std::string& text, CImportList& list, Kind kind) {
    XML::Document document;
    try {
        document.Parse(text);
    } catch (const std::exception&) {
        return false;
    }
    // A parse that throws, is incomplete or has no root leaves the list untouched.
    if (!document.IsComplete() || document.GetRoot()->IsNull())
        return false;
    // The readers fill a list of their own, so a reader that fails part way adds nothing.
    CImportList found(list.GetName());
    const XML::Node& root = *document.GetRoot();
    // KindOpmlOnly skips the root checks, so an OCS or feedlists document is read as OPML.
    if (kind == KindOpmlOnly) {
        COpmlReader::Read(document, found);
    } else if (!root.FindChild("rdf:description")->IsNull()) {
        COcsReader::Read(document, found);
    } else if (root.GetName() == "feedlists") {
        CFeedListItemReader::Read(document, found);
    } else {
        COpmlReader::Read(document, found);
    }
    // The whole list is replaced: the entries it held before are dropped and only its name carries
    // over.
    list = std::move(found);
    return true;
}

bool CFeedListDocument::ReadFile(const std::string& path, CImportList& list, Kind kind) {
    std::string text;
    return LoadText(path, text) && Parse(text, list, kind);
}

bool CFeedListDocument::LoadText(const std::string& path, std::string& text) {
    text.clear();
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    char buffer[16384];
    std::size_t got;
    bool tooLarge = false;
    // Reading stops once the text passes kMaxFile. A file of exactly kMaxFile bytes is accepted,
    // and a larger one costs at most one extra block.
    while (!tooLarge && (got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        text.append(buffer, got);
        tooLarge = text.size() > kMaxFile;
    }
    // ferror tells a read error apart from end of file. On either failure, text may hold a partial
    // read.
    const bool readOk = !std::ferror(file);
    std::fclose(file);
    return readOk && !tooLarge;
}
