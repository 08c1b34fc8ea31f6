#include "generators/absence/incapacity/printed_report.h"

#include <regex>

#include <fmt/format.h>

#include "support/payroll_test.h"

namespace dezor::incapacity {
namespace {

class IncapacityReport : public SuiteTest {
protected:
    static bool holds(const Page& page, std::string_view wanted) {
        return std::ranges::find(page.texts, wanted, &PrintedText::text) != page.texts.end();
    }

    static const PrintedText& text(const Page& page, std::string_view wanted) {
        const auto found = std::ranges::find(page.texts, wanted, &PrintedText::text);
        if (found == page.texts.end()) throw std::runtime_error(fmt::format("no text \"{}\"", wanted));
        return *found;
    }

    Liquidation liquidation;
};

TEST_F(IncapacityReport, PutsTheSurnameAndTheGivenNamesUnderTheirHeadings) {
    liquidation.lines.push_back({.empleado = "4502", .nombr = "Duque Salas Natalia", .apellido = "Duque Salas"});
    const Page page = printed_report(suite, liquidation).page(1);
    EXPECT_EQ(text(page, "Duque Salas").box.left, text(page, "Apellido").box.left);
    EXPECT_EQ(text(page, "Natalia").box.left, text(page, "Nombre").box.left);
}

// Under the header of a sheet on its side there is room for 6,460 units of bands: 21 episodes (300 each), or the
// summary's title (320) and 38 of its lines (160 each), but not its closing line (320) as well.
class IncapacitySummary : public IncapacityReport {
protected:
    IncapacitySummary() {
        for (int concept_code = 1001; concept_code <= 1040; ++concept_code)
            add(Cpt{.concepto = std::to_string(concept_code)});
    }

    Report with(int episodes, int concepts) {
        liquidation = {};
        for (int episode = 1; episode <= episodes; ++episode) {
            liquidation.lines.push_back({.empleado = fmt::format("E{}", episode)});
        }
        for (int concept_code = 1001; concept_code < 1001 + concepts; ++concept_code) {
            liquidation.summary.push_back({std::to_string(concept_code), 1});
        }
        return printed_report(suite, liquidation);
    }

    /// The first and the last episode and concept on each page, and whether the summary's title is there.
    static std::string contents(const Report& report) {
        std::vector<std::string> pages;
        for (int number = 1; number <= report.page_count(); ++number) {
            std::vector<std::string> found;
            for (const PrintedText& text : report.page(number).texts) {
                if (std::regex_match(text.text, std::regex("E[0-9]+|10[0-9]{2}"))) found.push_back(text.text);
            }
            const bool titled = holds(report.page(number), "Valores Liquidados por Concepto");
            pages.push_back(fmt::format("{}{}-{}", titled ? "title " : "", found.empty() ? "" : found.front(),
                                        found.empty() ? "" : found.back()));
        }
        return fmt::format("{}", fmt::join(pages, " | "));
    }
};

TEST_F(IncapacitySummary, KeepsToOnePageOrHasItsTitleAgainWhereItContinues) {
    // 18 episodes leave 1,060 units: room for the title and three lines, not for the closing line.
    EXPECT_EQ(contents(with(18, 3)), "E1-E18 | title 1001-1003");
    EXPECT_EQ(contents(with(0, 38)), "title 1001-1037 | title 1038-1038");
    EXPECT_EQ(contents(with(0, 40)), "title 1001-1038 | title 1039-1040");
    // 41 lines and a title are more than a page holds: they begin under the episode.
    EXPECT_EQ(contents(with(1, 40)), "title E1-1036 | title 1037-1040");
}

}  // namespace
}  // namespace dezor::incapacity
