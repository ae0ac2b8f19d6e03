/*
 * Settles on the first listed language the program can speak, loads its catalogue and later
 * installs it together with the toolkit's. The locale chosen in the constructor decides which
 * toolkit catalogue Install looks for. Install needs an application object, while Translate asks
 * the program's catalogue directly.
 */
#include "forms/application/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

#include "text/languages.h"

namespace forms {
namespace {

// Where the build puts the program's compiled catalogues, plorex_LANG.qm.
const QString kProgramCatalogues = QStringLiteral(":/i18n");
const QString kProgramCatalogue = QStringLiteral("plorex");
const QString kToolkitCatalogue = QStringLiteral("qtbase");
const QString kSourceLanguage = QStringLiteral("en");

bool IsSourceLanguage(const QLocale& locale) {
    return locale.language() == QLocale::English;
}

}  // namespace

Translations::Translations(const QStringList& languages)
    : locale_(QLocale::English), language_(kSourceLanguage) {
    for (const QString& name : languages) {
        const QLocale locale(name);
        // "C" and names the toolkit does not know come out as the C locale.
        if (locale.language() == QLocale::C) {
            continue;
        }
        // English is accepted before a load is tried, so program_ stays empty: for "en_US",
        // "ru_RU" the search ends at English. A failed load moves on to the next name.
        if (IsSourceLanguage(locale) ||
            program_.load(locale, kProgramCatalogue, QStringLiteral("_"), kProgramCatalogues)) {
            locale_ = locale;
            language_ = QLocale::languageToCode(locale.language());
            return;
        }
    }
}

QStringList Translations::UserLanguages() {
    QStringList languages;
    for (const std::string& name : text::UserLanguages()) {
        languages.append(QString::fromLocal8Bit(name));
    }
    return languages;
}

QString Translations::ToolkitFolder() {
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

void Translations::Install(const QString& toolkitFolder) {
    // Missing, the toolkit's catalogue leaves its texts in English.
    (void)toolkit_.load(locale_, kToolkitCatalogue, QStringLiteral("_"), toolkitFolder);
    // The translator installed last is searched first, so the program's texts go before the
    // toolkit's.
    for (QTranslator* translator : {&toolkit_, &program_}) {
        if (!translator->isEmpty()) {
            QCoreApplication::installTranslator(translator);
        }
    }
}

QString Translations::Translate(const char* context, const char* source) const {
    const QString text = program_.translate(context, source);
    // Without a catalogue or an entry the translation comes back empty, and the source text stands
    // in.
    return text.isEmpty() ? QString::fromUtf8(source) : text;
}

}  // namespace forms
