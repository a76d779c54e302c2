#pragma once

#include <QString>
#include <memory>
#include <optional>

// The process-wide key-value preferences store: text values, persistent per user. Reads come from
// memory; a write changes memory at once and then persists, and throws StorageError when persisting
// fails. The host installs the platform implementation at start; tests install their own.
class PreferencesStore
{
public:
    virtual ~PreferencesStore() = default;

    virtual std::optional<QString> value(const QString& key) const = 0;
    virtual void setValue(const QString& key, const QString& value) = 0;
    virtual void remove(const QString& key) = 0;

    // Throws StorageError when no store has been installed.
    static PreferencesStore& instance();
    static void install(std::unique_ptr<PreferencesStore> store);
};
