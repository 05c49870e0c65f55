// Every document of the shared corpus of real feeds goes through the parser: well-formed or
// not, none may crash it; most real feeds must parse.
#include "foundation/XmlDocument.h"
#include "foundation/XmlException.h"
#include "tests/support/TestSupport.h"

#include <cstdio>
#include <gtest/gtest.h>

namespace {

TEST(XmlCorpus, ParsesEveryFileWithoutCrashing) {
    const std::vector<std::string> files =
        TestSupport::ListFiles(TestSupport::CorpusPath("feedparser"));
    ASSERT_GT(files.size(), 100u);
    size_t parsed = 0;
    size_t refused = 0;
    size_t wellFormedRefused = 0;
    for (const std::string& path : files) {
        const std::string bytes = TestSupport::ReadFile(path);
        XML::Document doc;
        try {
            XML::Node* root = doc.Parse(bytes);
            if (!root->IsNull()) {
                root->ToXml(true, 0);
                root->GetInnerXml();
            }
            ++parsed;
        } catch (const XML::Exception& e) {
            ++refused;
            if (path.find("/wellformed/") != std::string::npos) {
                ++wellFormedRefused;
                std::printf("refused %s: %s\n", path.c_str(), e.what());
            }
        }
    }
    std::printf("corpus: %zu files, %zu parsed, %zu refused (%zu of them in wellformed/)\n",
                files.size(), parsed, refused, wellFormedRefused);
    EXPECT_GT(parsed, refused);
    // Every feed the corpus files as well-formed must be read.
    EXPECT_EQ(wellFormedRefused, 0u);
}

} // namespace
