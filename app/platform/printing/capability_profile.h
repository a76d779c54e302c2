#pragma once

#include "failure/failure.h"

#include <QList>
#include <QString>

// What a family of ESC/POS printers understands: the code pages it can select and the features the
// generator may use. Profiles come from a table of our own, looked up by name.
struct CapabilityProfile
{
    struct CodePage
    {
        int number;       // argument of ESC t
        QString encoding; // character set selected by that number
    };

    QString name;
    QString vendor;
    QString description;
    QList<CodePage> codePages;
    bool printsQrCodes = false;
    // Dots across the printable width of the roll: 576 on 80 mm paper at 203 dots per inch.
    int dotsPerLine = 576;

    // Fails with UnknownProfile when the table has no profile of that name.
    static CapabilityProfile load(const QString& name);
};

// The table has no profile of the name asked for.
class UnknownProfile final : public Failure
{
public:
    explicit UnknownProfile(const QString& name);
};
