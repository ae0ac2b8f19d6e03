/*
 * Shows one coefficient group at a time in the window. Activation writes the row labels and
 * selects group 1; the spin box handler then calculates the chosen group and refreshes the
 * caption, the value column and the public result fields. Activation calls that same handler
 * directly, so both paths fill the window alike.
 */
#include "window/mainPlorex.h"

#include <array>

#include "calc/coefficients.h"
#include "rtl/conversions.h"

TmainPlorexForm* mainPlorexForm = nullptr;

namespace {

constexpr std::array<forms::PublishedMethod<TmainPlorexForm>, 2> kPublished = {{
    {"FormActivate", &TmainPlorexForm::FormActivate},
    {"SpinEdit1Change", &TmainPlorexForm::SpinEdit1Change},
}};

constexpr int kLabelColumnWidth = 100;
constexpr int kValueColumn = 1;

}  // namespace

TmainPlorexForm::TmainPlorexForm(QWidget* owner) : TForm(owner) {
    // Creates the widgets that both handlers use, so it comes before the handlers are bound.
    setupUi(this);
    FinishLoading<TmainPlorexForm>(*this, kPublished);
}

void TmainPlorexForm::FormActivate(QObject* Sender) {
    StringGrid1->SetColWidths(0, kLabelColumnWidth);
    // Grid row 0 is left alone, so row 1 takes kRowLabels[0].
    for (int row = 1; row <= static_cast<int>(calc::kRowLabels.size()); ++row) {
        StringGrid1->SetCells(0, row, calc::kRowLabels[static_cast<std::size_t>(row - 1)]);
    }
    SpinEdit1->SetValue(1);
    // The text may have been "1" already; calculate group 1 in any case.
    SpinEdit1Change(Sender);
}

void TmainPlorexForm::SpinEdit1Change(QObject* /*Sender*/) {
    const calc::GroupResult result =
        calc::CalculateGroup(SpinEdit1->Value(), rtl::DecimalSeparator());
    Label1->SetCaption(result.caption);
    for (int row = 1; row <= static_cast<int>(result.texts.size()); ++row) {
        StringGrid1->SetCells(kValueColumn, row, result.texts[static_cast<std::size_t>(row - 1)]);
    }
    // Without values the fields keep the previous group's numbers, although the caption and grid
    // have already changed.
    if (const auto& values = result.values) {
        percent = values->percent;
        tt1 = values->tt1;
        tt2 = values->tt2;
        fraction = values->fraction;
        Ta1 = values->Ta1;
        Ta2 = values->Ta2;
        T0 = values->T0;
    }
}
