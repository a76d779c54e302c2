/*
 * Formats through the default locale with grouping off: 12345 gets no separator.
 */
#include "ui/ungrouped_number.h"

#include <QLocale>

QString ungroupedNumber(qint64 value)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value);
}
