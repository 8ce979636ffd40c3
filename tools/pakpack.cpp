// pakpack OUTPUT ROOT FOLDER [--exclude PATTERN]...
// Packs every file below ROOT/FOLDER into OUTPUT, named as the game asks for
// them: relative to ROOT, with backslashes. Files whose relative path matches
// an --exclude glob stay out of the archive. The key is the game's own.
#include "PakWriter.h"
#include "core/PakInterface.h"

#include <algorithm>
#include <filesystem>
#include <fnmatch.h>
#include <fstream>
#include <iostream>
#include <sstream>

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::cerr << "usage: pakpack OUTPUT ROOT FOLDER [--exclude PATTERN]...\n";
        return 2;
    }
    const fs::path output = argv[1];
    const fs::path root = argv[2];
    std::vector<std::string> excludes;
    for (int i = 4; i + 1 < argc; i += 2) {
        if (std::string(argv[i]) == "--exclude")
            excludes.push_back(argv[i + 1]);
    }

    std::vector<PakWriterFile> files;
    for (const auto& item : fs::recursive_directory_iterator(root / argv[3])) {
        if (!item.is_regular_file())
            continue;
        std::string relative = fs::relative(item.path(), root).generic_string();
        bool excluded = std::any_of(excludes.begin(), excludes.end(), [&](const std::string& pattern) {
            return fnmatch(pattern.c_str(), relative.c_str(), 0) == 0;
        });
        if (excluded || relative.size() > 255)
            continue;
        std::ifstream in(item.path(), std::ios::binary);
        std::ostringstream data;
        data << in.rdbuf();
        PakWriterFile file;
        file.name = relative;
        std::replace(file.name.begin(), file.name.end(), '/', '\\');
        file.data = data.str();
        files.push_back(std::move(file));
    }
    std::sort(files.begin(), files.end(),
              [](const PakWriterFile& a, const PakWriterFile& b) { return a.name < b.name; });

    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    out << BuildPak(files, GameArchiveKey());
    if (!out) {
        std::cerr << "pakpack: cannot write " << output << "\n";
        return 1;
    }
    std::cout << "pakpack: " << files.size() << " files into " << output.string() << "\n";
    return 0;
}
