#pragma once

#include <QList>
#include <QString>

// The language of the counter's texts, switched while it runs. Applying a choice installs its
// translators (the counter's own, compiled in under :/i18n, and Qt's, for the standard dialogs) on the
// application, which then sends every widget QEvent::LanguageChange; makes its locale the default one,
// so that numbers follow it; and lays the application out right to left for a language written so.
// The translators are children of the application object: no other state is kept.
namespace InterfaceLanguage {

// The choice that follows the system's locale; stored as an empty text.
inline const QString systemChoice;
// The made-up language for checking the screens (see PseudoTranslator); offered only for testing.
inline const QString pseudoChoice = QStringLiteral("pseudo");

struct Language
{
    QString code; // "en", or the code of a compiled-in translation
    QString name; // in the language itself: "Español", "العربية"
};

// English first, then every language with a compiled-in translation, each named in its own language.
QList<Language> available();

// The choice in force at start: the environment's TALLYGROVE_LANGUAGE when set (a code, "pseudo" or
// "system"), so that a language can be tried without changing the workstation's settings; else `stored`.
QString startChoice(const QString& stored);

// Applies a language code, systemChoice or pseudoChoice. An unknown code shows the English texts.
void apply(const QString& choice);

} // namespace InterfaceLanguage
