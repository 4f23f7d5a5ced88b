# Every third-party library comes from Debian packages that scripts/setup installs.
# Only platform/ links these; their headers never reach layer/ or game/.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
# The test and benchmark libraries only where those are built (a phone build has neither).
if(CINEMA_TESTS)
  find_package(GTest REQUIRED)
endif()
if(CINEMA_BENCH)
  find_package(benchmark REQUIRED)
endif()
find_package(SDL2 REQUIRED)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
# X11 directly only to tell a window destroyed from outside from other X errors (SdlBackend).
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
find_package(nlohmann_json 3 REQUIRED)

# Recast/Detour ship no CMake or pkg-config files on Debian.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)
add_library(recast_detour INTERFACE)
target_include_directories(recast_detour SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(recast_detour INTERFACE ${DETOUR_LIBRARY} ${RECAST_LIBRARY})

find_path(STB_INCLUDE_DIR stb_image.h PATH_SUFFIXES stb REQUIRED)
add_library(stb_headers INTERFACE)
target_include_directories(stb_headers SYSTEM INTERFACE ${STB_INCLUDE_DIR})

# The interface font, shipped with the game (cmake/Packaging.cmake), and its licence (fonts-dejavu-core).
find_file(CINEMA_FONT_FILE DejaVuSans.ttf PATHS /usr/share/fonts/truetype/dejavu NO_DEFAULT_PATH REQUIRED)
find_file(CINEMA_FONT_COPYRIGHT copyright PATHS /usr/share/doc/fonts-dejavu-core NO_DEFAULT_PATH REQUIRED)
