// Writes the value table of a few slider settings as the program saves it, in both CSV
// spellings with the byte-order mark in front, and next to them the box texts the spreadsheet
// must read as numbers, for the LibreOffice round trip of csvimport.sh.
//
//   csv_samples <folder>
//
// For each setting NAME it writes NAME-semicolon.csv, NAME-comma.csv and NAME-expected.tsv: one
// line per reading time, its four readout texts and the six parameter texts with a decimal
// point, made by the number texts of the boxes directly.
#include "model/cooling.h"
#include "model/numbertext.h"
#include "model/valuetable.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

std::vector<std::pair<std::string, model::SliderPositions>> settings() {
    std::vector<std::pair<std::string, model::SliderPositions>> result;
    result.emplace_back("start", model::SliderPositions{});

    // Extremes: hot milk, warm room, fastest cooling, most milk, late mixing.
    model::SliderPositions s;
    s.coffeeTemp = 50;
    s.milkTemp = 100;
    s.roomTemp = 40;
    s.coolingCoeff = 9000;
    s.mixTime = 377;
    s.milkFraction = 8000;
    result.emplace_back("extremes", s);

    // Three decimals in the coefficient (-0.125), which a thousands separator could swallow;
    // mixing at once and a share with one decimal.
    s = {};
    s.coolingCoeff = 1250;
    s.mixTime = 0;
    s.milkFraction = 1250;
    s.roomTemp = 0;
    s.milkTemp = 0;
    result.emplace_back("three-decimals", s);
    return result;
}

bool write(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary);
    out << content;
    out.close();
    if (!out) {
        std::fprintf(stderr, "csv_samples: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

std::string expectedTexts(const model::SliderPositions& positions) {
    std::string out;
    const auto parameters = model::parameterTexts(model::parametersFromPositions(positions));
    model::SliderPositions atReadTime = positions;
    for (int position = model::ReadTimeScale.min; position <= model::ReadTimeScale.max;
         ++position) {
        atReadTime.readTime = position;
        const model::CoolingParameters p = model::parametersFromPositions(atReadTime);
        const auto readouts = model::readoutTexts(p.ReadTime, model::computeReadouts(p).readouts);
        std::string line;
        for (const std::string& text : readouts)
            line += text + '\t';
        for (const std::string& text : parameters)
            line += text + '\t';
        line.back() = '\n';
        out += line;
    }
    return out;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: csv_samples <folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    const std::string bom = "\xef\xbb\xbf";
    for (const auto& [name, positions] : settings()) {
        const model::CoolingParameters p = model::parametersFromPositions(positions);
        const std::string base = folder + '/' + name;
        if (!write(base + "-semicolon.csv",
                   bom + model::csvText(p, model::SemicolonDecimalComma)) ||
            !write(base + "-comma.csv", bom + model::csvText(p, model::CommaDecimalPoint)) ||
            !write(base + "-expected.tsv", expectedTexts(positions)))
            return 1;
    }
    return 0;
}
