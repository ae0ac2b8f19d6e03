/*
 * Checks that a paste into a line edit doesn't wait for the clipboard. SetUp swaps in a reader
 * that only stores the receiver of each request in pending_, and Answer later hands a text to the
 * oldest one. Between the two, a test can see what the edit shows while an answer is outstanding.
 * The keys and the context menu are both driven this way.
 */
#include "forms/controls/edit_paste.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <memory>
#include <vector>

#include "forms/core/clipboard_text.h"
#include "tests/support/ui_driver.h"

namespace {

using ui_driver::Press;

// An edit whose pastes go to a clipboard that answers only when told to.
class EditPasteTest : public ::testing::Test {
protected:
    void SetUp() override {
        forms::SetClipboardTextReader(
            [this](QClipboard::Mode, QObject&, forms::ClipboardTextReceiver receive) {
                pending_.push_back(std::move(receive));
            });
        // The reader is installed before the edit exists, so even the first request lands in
        // pending_.
        edit_ = std::make_unique<QLineEdit>();
        forms::PasteWithoutWaiting(*edit_);
        ui_driver::ShowActive(*edit_);
        edit_->setText("kept");
        edit_->selectAll();
    }
    // The reader is process-wide and captures this fixture, so it is taken out before the fixture
    // is destroyed.
    void TearDown() override { forms::SetClipboardTextReader(nullptr); }

    // The clipboard's owner answers the oldest request.
    void Answer(const QString& text) {
        ASSERT_FALSE(pending_.empty());
        // The receiver is copied and its entry erased before the call, so a request made from
        // inside it would simply join the end of the list.
        const forms::ClipboardTextReceiver receive = pending_.front();
        pending_.erase(pending_.begin());
        receive(text);
    }

    std::unique_ptr<QLineEdit> edit_;
    std::vector<forms::ClipboardTextReceiver> pending_;
};

TEST_F(EditPasteTest, APasteWithoutAnAnswerKeepsTheTextAndOneThatComesReplacesTheSelection) {
    Press(Qt::Key_V, Qt::ControlModifier);
    Press(Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(pending_.size(), 2U);
    EXPECT_EQ(edit_->text(), "kept");
    Answer("new");
    EXPECT_EQ(edit_->text(), "new");
    // The first answer replaced the selected "kept" and left no selection, so the second one has
    // nothing to overwrite.
    Answer("");  // an empty clipboard with nothing selected changes nothing
    EXPECT_EQ(edit_->text(), "new");
}

TEST_F(EditPasteTest, TheContextMenuWaitsForTheAnswerAndItsPasteAsksAgain) {
    QApplication::clipboard()->setText("menu");  // the toolkit's menu offers Paste then
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(2, 2),
                            edit_->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(edit_.get(), &event);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);  // no answer yet, no menu
    // Opening the menu costs one request of its own. Answering it empties the list, so the single
    // entry found after the trigger comes from Paste.
    ASSERT_EQ(pending_.size(), 1U);

    // Once answered, the menu opens; its Paste asks the clipboard again.
    Answer("menu");
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QStringList names;
    for (QAction* action : menu->actions()) {
        names.append(action->text());
        if (action->text().startsWith("&Paste")) {
            action->trigger();
        }
    }
    menu->close();
    EXPECT_TRUE(names.filter("&Paste").size() == 1) << names.join(u' ').toStdString();
    ASSERT_EQ(pending_.size(), 1U) << "the menu's Paste did not ask";
    Answer("pasted");
    EXPECT_EQ(edit_->text(), "pasted");
}

}  // namespace
