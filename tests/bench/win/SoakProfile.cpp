// Writes the data folder of a memory soak run (scripts/soak-memory.sh): the feeds on a server
// on 127.0.0.1, one-minute periods, in two groups ("Watched" with the first 60 percent of the
// feeds, "Others" with the rest), and settings that keep the run quiet (no version check) and
// show the three-panel layout with "Watched", or nothing, selected at start; one memories folder
// ("Kept") for the reader of scripts/soak-memory.sh -d to copy items into.
//   wine SoakProfile.exe <data folder> <port> [feeds] [period s] [group|none]
#include "columns/Column.h"
#include "columns/ColumnGroup.h"
#include "columns/ColumnTree.h"
#include "columns/MemoryFolder.h"
#include "columns/RssColumn.h"
#include "columns/Settings.h"
#include "columns/TreeFiles.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::printf("usage: SoakProfile <data folder> <port> [feeds] [period s] [group|none]\n");
        return 2;
    }
    const std::string data = argv[1];
    const int port = std::atoi(argv[2]);
    const int feeds = argc > 3 ? std::atoi(argv[3]) : 300;
    const int period = argc > 4 ? std::atoi(argv[4]) : 60;
    const bool select = argc <= 5 || std::strcmp(argv[5], "none") != 0;

    CRssColumn::RegisterKind();
    CColumnTree tree;
    auto* watched = new CColumnGroup;
    watched->SetId(1);
    watched->SetTitle("Watched");
    watched->SetExpanded(true);
    auto* others = new CColumnGroup;
    others->SetId(2);
    others->SetTitle("Others");
    tree.GetRoot().AddChild(watched);
    tree.GetRoot().AddChild(others);
    const int inWatched = feeds * 6 / 10;
    for (int i = 0; i < feeds; ++i) {
        auto* feed = new CRssColumn;
        feed->SetId(10 + i);
        feed->SetTitle("Feed " + std::to_string(i));
        feed->SetUrl("http://127.0.0.1:" + std::to_string(port) + "/feed/" + std::to_string(i) +
                     ".xml");
        feed->SetPeriod(period);
        (i < inWatched ? watched : others)->AddChild(feed);
    }
    if (!SaveColumns(tree, data)) {
        std::printf("cannot write %s\\columns.dat\n", data.c_str());
        return 1;
    }

    CColumnGroup memories;
    auto* kept = new CMemoryFolder;
    kept->SetId(5000);
    kept->SetTitle("Kept");
    memories.AddChild(kept);
    if (!SaveMemories(memories, data)) {
        std::printf("cannot write %s\\memories.dat\n", data.c_str());
        return 1;
    }

    CSettings settings;
    settings.lastVersionCheck = CurrentTime32();
    settings.twoPaneMode = 1;
    settings.lastId = select ? 1 : -1;
    if (!settings.Save(data)) {
        std::printf("cannot write %s\\settings.xml\n", data.c_str());
        return 1;
    }
    std::printf("profile: %d feeds (%d in \"Watched\"), period %d s, %s selected\n", feeds,
                inWatched, period, select ? "\"Watched\"" : "nothing");
    return 0;
}
