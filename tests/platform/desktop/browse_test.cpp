#include "platform/desktop/browse.h"

#include <QApplication>
#include <QScrollBar>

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

struct Payment {
    std::string nombre;
    std::string descripcion;
    double valor = 0;
};

// Names and descriptions end in "…" when the list is narrow, the wider first; an amount is never cut, and the full
// text is in the tip. A list wide enough has every column whole again.
TEST(BrowseColumns, OfWordsGiveWayToKeepEveryColumnInSight) {
    ensure_desktop();
    const std::string name = "Henao Quiceno Diana Paola de los Ríos Restrepo";
    Browse<Payment> list(
        {{"Nombre", &Payment::nombre}, {"Descripción", &Payment::descripcion}, {"Valor", &Payment::valor}});
    list.set_rows({{name, "Intereses de préstamo", 123'456'789.12}, {"Ana", "Abono", 1}});
    const int whole_name = list.columnWidth(0);
    const int whole_description = list.columnWidth(1);

    list.resize(whole_name + whole_description, 300);
    list.show();
    QApplication::processEvents();
    EXPECT_EQ(list.horizontalScrollBar()->maximum(), 0) << "a column is out of sight";
    EXPECT_LT(list.columnWidth(0), whole_name);
    EXPECT_EQ(list.columnWidth(1), whole_description) << "the narrower column of words gives way last";
    EXPECT_GT(list.columnWidth(2), QFontMetricsF(list.font()).horizontalAdvance(" 123,456,789.12  "));
    EXPECT_EQ(list.model()->index(0, 0).data(Qt::ToolTipRole).toString().toStdString(), name);

    list.resize(4 * whole_name, 300);
    QApplication::processEvents();
    EXPECT_EQ(list.columnWidth(0), whole_name);
}

struct Variable {
    Text<50> idvariable;
    std::string descripcion;
    std::string dato;
};

// A list too narrow for all: the value that is long on one row gives way before the descriptions that are long on
// every row, and the codes stay whole, however long.
TEST(BrowseColumns, GiveWayWhereTheFewestTextsAreCutAndNeverCutACode) {
    ensure_desktop();
    const std::string code(50, 'C');
    std::vector<Variable> variables(20, {"APE:DebugGen", "Agrupacion de concepto basico EMPM Mensual", ""});
    variables.front() = {code, "Agrupacion de concepto basico EMPM Dias",
                         "/srv/nomina/importaciones/novedades/marzo.txt"};
    Browse<Variable> list({{"Variable", whole(&Variable::idvariable)},
                           {"Descripcion", &Variable::descripcion},
                           {"Dato", &Variable::dato}});
    list.set_rows(variables);
    list.resize(3000, 300);
    list.show();
    QApplication::processEvents();
    const int whole_code = list.columnWidth(0);
    const int whole_description = list.columnWidth(1);
    const int whole_value = list.columnWidth(2);
    EXPECT_GT(whole_code, QFontMetricsF(list.font()).horizontalAdvance(QString::fromStdString(" " + code + "  ")));

    list.resize(whole_code + whole_description + whole_value / 2, 300);
    QApplication::processEvents();
    EXPECT_EQ(list.columnWidth(0), whole_code);
    EXPECT_EQ(list.columnWidth(1), whole_description) << "it is long on every row";
    EXPECT_LT(list.columnWidth(2), whole_value);
    EXPECT_EQ(list.horizontalScrollBar()->maximum(), 0);
}

}  // namespace
}  // namespace dezor
