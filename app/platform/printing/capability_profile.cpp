/*
 * Holds the fixed table of printer profiles and looks them up by name. The caller gets its own
 * copy of the profile found, and an unknown name fails instead of falling back to "default".
 */
#include "platform/printing/capability_profile.h"

#include <QCoreApplication>

namespace {

const QList<CapabilityProfile>& profiles()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Each code page stores its number because the numbers have gaps: the seventh entry of
    // "default" is 16.
    static const QList<CapabilityProfile> table{
        {QStringLiteral("default"),
         QStringLiteral("Generic"),
         QStringLiteral("Default ESC/POS profile, suitable for most receipt printers"),
         {{0, QStringLiteral("CP437")},
          {1, QStringLiteral("CP932")},
          {2, QStringLiteral("CP850")},
          {3, QStringLiteral("CP860")},
          {4, QStringLiteral("CP863")},
          {5, QStringLiteral("CP865")},
          {16, QStringLiteral("CP1252")},
          {17, QStringLiteral("CP866")},
          {18, QStringLiteral("CP852")},
          {19, QStringLiteral("CP858")}},
         true,
         576},
        {QStringLiteral("simple"),
         QStringLiteral("Generic"),
         QStringLiteral("Text-only printers with one code page"),
         {{0, QStringLiteral("CP437")}},
         false,
         576},
    };
    return table;
}

} // namespace

CapabilityProfile CapabilityProfile::load(const QString& name)
{
    for (const CapabilityProfile& profile : profiles()) {
        // The match is exact, including case: "Default" is not found.
        if (profile.name == name)
            return profile;
    }
    throw UnknownProfile(name);
}

UnknownProfile::UnknownProfile(const QString& name)
    : Failure(QCoreApplication::translate("Printing", "no receipt printer profile is named \"%1\"").arg(name))
{}
