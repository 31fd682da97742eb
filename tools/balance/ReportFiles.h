#pragma once
// The report written out: the Markdown page, and its chart drawn to a PNG beside it.
#include <string>
#include <vector>

#include "Report.h"

// Writes both; false (on standard error) when the chart could not be drawn.
bool writeReport(const std::vector<StageRow>& rows, const ReportContext& context, const std::string& page,
                 const std::string& chart);
