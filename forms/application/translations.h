// The program in the user's language. One language for the whole window:
// the first of the user's languages that the program speaks: English, in
// which its own texts are written, or one it carries a catalogue of. The
// user's languages are the text mode's (text/languages.h): on POSIX systems
// LANGUAGE, then the messages locale (LC_ALL, LC_MESSAGES or LANG), and
// none where that is C or POSIX, as gettext has it, so that the window and
// the text mode speak the same. The
// toolkit's own texts (its menus and standard buttons) then come from its
// catalogue of that language, qtbase, in its translations folder. With no
// such language, or without the toolkit's catalogues, the texts stay as
// written: English. The texts that the window's design gives (its caption,
// labels and button captions) are never translated.
#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTranslator>

namespace forms {

class Translations {
public:
    // Picks the language from the given ones, best first (locale names such
    // as "ru_RU.UTF-8" or "ru-RU"), and loads the program's catalogue.
    // Needs no application yet.
    explicit Translations(const QStringList& languages = UserLanguages());
    Translations(const Translations&) = delete;
    Translations& operator=(const Translations&) = delete;

    // The language picked, as a locale name: "en" when none of the user's is spoken.
    const QString& Language() const { return language_; }
    // Whether the toolkit's catalogue of that language was found.
    bool HasToolkitCatalogue() const { return !toolkit_.isEmpty(); }

    // Loads the toolkit's catalogue of the language from its folder (the
    // toolkit's translations folder unless told, read once the application
    // exists: a qt.conf beside the program may move it) and makes the running
    // application's texts use both catalogues while this object lives.
    void Install(const QString& toolkitFolder = ToolkitFolder());
    static QString ToolkitFolder();

    // The user's languages, best first, as the system gives them.
    static QStringList UserLanguages();

    // The program's text in the picked language, without the application:
    // for what must be said while the toolkit is still starting.
    QString Translate(const char* context, const char* source) const;

private:
    QLocale locale_;
    QString language_;
    QTranslator program_;
    QTranslator toolkit_;
};

}  // namespace forms
