#pragma once
// The build's version: "<product version>+<commits>.g<commit>" with ".dirty" when the sources differ
// from that commit, or "<product version>+unknown" when built outside git. Written at build time by
// cmake/WriteBuildVersion.cmake; --version prints it and the log file and crash reports carry it.
namespace Cinema {

[[nodiscard]] const char* BuildVersion();

}  // namespace Cinema
