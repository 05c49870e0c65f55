// Speed of reading an XML-RPC reply whose result is one struct of many members, as a hostile
// or broken server may send: names in descending order (each would go to the front of a
// sorted list), up to a reply of about 31 MB, just under the download cap.
//   XmlRpcBench [benchmark flags]
#include "foundation/XmlRpcMethodResponse.h"
#include "foundation/XmlRpcResponseParser.h"
#include "foundation/XmlRpcStructValue.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>

namespace {

// A reply of one struct with the given number of members, names falling; each member is
// padded so that the reply reaches the given size.
std::string MakeReply(long members, std::size_t targetBytes) {
    std::string out = "<?xml version=\"1.0\"?>\n<methodResponse><params><param><value><struct>";
    const std::size_t perMember = targetBytes / static_cast<std::size_t>(members);
    const std::size_t padding = perMember > 80 ? perMember - 80 : 0;
    const std::string pad(padding, 'p');
    char name[32];
    for (long i = members; i > 0; --i) {
        std::snprintf(name, sizeof name, "m%09ld", i);
        out += "<member><name>";
        out += name;
        out += "</name><value><string>";
        out += pad;
        out += "</string></value></member>\n";
    }
    return out + "</struct></value></param></params></methodResponse>";
}

void ParseStruct(benchmark::State& state) {
    const long members = state.range(0);
    const std::size_t bytes = static_cast<std::size_t>(state.range(1));
    const std::string reply = MakeReply(members, bytes);
    for (auto _ : state) {
        XMLRPC::MethodResponse response;
        XMLRPC::ResponseParser parser(response);
        if (!parser.ParseString(reply) ||
            response.GetValue().AsStruct().Members().size() != static_cast<std::size_t>(members))
            state.SkipWithError("the reply was not read whole");
        benchmark::DoNotOptimize(response);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * reply.size()));
    state.counters["reply_MB"] = static_cast<double>(reply.size()) / (1024.0 * 1024.0);
}

BENCHMARK(ParseStruct)
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({100000, 0})
    ->Args({100000, 31 * 1024 * 1024})
    ->Args({300000, 31 * 1024 * 1024})
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
