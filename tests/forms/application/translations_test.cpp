// The program in the user's language: which language the user's list picks,
// and what the window's menus read in it, with the design's texts unchanged.
#include "forms/application/translations.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <ostream>

#include "tests/expected/groups.h"
#include "tests/support/ui_driver.h"
#include "window/mainPlorex.h"

namespace {

using forms::Translations;
using ui_driver::Press;

struct PickCase {
    const char* name;
    QStringList languages;
    const char* picked;
};
void PrintTo(const PickCase& param, std::ostream* out) {
    *out << param.name;
}

class LanguagePick : public ::testing::TestWithParam<PickCase> {};

// The first of the user's languages that the program speaks, whole: German
// has the toolkit's catalogue but not the program's, so it is passed over
// rather than mixing German menus with Russian ones.
TEST_P(LanguagePick, TakesTheFirstLanguageTheProgramSpeaks) {
    EXPECT_EQ(Translations(GetParam().languages).Language(),
              QString::fromLatin1(GetParam().picked));
}

INSTANTIATE_TEST_SUITE_P(
    Languages, LanguagePick,
    ::testing::Values(PickCase{"Russian", {"ru-RU", "ru-Cyrl-RU", "ru"}, "ru"},
                      PickCase{"English", {"en-US", "en-Latn-US", "en"}, "en"},
                      PickCase{"CLocale", {"C"}, "en"}, PickCase{"Nothing", {}, "en"},
                      PickCase{"GermanThenRussian", {"de", "de-Latn-DE", "de-DE", "ru"}, "ru"},
                      PickCase{"GermanAlone", {"de-DE", "de"}, "en"},
                      PickCase{"EnglishBeforeRussian", {"en-GB", "ru-RU"}, "en"},
                      PickCase{"UnknownThenRussian", {"xx-YY", "ru"}, "ru"}),
    [](const auto& info) { return std::string(info.param.name); });

// The names of a menu's items as a screen reader reads them: no mnemonic
// marks, no shortcut, no separators.
QStringList ItemNames(const QMenu& menu) {
    QStringList names;
    for (const QAction* action : menu.actions()) {
        if (!action->isSeparator()) {
            names.append(action->text().section(u'\t', 0, 0).remove(u'&'));
        }
    }
    return names;
}

// Sends a context menu request to the widget as the menu key does, and
// returns the names of the menu that opens (run modal or not).
QStringList MenuOf(QWidget& widget) {
    QStringList names;
    bool read = false;
    QTimer::singleShot(0, [&names, &read] {
        read = true;
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        names = ItemNames(*menu);
        menu->close();
    });
    const QPoint where = widget.rect().center();
    QContextMenuEvent request(QContextMenuEvent::Keyboard, where, widget.mapToGlobal(where));
    QApplication::sendEvent(&widget, &request);
    EXPECT_TRUE(QTest::qWaitFor([&read] { return read; })) << "no menu opened";
    return names;
}

bool AllRussian(const QStringList& names) {
    static const QRegularExpression cyrillic(QStringLiteral("\\p{Cyrillic}"));
    return !names.isEmpty() &&
           std::ranges::all_of(names, [](const QString& name) { return name.contains(cyrillic); });
}

const QStringList kEnglishEditMenu = {"Undo",  "Redo",   "Cut",       "Copy",
                                      "Paste", "Delete", "Select All"};

// The main window, made after the language's catalogues are in use.
class WindowLanguage : public ::testing::Test {
protected:
    void Open(const QStringList& languages, const QString& toolkitFolder) {
        translations_ = std::make_unique<Translations>(languages);
        translations_->Install(toolkitFolder);
        form_ = std::make_unique<TmainPlorexForm>();
        ui_driver::ShowActive(*form_);
    }
    void Open(const QStringList& languages) { Open(languages, Translations::ToolkitFolder()); }
    void TearDown() override {
        form_.reset();
        translations_.reset();  // the tests after these run in English again
    }

    QStringList SpinMenu() { return MenuOf(*form_->SpinEdit1); }
    QStringList GridMenu() { return MenuOf(*form_->StringGrid1->viewport()); }
    QStringList CellEditorMenu() {
        ui_driver::ShowActive(*form_);  // a closed menu gives the window back later
        form_->StringGrid1->setFocus(Qt::TabFocusReason);
        Press(Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        EXPECT_NE(editor, nullptr) << "no cell editor";
        return editor != nullptr ? MenuOf(*editor) : QStringList();
    }

    // The window's own texts read the same in every language.
    void ExpectDesignTexts() {
        EXPECT_EQ(form_->windowTitle(), QString::fromUtf8("Расчет Plorex"));
        EXPECT_EQ(form_->Label1->text(),
                  QString::fromUtf8("Группа №1   ") +
                      QString::fromStdString(expected::GroupNumber(1).percent));
        EXPECT_EQ(form_->BitBtn1->text(), QStringLiteral("&Close"));
        for (int row = 1; row <= 6; ++row) {
            EXPECT_EQ(
                form_->StringGrid1->CellUnicode(0, row),
                QString::fromStdString(expected::RowLabels()[static_cast<std::size_t>(row - 1)]));
        }
    }

    std::unique_ptr<Translations> translations_;
    std::unique_ptr<TmainPlorexForm> form_;
};

TEST_F(WindowLanguage, RussianMenusAreRussianThroughout) {
    Open({"ru-RU", "ru"});
    ASSERT_TRUE(translations_->HasToolkitCatalogue())
        << "the toolkit's Russian catalogue is not in "
        << Translations::ToolkitFolder().toStdString() << " (Debian: qt6-translations-l10n)";
    EXPECT_EQ(GridMenu(),
              QStringList({QString::fromUtf8("Копировать"), QString::fromUtf8("Копировать всё")}));
    const QStringList spin = SpinMenu();
    EXPECT_TRUE(AllRussian(spin)) << spin.join(", ").toStdString();
    EXPECT_EQ(spin.size(), kEnglishEditMenu.size() + 2);
    const QStringList editor = CellEditorMenu();
    EXPECT_TRUE(AllRussian(editor)) << editor.join(", ").toStdString();
    ExpectDesignTexts();
}

TEST_F(WindowLanguage, EnglishMenusAreEnglish) {
    Open({"en-US", "en"});
    EXPECT_EQ(GridMenu(), QStringList({"Copy", "Copy All"}));
    EXPECT_EQ(SpinMenu(), kEnglishEditMenu + QStringList({"Step up", "Step down"}));
    EXPECT_EQ(CellEditorMenu(), kEnglishEditMenu);
    ExpectDesignTexts();
}

// Without the toolkit's catalogues the program's own texts are still
// translated, and the toolkit's stay English.
TEST_F(WindowLanguage, WithoutTheToolkitsCatalogueItsMenusStayEnglish) {
    Open({"ru-RU", "ru"}, QStringLiteral("/nonexistent/translations"));
    EXPECT_FALSE(translations_->HasToolkitCatalogue());
    EXPECT_EQ(GridMenu(),
              QStringList({QString::fromUtf8("Копировать"), QString::fromUtf8("Копировать всё")}));
    EXPECT_EQ(SpinMenu(), kEnglishEditMenu + QStringList({"Step up", "Step down"}));
    EXPECT_EQ(CellEditorMenu(), kEnglishEditMenu);
    ExpectDesignTexts();
}

// Asked before the toolkit runs, as its start-up failures are.
TEST(StartMessages, AreTranslatedWithoutTheApplication) {
    const Translations russian({"ru"});
    EXPECT_EQ(russian.Translate("forms::ToolkitStart", "cannot open a window: %1"),
              QString::fromUtf8("не удаётся открыть окно: %1"));
    const Translations english({"en"});
    EXPECT_EQ(english.Translate("forms::ToolkitStart", "cannot open a window: %1"),
              QStringLiteral("cannot open a window: %1"));
}

}  // namespace
