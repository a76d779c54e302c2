#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Searching files and console output for secrets in every form they could have been written in.
struct Secret
{
    QString name; // what the secret is, for the report
    QString value;
};

// The byte sequences that would give `secret` away: its UTF-8 and UTF-16 forms, its percent-encoded
// forms as an address component, a query value or a form field (either case of hexadecimal digits),
// and its base64 forms in either alphabet at each of the three alignments it can have inside a longer
// encoded text.
QList<QByteArray> revealingForms(const QString& secret);

// "<secret name> in <where>" for every secret that `text` gives away.
QStringList secretsIn(const QByteArray& text, const QList<Secret>& secrets, const QString& where);

// Every regular file under `folder`, its subfolders included; links are not followed.
QStringList filesUnder(const QString& folder);
