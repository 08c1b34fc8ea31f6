#include "platform/desktop/browse.h"

#include <gmock/gmock.h>

#include "platform/desktop/desktop.h"

namespace dezor {
namespace {

struct Line {
    Whole numero = 0;
    std::string nombre;
    std::string concepto;
};

TEST(BrowseColumns, AreAsWideAsTheirWidestValueOnAnyRow) {
    ensure_desktop();
    std::vector<Line> lines(299, {7, "Ana", "5010"});
    lines.push_back({200'000, "Henao Quiceno Diana Paola", "5011"});
    Browse<Line> list({{"Nº", &Line::numero}, {"Nombre", &Line::nombre}, {"Concepto", &Line::concepto}});
    list.set_rows(lines);

    const QFontMetricsF metrics(list.font());
    EXPECT_GT(list.columnWidth(0), metrics.horizontalAdvance(" 200000  "));
    EXPECT_GT(list.columnWidth(1), metrics.horizontalAdvance(" Henao Quiceno Diana Paola  "));
}

}  // namespace
}  // namespace dezor
