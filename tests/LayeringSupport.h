#pragma once
// The layering rule, checked over the source tree: calls (and so includes) only go downwards.
//
//   platform/  may include platform/
//   layer/     may include platform/, layer/
//   game/      may include platform/, layer/, game/
//   content/   may include every one of them (it is the editor)
//
// An include is placed by the path it names ("layer/items/Item.h"), or, for a path relative to the
// including file ("../storage/Inventory.h"), by the file it reaches. Each layer's tests run the check
// over their own folder (tests/<layer>/LayeringTest.cpp), so the rule is part of every run.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace Layering {

// Top folders from the bottom up; a folder may include only those at or below its own place.
inline constexpr std::array<const char*, 4> kOrder = {"platform", "layer", "game", "content"};

struct UpwardInclude {
    std::string file;     // relative to the source root, with '/'
    int line = 0;         // from 1
    std::string include;  // as written between the quotes or brackets
    std::string into;     // the higher top folder it reaches
};

inline int Rank(const std::string& top) {
    for (std::size_t i = 0; i < kOrder.size(); ++i)
        if (top == kOrder[i]) return static_cast<int>(i);
    return -1;
}

// The top folder (of kOrder) that an include of `file` reaches, or "" for anything else (the standard
// library, third-party headers, files outside the layers).
inline std::string TopFolderOf(const std::filesystem::path& root, const std::filesystem::path& file,
                               const std::string& include) {
    const std::string first = include.substr(0, include.find('/'));
    if (include.find('/') != std::string::npos && Rank(first) >= 0) return first;
    std::error_code ec;
    const std::filesystem::path reached = std::filesystem::weakly_canonical(file.parent_path() / include, ec);
    if (ec || !std::filesystem::exists(reached)) return "";
    const std::filesystem::path relative =
        reached.lexically_relative(std::filesystem::weakly_canonical(root));
    if (relative.empty() || *relative.begin() == "..") return "";
    const std::string top = relative.begin()->string();
    return Rank(top) >= 0 ? top : "";
}

// Every include in the C++ files under root/<layer> that reaches a higher top folder, in path order.
inline std::vector<UpwardInclude> FindUpwardIncludes(const std::filesystem::path& root,
                                                     const std::string& layer) {
    std::vector<UpwardInclude> found;
    const int own = Rank(layer);
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / layer)) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".tcc"))
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    static const std::regex kInclude(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
    for (const std::filesystem::path& file : files) {
        std::ifstream in(file);
        std::string text;
        for (int number = 1; std::getline(in, text); ++number) {
            std::smatch m;
            if (!std::regex_search(text, m, kInclude)) continue;
            const std::string include = m[1];
            const std::string top = TopFolderOf(root, file, include);
            if (!top.empty() && Rank(top) > own)
                found.push_back({file.lexically_relative(root).generic_string(), number, include, top});
        }
    }
    return found;
}

inline std::string Describe(const UpwardInclude& u) {
    const std::string layer = u.file.substr(0, u.file.find('/'));
    std::string allowed;
    for (int i = 0; i <= Rank(layer); ++i)
        allowed += std::string(i ? ", " : "") + kOrder[static_cast<std::size_t>(i)] + "/";
    return u.file + ":" + std::to_string(u.line) + ": #include \"" + u.include + "\" reaches up into " +
           u.into + "/; " + layer + "/ may include only " + allowed;
}

// The check each layer's tests run over their own folder.
inline void ExpectNoUpwardIncludes(const std::string& layer) {
    for (const UpwardInclude& u : FindUpwardIncludes(CINEMA_SOURCE_DIR, layer)) ADD_FAILURE() << Describe(u);
}

}  // namespace Layering
