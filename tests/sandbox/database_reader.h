#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

// A read-only connection to the service's SQLite file, to look at what an operation changed while
// the service runs.
class DatabaseReader final
{
    Q_DISABLE_COPY_MOVE(DatabaseReader)

public:
    explicit DatabaseReader(const QString& filePath);
    ~DatabaseReader();

    // The first column of the first row of `sql` with `values` bound to its "?" placeholders; an
    // invalid QVariant when there is no row. Throws when the statement fails.
    QVariant scalar(const QString& sql, const QVariantList& values = {}) const;

private:
    QString connectionName;
};

// Whether any file of the database (including its write-ahead log) holds `text` as UTF-8.
bool databaseFilesContain(const QString& databaseFile, const QString& text);
