#pragma once

#include <QTranslator>

// A made-up language for checking the screens: every text comes back with its letters accented, about
// 40% longer and between brackets ("[Ŧőŧàľ ƥőîñŧš ~~~~]"), so that a text that never went through the
// translation system, or one cut off by a layout too narrow for a longer language, shows at a glance.
// Placeholders (%1, %L1, %n, %Ln) and markup stay as they are.
class PseudoTranslator final : public QTranslator
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PseudoTranslator)

public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }

    // `text` as this language shows it.
    static QString pseudo(const QString& text);
};
