// No file of platform/ includes a higher layer's (tests/LayeringSupport.h).
#include <unistd.h>

#include "LayeringSupport.h"

TEST(Layering, NoPlatformFileIncludesUpwards) {
    Layering::ExpectNoUpwardIncludes("platform");
}

// The check itself, on a small tree of its own: an include by path and one by a relative path reach
// up; includes of the own layer, of lower layers and of other libraries do not.
TEST(Layering, TheCheckNamesTheFileTheLineAndTheInclude) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("cinema-layering-" + std::to_string(::getpid()));
    fs::remove_all(root);
    auto write = [&](const std::string& name, const std::string& text) {
        fs::create_directories((root / name).parent_path());
        std::ofstream(root / name) << text;
    };
    write("game/meta/Menu.h", "#pragma once\n");
    write("platform/core/Clock.h", "#pragma once\n");
    write("platform/core/Clock.cpp",
          "#include \"platform/core/Clock.h\"\n#include <vector>\n#include \"layer/items/Item.h\"\n"
          "// #include \"content/not/real.h\" commented out is no include\n"
          "  #  include \"../../game/meta/Menu.h\"\n");
    write("layer/items/Item.h", "#pragma once\n#include <SDL2/SDL.h>\n#include \"platform/core/Clock.h\"\n");
    const std::vector<Layering::UpwardInclude> platform = Layering::FindUpwardIncludes(root, "platform");
    ASSERT_EQ(platform.size(), 2u);
    EXPECT_EQ(
        Layering::Describe(platform[0]),
        "platform/core/Clock.cpp:3: #include \"layer/items/Item.h\" reaches up into layer/; platform/ may "
        "include only platform/");
    EXPECT_EQ(
        Layering::Describe(platform[1]),
        "platform/core/Clock.cpp:5: #include \"../../game/meta/Menu.h\" reaches up into game/; platform/ "
        "may include only platform/");
    EXPECT_TRUE(Layering::FindUpwardIncludes(root, "layer").empty());
    fs::remove_all(root);
}
