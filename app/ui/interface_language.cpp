#include "ui/interface_language.h"

#include "ui/pseudo_translator.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTranslator>
#include <QWidget>
#include <memory>

namespace {

const QString translationsFolder = QStringLiteral(":/i18n");
const QString translatorName = QStringLiteral("interfaceLanguage");
// The message that names each language in itself, for the list of languages.
const struct
{
    const char* source;
    const char* comment;
} ownNameMessage =
    QT_TRANSLATE_NOOP3("InterfaceLanguage", "English", "the name of the language translated into, in itself");

// English is the source language and the default: where the system names no language (the C locale),
// the counter shows what it always has.
QLocale localeOf(const QString& choice)
{
    if (choice == InterfaceLanguage::pseudoChoice || choice.isEmpty()) {
        const QLocale system = QLocale::system();
        return system.language() == QLocale::C ? QLocale(QLocale::English, QLocale::UnitedStates) : system;
    }
    return QLocale(choice);
}

// A name shown at the start of a list entry begins with a capital where the script has them.
QString capitalised(const QString& name, const QLocale& locale)
{
    return name.isEmpty() ? name : locale.toUpper(name.left(1)) + name.mid(1);
}

// What a language calls itself, as its translator wrote it ("Español"); until then, as the locale
// data names it, which may add the country ("español de España").
QString ownName(const QString& code, const QString& translationFile)
{
    QTranslator translation;
    if (translation.load(translationFile)) {
        const QString name =
            translation.translate("InterfaceLanguage", ownNameMessage.source, ownNameMessage.comment);
        if (!name.isEmpty())
            return name;
    }
    const QLocale locale(code);
    return capitalised(locale.nativeLanguageName(), locale);
}

void removeInstalled()
{
    QCoreApplication* application = QCoreApplication::instance();
    const auto installed =
        application->findChildren<QTranslator*>(translatorName, Qt::FindDirectChildrenOnly);
    for (QTranslator* translator : installed) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

// Installs `translator` on the application, which owns it from then on.
void install(std::unique_ptr<QTranslator> translator)
{
    translator->setObjectName(translatorName);
    translator->setParent(QCoreApplication::instance());
    QCoreApplication::installTranslator(translator.release());
}

// The counter's own translation for the first of the locale's UI languages that has one. English, the
// source language, ends the search where it comes first (LANGUAGE=en:de), and is what is left where no
// language has one (the C locale, an unknown code): its translation holds only the plural forms ("1
// point", "2 points"), which the source texts ("%Ln point(s)") lack. nullptr when even that is missing.
std::unique_ptr<QTranslator> ownTranslation(const QLocale& locale)
{
    const QStringList uiLanguages = locale.uiLanguages();
    for (const QString& uiLanguage : uiLanguages) {
        const QLocale candidate(uiLanguage);
        if (candidate.language() == QLocale::English)
            break;
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(candidate, QStringLiteral("counterside"), QStringLiteral("_"),
                             translationsFolder))
            return translator;
    }
    auto english = std::make_unique<QTranslator>();
    if (!english->load(QStringLiteral("counterside_en"), translationsFolder))
        return nullptr;
    return english;
}

// Qt's own translation into `language`, for its standard dialogs, or nullptr.
std::unique_ptr<QTranslator> qtTranslation(const QString& language)
{
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral("qtbase_") + language,
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return nullptr;
    return translator;
}

} // namespace

namespace InterfaceLanguage {

QList<Language> available()
{
    QList<Language> languages{{QStringLiteral("en"), QStringLiteral("English")}};
    static const QRegularExpression fileName(QStringLiteral(R"(^counterside_(\w+)\.qm$)"));
    const QStringList files = QDir(translationsFolder).entryList({QStringLiteral("counterside_*.qm")});
    for (const QString& file : files) {
        const QString code = fileName.match(file).captured(1);
        // English comes first already; its file holds only plural forms.
        if (code.isEmpty() || code == languages.first().code)
            continue;
        languages.append({code, ownName(code, translationsFolder + u'/' + file)});
    }
    return languages;
}

QString startChoice(const QString& stored)
{
    const QString forced = qEnvironmentVariable("TALLYGROVE_LANGUAGE");
    if (forced.isEmpty())
        return stored;
    return forced == QStringLiteral("system") ? systemChoice : forced;
}

void apply(const QString& choice)
{
    removeInstalled();
    const QLocale locale = localeOf(choice);
    QString language = QStringLiteral("en");
    if (choice == pseudoChoice) {
        // Qt's own dialogs go through it as well, so that they can be checked too.
        install(std::make_unique<PseudoTranslator>());
    } else {
        // The system's own UI languages, even where it names no locale for numbers (LANGUAGE=fr, LANG=C).
        std::unique_ptr<QTranslator> own = ownTranslation(choice.isEmpty() ? QLocale::system() : locale);
        if (own)
            language = own->language();
        // Qt's dialogs speak the language the counter's texts do.
        if (auto qt = qtTranslation(QLocale(language).name().section(u'_', 0, 0)))
            install(std::move(qt));
        if (own)
            install(std::move(own));
    }
    QLocale::setDefault(locale);
    // A widget keeps the locale it was built with until told again (a spin box's digits, say); every
    // widget that has none of its own takes the new default from its window.
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (!window->testAttribute(Qt::WA_SetLocale))
            window->unsetLocale();
    }
    QGuiApplication::setLayoutDirection(QLocale(language).textDirection());
}

} // namespace InterfaceLanguage
