#pragma once
// The economy report of a run (cinema --report DIR): DIR/economy.json (EconomySummary.h's document) and
// DIR/economy.png (ReportPlot.h's picture). The folder is made when missing.
#include <string>

#include "EconomySummary.h"

namespace Report {

inline constexpr const char* kReportJsonName = "economy.json";
inline constexpr const char* kReportPictureName = "economy.png";

// Writes both files; false, with an error logged for each that could not be written. On success it
// logs "Economy report: wrote DIR/economy.json and DIR/economy.png".
bool WriteReport(const std::string& folder, const EconomySummary& summary);

}  // namespace Report
