# Run at build time (cmake -P): works out the build's version from git and writes it as a C++ source
# and as a plain text file, each only when its content changes, so an unchanged version rebuilds nothing.
#
#   -DSOURCE_DIR=<repository>  -DBASE_VERSION=<x.y.z>  -DOUTPUT=<BuildVersion.cpp>  -DVERSION_FILE=<version.txt>
#
# The version is "<base>+<commits>.g<hash>", with ".dirty" when tracked files differ from the commit
# (for example "0.1.0+421.g6f77445c1d.dirty"): a valid Debian version that sorts by commit count.
# Without git or outside a repository it is "<base>+unknown".
set(version "${BASE_VERSION}+unknown")
find_program(GIT_EXECUTABLE git)
if(GIT_EXECUTABLE)
  execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} rev-parse --short=10 HEAD
                  OUTPUT_VARIABLE hash RESULT_VARIABLE hash_failed OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} rev-list --count HEAD
                  OUTPUT_VARIABLE count RESULT_VARIABLE count_failed OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(NOT hash_failed AND NOT count_failed AND hash AND count)
    set(version "${BASE_VERSION}+${count}.g${hash}")
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} status --porcelain --untracked-files=no
                    OUTPUT_VARIABLE dirty ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT dirty STREQUAL "")
      string(APPEND version ".dirty")
    endif()
  endif()
endif()

set(source "// Written by cmake/WriteBuildVersion.cmake at build time; do not edit.
#include \"BuildVersion.h\"

namespace Cinema {

const char* BuildVersion() {
    return \"${version}\";
}

}  // namespace Cinema
")

function(write_if_changed path content)
  if(EXISTS ${path})
    file(READ ${path} old)
    if(old STREQUAL content)
      return()
    endif()
  endif()
  file(WRITE ${path} "${content}")
endfunction()

write_if_changed(${OUTPUT} "${source}")
write_if_changed(${VERSION_FILE} "${version}\n")
