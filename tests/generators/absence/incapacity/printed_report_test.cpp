#include "generators/absence/incapacity/printed_report.h"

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

// Under the header of a sheet on its side there is room for the summary's title and 38 of its lines: the closing
// line of a 38th would stand alone on the next page.
TEST_F(IncapacityReport, TheClosingLineOfTheSummaryNeverStandsAlone) {
    for (int concept_code = 1001; concept_code <= 1038; ++concept_code) {
        add(Cpt{.concepto = std::to_string(concept_code)});
        liquidation.summary.push_back({std::to_string(concept_code), 1});
    }
    const Report report = printed_report(suite, liquidation);
    ASSERT_EQ(report.page_count(), 2);
    EXPECT_TRUE(holds(report.page(1), "1037"));
    EXPECT_TRUE(holds(report.page(2), "1038"));
    EXPECT_FALSE(holds(report.page(1), "1038"));
}

}  // namespace
}  // namespace dezor::incapacity
