#include "windows/treasury/commitments_window.h"

#include <QTabWidget>

#include "platform/desktop/browse.h"
#include "platform/desktop/window.h"
#include "windows/treasury/commitment_listing.h"

namespace dezor {
namespace treasury {
namespace {

/// 31.03.26
Cell short_date(Date date) {
    Cell cell(date);
    cell.text = dotted(date);
    if (date.is_set()) cell.text.erase(6, 2);
    return cell;
}

Cell alarming_when_overdue(const Standing& standing) {
    Cell cell(standing.days_overdue);
    cell.alarming = standing.days_overdue > 0;
    return cell;
}

std::vector<BrowseColumn<Fct>> commitment_columns(Date reference) {
    return {{"Clase de Compromiso :", whole(&Fct::clase)},
            {"Tercero", whole(&Fct::idtercero)},
            {"Factura", whole(&Fct::n_factura)},
            {"Fechas\nFactura", [](const Fct& fct) { return short_date(fct.f_factura); }},
            {"Fechas\nVencimiento :", [](const Fct& fct) { return short_date(fct.f_vence); }},
            {"Valor Total", &Fct::vr_total},
            {"Valor", &Fct::vr_factura},
            {"Saldo", [=](const Fct& fct) { return standing_of(fct, reference).saldo; }},
            {"Dias\n-", [=](const Fct& fct) { return alarming_when_overdue(standing_of(fct, reference)); }},
            {"Dias\n+", [=](const Fct& fct) { return standing_of(fct, reference).days_to_go; }},
            {"Transacción", whole(&Fct::transaccion)},
            {"Tipo de Calendario", whole(&Fct::tipo_cal)},
            {"Código del Cobrador :", whole(&Fct::cobrador)},
            {"Código del Vendedor :", whole(&Fct::vendedor)},
            {"IDAFILIADO", whole(&Fct::idafiliado)},
            {"Compañía", whole(&Fct::compania)},
            {"Estado", whole(&Fct::estado)}};
}

std::vector<BrowseColumn<Fcti>> line_columns(Date reference) {
    return {{"Cuota Número :", &Fcti::n_cuota},
            {"Imputacion", whole(&Fcti::imputacion)},
            {"Vencimiento", [](const Fcti& line) { return short_date(line.f_p_c); }},
            {"Valor Total", &Fcti::vr_total},
            {"Acumulado Pagado", &Fcti::acum_pag},
            {"Saldo", [=](const Fcti& line) { return standing_of(line, reference).saldo; }},
            {"Db/Cr", whole(&Fcti::db_cr)},
            {"Dias\nAntes", [=](const Fcti& line) { return standing_of(line, reference).days_overdue; }},
            {"Dias\nDespues", [=](const Fcti& line) { return standing_of(line, reference).days_to_go; }},
            {"Estado", whole(&Fcti::estado)}};
}

class CommitmentsWindow : public Window {
public:
    static constexpr std::string_view procedure = "Dezor:SlcFCT";

    CommitmentsWindow(Suite& window_suite, const CommitmentListing& listing)
        : Window(window_suite, procedure, listing.title()), listing_(listing) {
        on_refresh([this] { follow_highlight(); });
        commitments_->setObjectName("?Browse:1");
        lines_->setObjectName("?Browse:2");
        lines_->setMaximumHeight(160);

        add(heading(listing.mode_text()));
        add(commitments_, true);
        add(order_tabs());
        add(shown([this] { return listing_.third_party_name(current_); }));
        add(lines_);
        add(shown([this] { return lines_->current() ? listing_.imputation_name(*lines_->current()) : ""; }));
        add_line("Cobrador :", {shown([this] { return listing_.staff_name(current_.cobrador); })});
        add_line("Vendedor :", {shown([this] { return listing_.staff_name(current_.vendedor); })});
        add_actions();
    }

private:
    bool opening() override {
        suite.buffers.of<Fct>().compania = glo.ciausr;
        suite.reporting_failure([this] { load(); });
        refresh();
        commitments_->on_highlight = lines_->on_highlight = [this] { handle({}); };
        return true;
    }

    QWidget* order_tabs() {
        const auto search = [this] {
            sought_ = factura_;
            load();
        };
        // The list moves as the third party is typed: located only once the field was left, it moved off the
        // commitment that the click leaving it had picked.
        EntryField* locator = entry("?FCT:IDTERCERO", idtercero_);
        connect(locator, &QLineEdit::textEdited, this, [this] { handle([this] { locate(); }); });
        // Left by a click on a commitment or a line, the invoice waits for "Buscar", as the row clicked must stay
        // picked: sought after the click, it moved the list to its own commitment, which "Seleccionar" handed back.
        EntryField* invoice = entry("?LOC:FACTURA", factura_, {}, [this, search] {
            if (!commitments_->hasFocus() && !lines_->hasFocus()) search();
        });

        tabs_->setObjectName("?CurrentTab");
        tabs_->addTab(stacked({side_by_side({new QLabel("Tercero :"), locator})}), "Por Tercero");
        tabs_->addTab(stacked({side_by_side({new QLabel("Factura :"), invoice, button("?Buscar", "&Buscar", search)})}),
                      "Por Factura");
        // A click on a tab does not take the keyboard from the field: an invoice typed there is sought as the page
        // goes, as Tab would seek it, or it waited out of sight for the next button, which sought it before its own
        // work and moved the highlight off the commitment that the clerk had clicked since.
        connect(tabs_, &QTabWidget::currentChanged, this, [this] {
            accept_entries();
            handle([this] { load(); });
        });
        return tabs_;
    }

    void add_actions() {
        add_button("?Refrescar", "&Refrescar Datos", [this] {
            sought_ = factura_ = "";
            read_again();
        });
        QPushButton* select = add_main_button("?Select", "&Seleccionar", [this] { hand_back(); });
        select->setVisible(request == Request::select);
        on_refresh([=, this] { select->setEnabled(request == Request::select && commitments_->current()); });
        commitments_->on_activate = [select] { select->click(); };
        add_close_button("?Cancel", "Sa&lir");
        add_button("?Help", "A&yuda", [this] { show_help(); });
    }

    /// What is handed back is what the caller pays or collects: it is read again, since another workstation may have
    /// removed the commitment or paid it since the list was read.
    void hand_back() {
        const std::optional<Fct> now = listing_.as_it_stands(current_);
        if (!now) {
            suite.say({fmt::format("Compromiso {} ya no disponible - Revise", current_.cnsfct), "Atencion"});
            return read_again();
        }
        suite.buffers.of<Fct>() = *now;
        close_with(Response::completed);
    }

    void load() {
        const Order order = tabs_->currentIndex() == 0 ? Order::by_third_party : Order::by_invoice;
        commitments_->set_rows(listing_.commitments(order, sought_));
        commitments_->go_to([this](const Fct& fct) { return fct.cnsfct == current_.cnsfct; });
        current_ = {};
        lines_->set_rows({});
    }

    /// Read again without the commitment that the clerk had picked, the list would highlight its first row, another
    /// commitment, which the next "Seleccionar" or Enter would hand back: none is highlighted until the clerk picks
    /// one.
    void read_again() {
        const auto picked = current_.cnsfct;
        load();
        const Fct* highlighted = commitments_->current();
        if (!highlighted || highlighted->cnsfct != picked) commitments_->highlight_none();
    }

    void locate() {
        commitments_->go_to([this](const Fct& fct) { return fct.idtercero >= idtercero_; });
        commitments_->go_to([this](const Fct& fct) { return fct.idtercero.str().starts_with(idtercero_.str()); });
    }

    void follow_highlight() {
        const Fct* highlighted = commitments_->current();
        if (!highlighted || highlighted->cnsfct == current_.cnsfct) return;
        current_ = *highlighted;
        lines_->set_rows(listing_.lines_of(current_));
    }

    const CommitmentListing& listing_;
    Browse<Fct>* commitments_ = new Browse<Fct>(commitment_columns(glo.f_id));
    Browse<Fcti>* lines_ = new Browse<Fcti>(line_columns(glo.f_id));
    QTabWidget* tabs_ = new QTabWidget;
    Fct current_;  ///< the commitment whose lines are shown
    Text<20> idtercero_;
    Text<16> factura_;
    Text<16> sought_;
};

}  // namespace
}  // namespace treasury

Outcome slcfct(Suite& suite, std::string_view clase, std::string_view idafiliado, std::string_view mode) {
    return open_window<treasury::CommitmentsWindow>(suite, treasury::CommitmentListing(suite, clase, idafiliado, mode));
}

}  // namespace dezor
