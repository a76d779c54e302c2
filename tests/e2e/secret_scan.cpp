/*
 * Turns a secret into the byte sequences it may appear as and searches a text for them. secretsIn
 * builds the forms afresh for each secret and stops at the first that occurs, so a secret is
 * reported once per text. filesUnder yields only paths; reading the files is left to the caller.
 */
#include "e2e/secret_scan.h"

#include "api/request_encoding.h"

#include <QDirIterator>
#include <QFileInfo>

namespace {

// The characters of the base64 text of `bytes`, placed `offset` bytes into a longer text, that depend
// on `bytes` alone.
QByteArray base64Core(const QByteArray& bytes, int offset, QByteArray::Base64Options options)
{
    const QByteArray encoded =
        (QByteArray(offset, '\0') + bytes).toBase64(options | QByteArray::OmitTrailingEquals);
    // Character k carries bits 6k to 6k+5, and only characters lying wholly within the bits of
    // `bytes` are kept. With offset 1 and 4 bytes those are bits 8 to 39, so characters 2 to 5;
    // characters 1 and 6 mix in neighbouring bits.
    const qsizetype first = (8 * offset + 5) / 6;
    const qsizetype last = (8 * (offset + bytes.size()) - 6) / 6;
    return last >= first ? encoded.mid(first, last - first + 1) : QByteArray();
}

// The same percent-encoded text with lower-case hexadecimal digits in its escapes.
QByteArray withLowerCaseEscapes(QByteArray encoded)
{
    for (qsizetype i = 0; i + 2 < encoded.size(); ++i) {
        if (encoded[i] != '%')
            continue;
        encoded[i + 1] = char(QChar::toLower(uint(encoded[i + 1])));
        encoded[i + 2] = char(QChar::toLower(uint(encoded[i + 2])));
        i += 2;
    }
    return encoded;
}

} // namespace

QList<QByteArray> revealingForms(const QString& secret)
{
    const QByteArray utf8 = secret.toUtf8();
    QList<QByteArray> forms{utf8,
                            QByteArray(reinterpret_cast<const char*>(secret.utf16()), secret.size() * 2),
                            encodeUriComponent(secret), encodeVerbatim(secret), encodeFormComponent(secret)};
    // Loops over a separate list of the three percent-encoded forms, because the body appends to
    // `forms`.
    for (const QByteArray& encoded : QList<QByteArray>(forms.sliced(2)))
        forms.append(withLowerCaseEscapes(encoded));
    for (const auto alphabet : {QByteArray::Base64Encoding, QByteArray::Base64UrlEncoding}) {
        for (int offset = 0; offset < 3; ++offset)
            forms.append(base64Core(utf8, offset, alphabet));
    }
    // Shorter fragments turn up by chance; every secret here is longer.
    forms.removeIf([](const QByteArray& form) { return form.size() < 4; });
    // Dropping short forms also drops empty ones, which contains() would find in every text.
    return forms;
}

QStringList secretsIn(const QByteArray& text, const QList<Secret>& secrets, const QString& where)
{
    QStringList found;
    for (const Secret& secret : secrets) {
        for (const QByteArray& form : revealingForms(secret.value)) {
            if (text.contains(form)) {
                found.append(secret.name + QStringLiteral(" in ") + where);
                break;
            }
        }
    }
    return found;
}

QStringList filesUnder(const QString& folder)
{
    QStringList files;
    // Without QDir::Hidden, dot files would be missing from the list.
    QDirIterator entries(folder, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QFileInfo entry(entries.next());
        if (entry.isFile() && !entry.isSymLink())
            files.append(entry.absoluteFilePath());
    }
    return files;
}
