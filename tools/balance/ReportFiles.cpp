#include "ReportFiles.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "RunProgram.h"

namespace fs = std::filesystem;

bool writeReport(const std::vector<StageRow>& rows, const ReportContext& context, const std::string& page,
                 const std::string& chart) {
    const fs::path png = chart;
    std::ofstream(page) << markdownReport(rows, context, png.filename().string());
    const fs::path svg = fs::path(png).replace_extension(".svg");
    std::ofstream(svg) << chartSvg(rows, context.models);
    const bool drawn = runProgram({"rsvg-convert", "--format=png", "--output=" + png.string(), svg.string()}) == 0;
    fs::remove(svg);
    if (!drawn) std::fprintf(stderr, "tb_balance: rsvg-convert could not draw %s\n", chart.c_str());
    return drawn;
}
