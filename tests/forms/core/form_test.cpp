/*
 * Builds a small form whose events are bound to methods by name, and checks both the binding and
 * the errors for names that do not resolve. The constructor stores the names as properties, then
 * FinishLoading looks them up in kMethods. Tests read the counters that the handlers raise.
 */
#include "forms/core/form.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <array>
#include <memory>

#include "forms/controls/label.h"
#include "forms/controls/spin_edit.h"
#include "tests/support/ui_driver.h"

namespace {

// A form wired the way a Designer form is: properties set by name, then
// FinishLoading.
class BindingForm : public forms::TForm {
public:
    // The caller picks the spin edit's pair, so a test can pass a bad one; the OnActivate pair
    // stays valid.
    BindingForm(const char* property, const char* handler) {
        spin = new forms::TSpinEdit(this);
        spin->setObjectName("SpinEdit7");
        spin->setGeometry(10, 10, 33, 22);
        spin->setProperty(property, handler);
        auto* label = new forms::TLabel(this);
        label->setObjectName("Label7");
        label->setGeometry(10, 40, 40, 13);
        setProperty("OnActivate", "Activated");
        // Comes last: it needs the properties in place, and its errors name the control by its
        // object name.
        FinishLoading<BindingForm>(*this, kMethods);
    }

    void Changed(QObject* /*sender*/) { ++changes; }
    void Activated(QObject* /*sender*/) { ++activations; }

    forms::TSpinEdit* spin = nullptr;
    int changes = 0;
    int activations = 0;

    static const std::array<forms::PublishedMethod<BindingForm>, 2> kMethods;
};

const std::array<forms::PublishedMethod<BindingForm>, 2> BindingForm::kMethods = {{
    {"Changed", &BindingForm::Changed},
    {"Activated", &BindingForm::Activated},
}};

TEST(FormLoading, BindsHandlersByNameAndActivatesOncePerRun) {
    BindingForm form("OnChange", "Changed");
    ui_driver::ShowActive(form);
    EXPECT_EQ(form.activations, 1);
    ui_driver::Type("5");
    EXPECT_EQ(form.changes, 1);

    QWidget elsewhere;
    ui_driver::ActivateOther(elsewhere);
    // The form becomes active a second time here, yet the count must stay at 1.
    ui_driver::ShowActive(form);
    EXPECT_EQ(form.activations, 1);
}

TEST(FormLoading, ANameThatDoesNotResolveIsAnError) {
    const struct {
        const char* property;
        const char* handler;
        const char* message;
    } cases[] = {
        {"OnChange", "Nope", "SpinEdit7.OnChange: the form has no handler named \"Nope\""},
        {"OnClick", "Changed", "SpinEdit7.OnClick: no such event"},
        {"Colour", "red", "SpinEdit7.Colour: no such property"},
    };
    for (const auto& c : cases) {
        try {
            // The error leaves the constructor, so the form never comes to exist; its already
            // built base still deletes the child controls.
            BindingForm form(c.property, c.handler);
            ADD_FAILURE() << "no error for " << c.property;
        } catch (const forms::EFormError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

}  // namespace
