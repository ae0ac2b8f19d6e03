// The main window as the program starts it.
#include <gtest/gtest.h>

#include <QEvent>
#include <QStringList>
#include <QTest>

#include "forms/application/show_command.h"
#include "tests/expected/groups.h"
#include "window/mainPlorex.h"

namespace {

// An event filter runs before the watched widget handles its event, so the probe reads the texts
// just as the first paint is about to draw them. Later paints are ignored through the two flags,
// so a calculation that came after the first paint would leave the old texts in the probe and fail
// the test.
TEST(StartUp, GroupOneIsCalculatedBeforeTheFirstPaint) {
    // Notes what the label and the grid hold when each first paints.
    class FirstPaint : public QObject {
    public:
        explicit FirstPaint(TmainPlorexForm& form) : form_(form) {}
        QString caption;
        QStringList values;  // rows 1 to 6
        bool labelPainted = false;
        bool gridPainted = false;

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Paint) {
                if (watched == form_.Label1 && !labelPainted) {
                    labelPainted = true;
                    caption = form_.Label1->text();
                } else if (watched == form_.StringGrid1->viewport() && !gridPainted) {
                    gridPainted = true;
                    for (int row = 1; row <= 6; ++row) {
                        values << form_.StringGrid1->item(row, 1)->text();
                    }
                }
            }
            // False passes the event on to the widget; true would swallow the paint.
            return false;
        }

    private:
        TmainPlorexForm& form_;
    };

    TmainPlorexForm form;
    FirstPaint probe(form);
    form.Label1->installEventFilter(&probe);
    // The filters go in before the form is shown, or the first paint could be missed. The grid
    // draws its cells on its viewport, so that is the widget to watch.
    form.StringGrid1->viewport()->installEventFilter(&probe);
    forms::ShowForm(form, forms::ShowCommand::Normal);
    ASSERT_TRUE(
        QTest::qWaitFor([&probe] { return probe.labelPainted && probe.gridPainted; }, 5000));
    EXPECT_EQ(probe.caption, QString::fromStdString(expected::Caption(1)));
    QStringList expectedValues;
    for (int row = 1; row <= 6; ++row) {
        expectedValues << QString::fromStdString(expected::Text(1, row));
    }
    EXPECT_EQ(probe.values, expectedValues);
}

}  // namespace
