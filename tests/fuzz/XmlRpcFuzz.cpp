// Fuzzes the XML-RPC reply reader: whatever it accepts must write out again as a reply it
// accepts, and from then on writing and reading must keep the value (the first pass may drop
// the blanks around texts, which the XML reader trims).
#include "foundation/XmlException.h"
#include "foundation/XmlRpcExeption.h"
#include "foundation/XmlRpcResponseParser.h"
#include "foundation/XmlRpcText.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    XMLRPC::MethodResponse response;
    XMLRPC::ResponseParser parser(response);
    try {
        if (!parser.ParseString(text))
            return 0;
    } catch (const XML::Exception&) {
        return 0;
    }
    // A reply whose params hold no value leaves the response as constructed, which is no
    // fault a reader would accept.
    if (response.IsFault() && response.GetValue().GetType() != XMLRPC::TypeStruct)
        return 0;
    XMLRPC::MethodResponse once;
    XMLRPC::MethodResponse twice;
    XMLRPC::ResponseParser onceParser(once);
    XMLRPC::ResponseParser twiceParser(twice);
    // Our own writer's text is always XML the reader accepts.
    if (!onceParser.ParseString(response.ToXml()) || once.IsOk() != response.IsOk())
        std::abort();
    if (!twiceParser.ParseString(once.ToXml()) ||
        twice.GetValue().ToXml() != once.GetValue().ToXml())
        std::abort();
    try {
        response.GetResult().ToXml();
    } catch (const XMLRPC::Exeption& e) {
        if (!response.IsFault() || e.GetCode() != response.GetFaultCode())
            std::abort();
    }
    XMLRPC::DecodeText(text);
    XMLRPC::ParseInt(text);
    XMLRPC::ParseDouble(text);
    return 0;
}
