#include "forms/controls/spin_edit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QStyle>
#include <QTest>
#include <QWheelEvent>
#include <QtMath>
#include <algorithm>
#include <clocale>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "forms/core/beep.h"
#include "tests/support/heap_in_use.h"
#include "tests/support/ui_driver.h"

namespace {

using forms::TSpinEdit;
using ui_driver::Press;
using ui_driver::Type;

// A spin box limited to 1..6 beside another control, in a window of its own.
class SpinEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        window_ = std::make_unique<QWidget>();
        window_->resize(200, 100);
        spin_ = new TSpinEdit(window_.get());
        spin_->setGeometry(10, 10, 33, 22);
        other_ = new QLineEdit(window_.get());
        other_->setGeometry(10, 50, 100, 22);
        spin_->SetMinValue(1);
        spin_->SetMaxValue(6);
        // The limits and the first value are set before OnChange is connected, so the setup itself
        // leaves changes_ empty.
        spin_->SetValue(1);
        spin_->OnChange = [this](QObject* sender) {
            EXPECT_EQ(sender, spin_);
            changes_.push_back(Text());
        };
        ui_driver::ShowActive(*window_);
        // The focus goes to the neighbour first, so that the spin box really gains it on the next
        // line with the Tab reason.
        other_->setFocus(Qt::TabFocusReason);
        spin_->setFocus(Qt::TabFocusReason);  // as if tabbed into: "1" is selected
    }

    // Reads the inner line edit directly. Value() would hide the difference between "03" and "3",
    // or between "abc" and 1.
    QString Text() const { return spin_->findChild<QLineEdit*>()->text(); }
    QString SelectedText() const { return spin_->findChild<QLineEdit*>()->selectedText(); }

    std::unique_ptr<QWidget> window_;
    // Both controls are children of window_, which deletes them; these pointers own nothing.
    TSpinEdit* spin_ = nullptr;
    QLineEdit* other_ = nullptr;
    std::vector<QString> changes_;
};

// Text that spells no int, or one out of int's range, counts as 1, here also the lower limit.
// Numbers that do parse are not clamped on reading: "66" gives 66 and "  -3" gives -3. Leading
// spaces are accepted and trailing ones are not.
TEST_F(SpinEditTest, ValueIsWhatThePastedTextSpells) {
    const struct {
        const char* text;
        // The lowest int is written as -2147483647 - 1 because 2147483648 does not fit an int
        // literal, even with a minus in front. The positive text "2147483648" is one past the top
        // and falls back to 1.
        int value;
    } cases[] = {
        {"4", 4},   {"66", 66},        {"  -3", -3}, {"+2", 2},
        {"0x5", 5}, {"$A", 10},        {"X7", 7},    {"0XfF", 255},
        {"abc", 1}, {"", 1},           {"-", 1},     {"1.5", 1},
        {"1,5", 1}, {"2147483648", 1}, {"7 ", 1},    {"-2147483648", -2147483647 - 1},
    };
    for (const auto& c : cases) {
        ui_driver::PasteReplacing("9");  // a text of its own first, so the paste is a change
        changes_.clear();
        ui_driver::PasteReplacing(c.text);
        EXPECT_EQ(Text(), c.text);
        EXPECT_EQ(spin_->Value(), c.value) << '"' << c.text << '"';
        EXPECT_EQ(changes_, std::vector<QString>{c.text}) << '"' << c.text << '"';
    }
}

// 9 is clamped to 6 and fires; 6 is then the text already shown, so it is silent. -4 is clamped to
// 1 and fires, and the final 1 is silent again.
TEST_F(SpinEditTest, WritesAreClampedAndTheSameTextFiresNothing) {
    spin_->SetValue(9);
    spin_->SetValue(6);
    spin_->SetValue(-4);
    spin_->SetValue(1);
    EXPECT_EQ(changes_, (std::vector<QString>{"6", "1"}));
}

TEST_F(SpinEditTest, EveryTypedChangeFiresOnceUndoAndCutToo) {
    Type("23");  // "1" is selected: the 2 replaces it
    Press(Qt::Key_Z, Qt::ControlModifier);
    // Undo has brought back "1" in a single step for both digits. Selecting it all and cutting
    // gives the last change, the empty text.
    Press(Qt::Key_A, Qt::ControlModifier);
    Press(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(changes_, (std::vector<QString>{"2", "23", "1", ""}));  // undo takes back the typing
}

TEST_F(SpinEditTest, TypedKeysOtherThanDigitsSignsAndSeparatorBeep) {
    // The accepted separator follows the locale, so it is fixed to the point here; that is why ","
    // beeps in this table.
    std::setlocale(LC_NUMERIC, "C");
    const struct {
        const char* keys;
        const char* text;
        std::size_t beeps;
    } cases[] = {
        {"6", "6", 0},
        {"+5", "+5", 0},
        {"-", "-", 0},
        {".", ".", 0},
        {"a", "1", 1},
        {"4x", "4", 1},
        {" ", "1", 1},
        {",", "1", 1},
        {"12345678901234567890", "12345678901234567890", 0},  // no length limit
    };
    for (const auto& c : cases) {
        spin_->SetValue(1);
        // With "1" selected, an accepted first key replaces it and a refused one leaves it. So "a"
        // ends as "1", while "4x" ends as "4" after one beep for the x.
        spin_->selectAll();
        // The counter runs on through the whole process, so only the difference counts.
        const std::size_t before = forms::BeepCount();
        Type(c.keys);
        EXPECT_EQ(Text(), c.text) << c.keys;
        EXPECT_EQ(forms::BeepCount() - before, c.beeps) << c.keys;
    }
}

TEST_F(SpinEditTest, TheLocalesSeparatorPasses) {
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    ASSERT_NE(std::setlocale(LC_NUMERIC, PLOREX_TEST_COMMA_LOCALE), nullptr);
    const std::size_t before = forms::BeepCount();
    Type("2,.");
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(Text(), "2,");
    EXPECT_EQ(forms::BeepCount() - before, 1U);
}

TEST_F(SpinEditTest, EnterOnlyBeeps) {
    const std::size_t before = forms::BeepCount();
    Press(Qt::Key_Return);
    Press(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(forms::BeepCount() - before, 2U);
    EXPECT_TRUE(changes_.empty());
    EXPECT_EQ(Text(), "1");
}

// A step starts from the value the text spells and the result is clamped. From "66", up gives 67
// and down 65, and both end at 6. "abc" counts as 1, so up gives 2. "0" down gives -1, which
// becomes 1.
TEST_F(SpinEditTest, ButtonsAndArrowKeysStepWithinTheLimits) {
    const struct {
        const char* name;
        const char* start;
        bool up;
        bool useKey;
        const char* text;  // nullptr: nothing changes
    } cases[] = {
        {"up button from 1", "1", true, false, "2"},
        {"up key from 5", "5", true, true, "6"},
        {"up button at 6", "6", true, false, nullptr},
        {"up key at 6", "6", true, true, nullptr},
        {"down button at 1", "1", false, false, nullptr},
        {"down key at 1", "1", false, true, nullptr},
        {"down key from 3", "3", false, true, "2"},
        {"up from 66", "66", true, true, "6"},
        {"down from 66", "66", false, false, "6"},
        {"up from no number", "abc", true, false, "2"},
        {"down from 0", "0", false, true, "1"},
    };
    for (const auto& c : cases) {
        ui_driver::PasteReplacing(c.start);
        changes_.clear();
        if (c.useKey) {
            Press(c.up ? Qt::Key_Up : Qt::Key_Down);
        } else {
            ui_driver::ClickSpinButton(*spin_, c.up);
        }
        // At a limit nothing may fire and the text stays. After a real step there is exactly one
        // change, and the new text is selected, ready to be typed over.
        if (c.text == nullptr) {
            EXPECT_TRUE(changes_.empty()) << c.name;
            EXPECT_EQ(Text(), c.start) << c.name;
        } else {
            EXPECT_EQ(changes_, std::vector<QString>{c.text}) << c.name;
            EXPECT_EQ(SelectedText(), c.text) << c.name;
        }
    }
}

// Qt's own spin box steps by ten with Ctrl held. Here the modifiers make no difference: from 3,
// one notch up gives 4 with or without Ctrl, and two notches give 5.
TEST_F(SpinEditTest, CtrlAndTheWheelStepByOne) {
    // Turns the wheel over the box by the given number of notches.
    const auto wheel = [this](int notches, Qt::KeyboardModifiers modifiers) {
        const QPointF at = QPointF(spin_->rect().center());
        // Qt measures the wheel in eighths of a degree, and a usual notch is 15 degrees, hence 120
        // for each. A negative count turns the wheel down.
        QWheelEvent event(at, spin_->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches),
                          Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(spin_, &event);
    };
    const struct {
        const char* name;
        std::function<void()> step;
        const char* text;
    } cases[] = {
        {"ctrl+up", [] { Press(Qt::Key_Up, Qt::ControlModifier); }, "4"},
        {"ctrl+down", [] { Press(Qt::Key_Down, Qt::ControlModifier); }, "2"},
        {"shift+ctrl+up", [] { Press(Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier); }, "4"},
        {"wheel up", [&wheel] { wheel(1, Qt::NoModifier); }, "4"},
        {"wheel down", [&wheel] { wheel(-1, Qt::NoModifier); }, "2"},
        {"ctrl+wheel up", [&wheel] { wheel(1, Qt::ControlModifier); }, "4"},
        {"ctrl+wheel down", [&wheel] { wheel(-1, Qt::ControlModifier); }, "2"},
        {"two notches", [&wheel] { wheel(2, Qt::ControlModifier); }, "5"},
    };
    for (const auto& c : cases) {
        ui_driver::PasteReplacing("3");
        c.step();
        EXPECT_EQ(Text(), c.text) << c.name;
    }
}

// QLineEdit cuts text at 32767 characters by default. These lengths lie beyond that, and the digit
// that decides the value comes last, so a cut would show in both the size and the value.
TEST_F(SpinEditTest, LongPastedTextsKeepEveryCharacter) {
    const struct {
        QString text;
        int value;
    } cases[] = {
        {QString(40000, u'0') + u'3', 3},
        {QString(40000, u' ') + u'4', 4},
        {QString(200000, u'0') + u'5', 5},
    };
    for (const auto& c : cases) {
        ui_driver::PasteReplacing(c.text);
        EXPECT_EQ(Text().size(), c.text.size());
        EXPECT_EQ(spin_->Value(), c.value) << c.text.size() << " characters";
    }
}

TEST_F(SpinEditTest, TypingInsideALongTextGoesOnWhereTheCursorIs) {
    // Below, at and beyond the length where the edit stops keeping undo steps.
    for (const qsizetype length : {qsizetype{1000}, qsizetype{1024}, qsizetype{5000}}) {
        const QString text = QString(length, u'0') + u'3';
        ui_driver::PasteReplacing(text);
        // "12" goes in front, Right steps over one of the old zeros, and "4" lands after it:
        // "1204", then the old text without its first zero. A cursor that jumped to the end after
        // an edit would put the digits elsewhere.
        Press(Qt::Key_Home);
        Type("12");
        Press(Qt::Key_Right);
        Type("4");
        EXPECT_EQ(Text(), QStringLiteral("1204") + text.mid(1)) << length << " characters";
    }
}

// A selection inside a text, of a length below and above the one past which
// the edit replaces it in one change: a typed digit, Backspace and Delete
// replace or remove exactly the selected characters, never one beside them.
TEST_F(SpinEditTest, TheKeysReplaceALongSelectionAndNothingAroundIt) {
    const struct {
        const char* name;
        std::function<void()> key;
        QString inPlace;
    } keys[] = {
        {"a digit", [] { Type("7"); }, "7"},
        {"Backspace", [] { Press(Qt::Key_Backspace); }, ""},
        {"Delete", [] { Press(Qt::Key_Delete); }, ""},
    };
    for (const qsizetype length : {qsizetype{1000}, qsizetype{1025}, qsizetype{20000}}) {
        for (const auto& k : keys) {
            // "1", the selection, then "2345"; selected from after the "1" to
            // before the "2" with Shift+End and Shift+Left.
            ui_driver::PasteReplacing(u'1' + QString(length, u'0') + "2345");
            Press(Qt::Key_Home);
            Press(Qt::Key_Right);
            Press(Qt::Key_End, Qt::ShiftModifier);
            for (int i = 0; i < 4; ++i) {
                Press(Qt::Key_Left, Qt::ShiftModifier);
            }
            ASSERT_EQ(SelectedText().size(), length) << length << " characters, " << k.name;
            k.key();
            EXPECT_EQ(Text(), u'1' + k.inPlace + "2345") << length << " characters, " << k.name;
        }
    }
}

// Ctrl+X on a text too long to lay out: the whole text goes to the
// clipboard, none of it is lost.
TEST_F(SpinEditTest, CtrlXOnAHugeTextPutsItWholeOnTheClipboard) {
    for (const qsizetype length : {qsizetype{1025}, qsizetype{20000}, qsizetype{1'000'000}}) {
        const QString text = QString(length, u'0') + u'5';
        ui_driver::PasteReplacing(text);
        QGuiApplication::clipboard()->clear();
        Press(Qt::Key_A, Qt::ControlModifier);
        Press(Qt::Key_X, Qt::ControlModifier);
        EXPECT_TRUE(QGuiApplication::clipboard()->text() == text)
            << length << " characters: the clipboard holds "
            << QGuiApplication::clipboard()->text().size();
        EXPECT_EQ(Text(), "") << length << " characters";
    }
}

// A text too long to lay out still fills a wide box with its characters
// around the cursor: the ink of the digits reaches from the left fifth of
// the field to its right fifth, with the cursor at the end and five back.
TEST_F(SpinEditTest, AHugeTextFillsTheFieldAroundTheCursor) {
    spin_->setGeometry(10, 10, 180, 22);
    QString text;
    while (text.size() < 20000) {
        text += QStringLiteral("0123456789");
    }
    ui_driver::PasteReplacing(text);
    auto* field = spin_->findChild<QLineEdit*>();
    const QRgb base = field->palette().color(QPalette::Base).rgb();
    for (const int steps : {0, 5}) {
        Press(Qt::Key_End);
        for (int i = 0; i < steps; ++i) {
            Press(Qt::Key_Left);
        }
        const QImage picture = field->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const int frame = 3 * qCeil(picture.devicePixelRatio());
        int left = picture.width();
        int right = -1;
        for (int y = frame; y < picture.height() - frame; ++y) {
            for (int x = frame; x < picture.width() - frame; ++x) {
                if (qGray(picture.pixel(x, y)) < qGray(base) - 96) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        EXPECT_LT(left, picture.width() / 5) << steps << " back from the end";
        EXPECT_GT(right, picture.width() * 4 / 5) << steps << " back from the end";
    }
}

// Typing, then pasting after it: one Ctrl+Z takes back the paste alone, as
// the toolkit's own paste is undone.
TEST_F(SpinEditTest, APasteAfterTypingIsUndoneOnItsOwn) {
    Type("23");
    QGuiApplication::clipboard()->setText("45");
    Press(Qt::Key_V, Qt::ControlModifier);
    // Asserted first, so the undo below is known to start from the pasted text.
    ASSERT_EQ(changes_.back(), "2345");
    changes_.clear();
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(changes_, (std::vector<QString>{"23"}));
}

TEST_F(SpinEditTest, TextsOfAThousandCharactersStillUndo) {
    const QString text = QString(1000, u'0') + u'3';
    ui_driver::PasteReplacing(text);
    // The cursor is put at the end so that "45" is appended and forms an undo step apart from the
    // paste.
    Press(Qt::Key_End);
    Type("45");
    changes_.clear();
    Press(Qt::Key_Z, Qt::ControlModifier);  // the typing
    Press(Qt::Key_Z, Qt::ControlModifier);  // the paste
    // Undoing the paste goes straight back to the "1" from SetUp: replacing the selection counts
    // as one step, with no empty text reported in between.
    EXPECT_EQ(changes_, (std::vector<QString>{text, "1"}));
}

// Past 1,024 characters a paste starts the undo history afresh: Ctrl+Z has
// nothing to take back, where it would hold the replaced text too.
TEST_F(SpinEditTest, APasteOfMoreThan1024CharactersLeavesNothingToUndo) {
    for (const qsizetype length : {qsizetype{1025}, qsizetype{5000}}) {
        ui_driver::PasteReplacing("1");
        const QString text = QString(length, u'0') + u'3';
        ui_driver::PasteReplacing(text);
        Press(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_TRUE(Text() == text)
            << length << " characters: Ctrl+Z gave " << Text().left(20).toStdString();
    }
}

// At the edge too: the key that takes a text from 1,024 to 1,025 characters,
// and the one that takes it back, leave nothing to undo (the 1,024 pasted
// before them could be undone until then).
TEST_F(SpinEditTest, OneKeyAcross1024CharactersLeavesNothingToUndo) {
    const QString edge(1024, u'0');
    ui_driver::PasteReplacing(edge);
    Type("3");
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(Text() == edge + u'3')
        << "Ctrl+Z after the 1,025th character gave " << Text().size() << " characters";
    Press(Qt::Key_Backspace);
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(Text() == edge) << "Ctrl+Z after Backspace to 1,024 characters gave "
                                << Text().size() << " characters";
}

TEST_F(SpinEditTest, RepeatedLongPastesKeepMemoryBoundedAndTypingStillUndoes) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator keeps its own books";
#endif
    // Each paste puts in or takes out 200,000 characters: an undo history
    // that kept every character would grow by megabytes each time.
    const QString texts[] = {QString(200000, u'1'), QString(200000, u'2'), "3"};
    for (const QString& text : texts) {
        ui_driver::PasteReplacing(text);
    }
    changes_.clear();
    const std::size_t before = test_support::HeapInUse();
    for (int i = 0; i < 12; ++i) {
        ui_driver::PasteReplacing(texts[i % 3]);
        changes_.clear();  // the fixture's own copies of the texts
    }
    const std::size_t after = test_support::HeapInUse();
    EXPECT_LT(after, before + 2'000'000) << "heap in use grew from " << before << " to " << after;

    // Ordinary edits undo step by step as before.
    ui_driver::PasteReplacing("1");
    ui_driver::PasteReplacing("45");
    changes_.clear();
    Press(Qt::Key_A, Qt::ControlModifier);
    Type("23");
    Press(Qt::Key_Z, Qt::ControlModifier);
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(changes_, (std::vector<QString>{"2", "23", "45", "1"}));
}

// A text of a megabyte: far past what the edit lays out and draws whole.
QString HugeText(QChar last) {
    // The zeros before it add nothing, so the value is the last digit alone, however long the
    // text. The length is 1,000,001 characters.
    return QString(1'000'000, u'0') + last;
}

TEST_F(SpinEditTest, AHugePasteKeepsItsValueAndTheKeysEditTheWholeText) {
    ui_driver::PasteReplacing(HugeText(u'2'));
    // Compared inside EXPECT_TRUE, so a failure does not print two texts of a megabyte each.
    EXPECT_TRUE(Text() == HugeText(u'2'));
    EXPECT_EQ(spin_->Value(), 2);
    const qsizetype length = HugeText(u'2').size();
    // The cases run in order on one text, each starting where the last one stopped, so they cannot
    // be reordered or run alone.
    const struct {
        const char* name;
        std::function<void()> keys;
        QString text;
    } cases[] = {
        {"Backspace at the end", [] { Press(Qt::Key_Backspace); }, HugeText(u'2').chopped(1)},
        {"typed at the end", [] { Type("25"); }, HugeText(u'2').chopped(1) + "25"},
        {"Left, Backspace",
         [] {
             Press(Qt::Key_Left);
             Press(Qt::Key_Backspace);
         },
         HugeText(u'2').chopped(1) + "5"},
        {"Home, Delete, Right, Backspace, End, Left, typed",
         [] {
             Press(Qt::Key_Home);
             Press(Qt::Key_Delete);
             Press(Qt::Key_Right);
             Press(Qt::Key_Backspace);
             Press(Qt::Key_End);
             Press(Qt::Key_Left);
             Type("7");
         },
         QString(length - 3, u'0') + "75"},
    };
    for (const auto& c : cases) {
        c.keys();
        // The size is checked apart because it gives a readable number when the long texts differ.
        EXPECT_EQ(Text().size(), c.text.size()) << c.name;
        EXPECT_TRUE(Text() == c.text) << c.name;
    }
    EXPECT_EQ(spin_->Value(), 75);

    // Shift with the arrows and Home selects; Ctrl+C copies the selection whole.
    Press(Qt::Key_End);
    Press(Qt::Key_Left, Qt::ShiftModifier);
    Press(Qt::Key_Left, Qt::ShiftModifier);
    Press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "75");
    Press(Qt::Key_Home, Qt::ShiftModifier);  // from the cursor to the start
    Press(Qt::Key_C, Qt::ControlModifier);
    // The cursor stood before the 7, so this selection is the zeros alone, without the two digits
    // selected earlier.
    EXPECT_TRUE(QApplication::clipboard()->text() == Text().chopped(2));

    // Select all and a digit: the group the digit names.
    changes_.clear();
    Press(Qt::Key_A, Qt::ControlModifier);
    Type("3");
    EXPECT_TRUE(Text() == "3") << Text().size() << " characters";
    EXPECT_EQ(spin_->Value(), 3);
    // Replacing the whole megabyte is reported once, with no empty text in between.
    EXPECT_EQ(changes_, std::vector<QString>{"3"});
}

TEST_F(SpinEditTest, AHeldButtonRepeatsAfter400MsThenEvery100Ms) {
    QStyle* style = spin_->style();
    EXPECT_EQ(style->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatThreshold, nullptr, spin_), 400);
    EXPECT_EQ(style->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatRate, nullptr, spin_), 100);

    const QPoint up = ui_driver::SpinButtonCentre(*spin_, true);
    QTest::mousePress(spin_, Qt::LeftButton, Qt::NoModifier, up);
    // The press itself makes the first step, before any repeat is due.
    EXPECT_EQ(Text(), "2");
    // Four more steps lead from 2 to 6: 400 ms to the first repeat and 100 ms for each of the
    // other three, about 700 ms. The five seconds leave room for a slow machine.
    EXPECT_TRUE(QTest::qWaitFor([this] { return Text() == "6"; }, 5000));
    QTest::mouseRelease(spin_, Qt::LeftButton, Qt::NoModifier, up);
    // Repeating stops at the limit, so nothing follows "6" even though the button was still down.
    EXPECT_EQ(changes_, (std::vector<QString>{"2", "3", "4", "5", "6"}));
}

// Leaving adds a change only when a number has to be clamped: "66" becomes "6" and "0" becomes
// "1". "03" is 3, within the limits, and keeps its leading zero.
TEST_F(SpinEditTest, LeavingForAnotherControlClampsANumberOutsideTheLimits) {
    const struct {
        const char* typed;
        std::vector<QString> changes;
    } cases[] = {
        {"66", {"6", "66", "6"}}, {"0", {"0", "1"}}, {"-", {"-"}},  // no integer: stays
        {"03", {"0", "03"}},      {"4", {"4"}},
    };
    for (const auto& c : cases) {
        spin_->SetValue(1);
        // The focus goes away and back so that the text is selected again and the typing replaces
        // it. The list is cleared after that, since SetValue may have fired.
        other_->setFocus(Qt::TabFocusReason);
        spin_->setFocus(Qt::TabFocusReason);
        changes_.clear();
        Type(c.typed);
        Press(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), other_) << c.typed;
        EXPECT_EQ(changes_, c.changes) << c.typed;
    }
}

// The focus is lost here too, but to another window. The 66 must stay as typed, unlike after a
// Tab, so that a user can look something up elsewhere halfway through an entry.
TEST_F(SpinEditTest, SwitchingToAnotherWindowIsNoMove) {
    Type("66");
    QWidget elsewhere;
    ui_driver::ActivateOther(elsewhere);
    EXPECT_EQ(Text(), "66");
    ui_driver::ShowActive(*window_);
    EXPECT_EQ(Text(), "66");
    EXPECT_EQ(QApplication::focusWidget(), spin_);
}

TEST_F(SpinEditTest, FocusFromTheKeyboardOrTheButtonsSelectsTheText) {
    ui_driver::PasteReplacing("5");
    other_->setFocus(Qt::TabFocusReason);
    // The neighbour comes after the spin box in the tab order, so Shift+Tab from it leads back.
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(SelectedText(), "5") << "shift+tab";

    other_->setFocus(Qt::TabFocusReason);
    ui_driver::ClickSpinButton(*spin_, true);  // 5 -> 6
    EXPECT_EQ(SelectedText(), "6") << "up button";

    other_->setFocus(Qt::TabFocusReason);
    ui_driver::ClickSpinButton(*spin_, true);  // at 6: no step, still selected
    EXPECT_EQ(SelectedText(), "6") << "up button at the limit";

    // A click into the text places the cursor instead.
    other_->setFocus(Qt::TabFocusReason);
    auto* edit = spin_->findChild<QLineEdit*>();
    // Clicks the inner edit itself, two pixels from its left edge and halfway down, well away from
    // the buttons.
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, QPoint(2, edit->height() / 2));
    EXPECT_EQ(SelectedText(), "");
}

}  // namespace
