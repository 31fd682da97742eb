#pragma once
// The report written out: the Markdown page, and its charts drawn to PNGs beside it. The stage
// report and the campaign's section share the page, and each keeps the other's part.
#include <string>
#include <vector>

#include "CampaignReport.h"
#include "Report.h"

// Writes both; false (on standard error) when the chart could not be drawn.
bool writeReport(const std::vector<StageRow>& rows, const ReportContext& context, const std::string& page,
                 const std::string& chart);
// The campaign's section of the page, and its chart.
bool writeCampaignReport(const std::vector<CampaignGroup>& groups, const CampaignContext& context,
                         const std::string& page, const std::string& chart);
