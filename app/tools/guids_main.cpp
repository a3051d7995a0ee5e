// Writes the streaming-assets table "guids" of a content root: game_guids [--check] <content root>.
// Problems (a link no asset declares, a bad sidecar) are listed; --check fails on them and on a
// table that is out of date instead of writing it.
#include <cstdlib>
#include <iostream>
#include <string>

#include "app/tools/GuidTable.h"
#include "engine/platform/files/Files.h"

int main(int argc, char** argv) {
    bool check = false;
    std::string root;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--check")
            check = true;
        else if (root.empty() && !a.empty() && a[0] != '-')
            root = a;
        else {
            std::cerr << "usage: game_guids [--check] <content root>\n";
            return 2;
        }
    }
    if (root.empty()) {
        std::cerr << "usage: game_guids [--check] <content root>\n";
        return 2;
    }
    const Tools::GuidTableReport report = Tools::GuidTable::Build(root);
    for (const std::string& problem : report.problems) std::cerr << "guids: " << problem << "\n";
    if (check) {
        const bool current = engine::platform::Files::ReadAllText(Tools::GuidTable::FilePath(root)) == report.Text();
        if (!current) std::cerr << "guids: " << Tools::GuidTable::FilePath(root) << " is out of date\n";
        return report.IsClean() && current ? EXIT_SUCCESS : EXIT_FAILURE;
    }
    if (!Tools::GuidTable::Write(root, report)) {
        std::cerr << "guids: cannot write " << Tools::GuidTable::FilePath(root) << "\n";
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
