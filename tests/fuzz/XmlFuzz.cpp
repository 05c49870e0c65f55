// Fuzzes the XML reader, its writer and the percent-encoding of stored text. The input is
// copied into a buffer of exactly its size, so any read past the end trips the sanitizer.
#include "foundation/XmlDocument.h"
#include "foundation/XmlException.h"
#include "foundation/XmlNode.h"
#include "foundation/XmlTextTools.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::unique_ptr<char[]> text(new char[size ? size : 1]);
    if (size) {
        std::memcpy(text.get(), data, size);
    }
    XML::Document doc;
    try {
        XML::Node* root = doc.Parse(text.get(), size);
        root->ToXml(true, 0);
        root->GetInnerXml();
        XML::NodeList found;
        root->FindDescendants("item", found);
        root->FindChildNs("title", "dc", true)->GetAttributeInt("x", 0);
    } catch (const XML::Exception& e) {
        if (e.GetLine() < 1 || e.GetColumn() < 1) {
            std::abort();
        }
    }
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    if (UrlDecode(UrlEncode(bytes)) != bytes) {
        std::abort();
    }
    UrlDecode(bytes);
    const std::string escaped = EscapeXmlAttribute(bytes);
    if (escaped.find_first_of("\"<") != std::string::npos) {
        std::abort();
    }
    return 0;
}
