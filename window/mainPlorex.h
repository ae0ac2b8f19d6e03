// The main window: a group number in a spin box, the group's caption and a
// grid of its six coefficients. Built from mainPlorex.ui; the form binds its
// two handlers by name.
#pragma once

#include <cstdint>

#include "forms/core/form.h"
#include "ui_mainPlorex.h"

class TmainPlorexForm : public forms::TForm, public Ui::mainPlorexForm {
    Q_OBJECT

public:
    explicit TmainPlorexForm(QWidget* owner = nullptr);

    // The results of the last group calculated.
    std::uint8_t percent = 0;
    double tt1 = 0;
    double tt2 = 0;
    double fraction = 0;
    double Ta1 = 0;
    double Ta2 = 0;
    double T0 = 0;

    // Published: bound by name from the form.
    void FormActivate(QObject* Sender);
    void SpinEdit1Change(QObject* Sender);
};

// The one main window of the program.
extern TmainPlorexForm* mainPlorexForm;
