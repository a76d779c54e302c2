#pragma once

#include "platform/storage/preferences_store.h"
#include "support/screen_host.h"

#include <QLabel>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>
#include <utility>

class Navigator;
class QAbstractButton;
class Screen;

// An in-memory preferences store that keeps every write in order and can be told to fail one key.
// Installed as the process-wide store for the lifetime of the object.
class RecordingPreferences final : public PreferencesStore
{
public:
    static RecordingPreferences& install();
    static void uninstall();

    std::optional<QString> value(const QString& key) const override;
    void setValue(const QString& key, const QString& value) override;
    void remove(const QString& key) override;

    // Later writes of `key` throw StorageError with `text`.
    void failWrites(const QString& key, const QString& text);

    const QList<std::pair<QString, QString>>& writes() const { return written; }
    QStringList writtenKeys() const;
    const QMap<QString, QString>& values() const { return stored; }

private:
    QMap<QString, QString> stored;
    QList<std::pair<QString, QString>> written;
    QString failingKey;
    QString failureText;
};

// The shared secret's entry in the keyring, as the service client keeps it.
void storeSecret(const QString& secret);
void removeSecret();

// The window's transient message bar, or nullptr when none has been shown.
QLabel* messageBarOf(const QWidget* anything);

// The back control in the title bar of the screen shown on top.
QAbstractButton* backButtonOf(const Navigator& navigator);
