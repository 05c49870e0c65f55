#pragma once
// The document an update reads from disk (the downloaded cache file, or the user's own local
// file), read whole and held to the cap of a download's reply.
#include <string>

enum class DocumentRead { Read, Unreadable, TooLarge };

// Unreadable when the file cannot be opened or read; TooLarge, with nothing read, when it is
// larger than a reply may be.
DocumentRead ReadDocumentFile(const std::string& path, std::string& text);
