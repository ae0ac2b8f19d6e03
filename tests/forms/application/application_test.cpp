#include "forms/application/application.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <array>
#include <memory>
#include <stdexcept>
#include <string>

#include "forms/controls/spin_edit.h"
#include "forms/core/form.h"
#include "forms/core/windows_1251_text.h"
#include "tests/support/modal_box_guard.h"
#include "tests/support/ui_driver.h"
#include "window/mainPlorex.h"

namespace {

// A form whose change handler does one step, then throws.
class ThrowingForm : public forms::TForm {
public:
    ThrowingForm() {
        spin = new forms::TSpinEdit(this);
        spin->setObjectName("SpinEdit1");
        spin->setGeometry(10, 10, 33, 22);
        spin->SetMinValue(1);
        spin->SetMaxValue(6);
        spin->SetValue(1);
        spin->setProperty("OnChange", "SpinEdit1Change");
        auto* other = new QLineEdit(this);
        other->setObjectName("Edit1");
        other->setGeometry(10, 40, 80, 22);
        setProperty("OnActivate", "FormActivate");
        FinishLoading<ThrowingForm>(*this, kMethods);
    }

    void FormActivate(QObject* /*sender*/) { ++activations; }
    void SpinEdit1Change(QObject* /*sender*/) {
        ++started;
        throw std::runtime_error(message);
    }

    forms::TSpinEdit* spin = nullptr;
    std::string message;
    int activations = 0;
    int started = 0;

    static const std::array<forms::PublishedMethod<ThrowingForm>, 2> kMethods;
};

const std::array<forms::PublishedMethod<ThrowingForm>, 2> ThrowingForm::kMethods = {{
    {"FormActivate", &ThrowingForm::FormActivate},
    {"SpinEdit1Change", &ThrowingForm::SpinEdit1Change},
}};

// What the error box showed.
struct SeenBox {
    bool shown = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    bool windowBlocked = false;
};

// Watches for the modal error box, notes what it shows and presses OK.
void AnswerTheBox(SeenBox& seen, QWidget& window) {
    QTimer::singleShot(10, [&seen, &window] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            AnswerTheBox(seen, window);
            return;
        }
        seen.shown = true;
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        seen.buttons = static_cast<int>(box->buttons().size());
        seen.windowBlocked = QApplication::activeModalWidget() != &window;
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
}

TEST(ErrorBox, ShowsTheMessageAndTheLoopGoesOn) {
    const struct {
        const char* message;  // Windows-1251, as the program holds it
        QString text;
    } cases[] = {
        {"Boom", "Boom."}, {"Done.", "Done."},
        {"Why?", "Why?."},  // '?' sorts after '.'
        {"(x)", "(x)"},     // ')' and '-' sort before it
        {"1-", "1-"},      {"\xCE\xF8\xE8\xE1\xEA\xE0", QString::fromUtf8("Ошибка.")},
        {"", ""},
    };
    const modal_box_guard::ExpectBoxes answered;  // by AnswerTheBox
    ThrowingForm form;
    ui_driver::ShowActive(form);
    ASSERT_EQ(QApplication::focusWidget(), form.spin);
    for (const auto& c : cases) {
        form.message = c.message;
        const int startedBefore = form.started;
        SeenBox seen;
        AnswerTheBox(seen, form);
        ui_driver::Type("5");  // changes the text: the handler runs and throws

        ASSERT_TRUE(seen.shown) << c.message;
        EXPECT_EQ(seen.title, forms::Application->Title());
        EXPECT_EQ(seen.text, c.text);
        EXPECT_EQ(seen.icon, QMessageBox::Critical);
        EXPECT_EQ(seen.buttons, 1);
        EXPECT_TRUE(seen.windowBlocked);
        // The handler ran once and stopped; what happened before it stays.
        EXPECT_EQ(form.started, startedBefore + 1);
        EXPECT_EQ(form.spin->findChild<QLineEdit*>()->text(), "5");
        // The same window is active again, the focus where it was, no second activation.
        EXPECT_TRUE(QTest::qWaitFor([&form] { return form.isActiveWindow(); }, 2000));
        EXPECT_EQ(QApplication::focusWidget(), form.spin);
        EXPECT_EQ(form.activations, 1);
        form.spin->selectAll();
    }
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
