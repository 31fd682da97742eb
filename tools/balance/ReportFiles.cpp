/*
 * Writes a report's text into the shared Markdown page and draws its chart to a PNG. Both writers
 * read the old page first, join their own part to the part the other one keeps there, and write
 * the page before the chart, so a false result still leaves the new text in place.
 */
#include "ReportFiles.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "RunProgram.h"

namespace fs = std::filesystem;

namespace {

std::string readPage(const std::string& page) {
    std::ifstream in(page);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool drawChart(const std::string& svgText, const std::string& chart) {
    const fs::path png = chart;
    const fs::path svg = fs::path(png).replace_extension(".svg");
    // The temporary stream closes at the end of this statement, so the SVG is complete on disk
    // before the converter opens it.
    std::ofstream(svg) << svgText;
    const bool drawn = runProgram({"rsvg-convert", "--format=png", "--output=" + png.string(), svg.string()}) == 0;
    fs::remove(svg);
    if (!drawn) std::fprintf(stderr, "tb_balance: rsvg-convert could not draw %s\n", chart.c_str());
    return drawn;
}

}  // namespace

bool writeReport(const std::vector<StageRow>& rows, const ReportContext& context, const std::string& page,
                 const std::string& chart) {
    // Must come before the page is opened for writing, which empties it. A missing page reads as
    // empty text.
    const std::string campaign = campaignSectionOf(readPage(page));
    const std::string stages = markdownReport(rows, context, fs::path(chart).filename().string());
    std::ofstream(page) << withCampaignSection(stages, campaign);
    return drawChart(chartSvg(rows, context.models), chart);
}

bool writeCampaignReport(const std::vector<CampaignGroup>& groups, const CampaignContext& context,
                         const std::string& page, const std::string& chart) {
    std::vector<CampaignSummary> summaries;
    for (const CampaignGroup& group : groups) summaries.push_back(summarise(group));
    const std::string section = campaignMarkdown(summaries, context, fs::path(chart).filename().string());
    const std::string before = readPage(page);
    std::ofstream(page) << withCampaignSection(before, section);
    return drawChart(medalChartSvg(groups), chart);
}
