/*
 * Turns a finished summary into two files in one folder, trying the picture even when the JSON
 * fails, and reports success only if both were written.
 */
#include "EconomyReport.h"

#include <filesystem>
#include <system_error>

#include "ReportPlot.h"
#include "platform/core/Debug.h"
#include "platform/files/File.h"

namespace Report {

using namespace Platform;

bool WriteReport(const std::string& folder, const EconomySummary& summary) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // create_directories also returns false for a folder that already exists, so only the error
    // code tells a real failure.
    if (ec) {
        Debug::LogError("Economy report: could not make the folder " + folder + ": " + ec.message());
        return false;
    }
    const std::string json = Path::Combine(folder, kReportJsonName);
    const std::string picture = Path::Combine(folder, kReportPictureName);
    const FileStatus written = File::WriteAllBytes(json, ToJson(summary).ToJson(2) + "\n");
    if (!written.ok) Debug::LogError("Economy report: could not write " + json + ": " + written.error);
    const bool drawn = WritePlot(summary, picture);
    if (!written.ok || !drawn) return false;
    Debug::Log("Economy report: wrote " + json + " and " + picture);
    return true;
}

}  // namespace Report
