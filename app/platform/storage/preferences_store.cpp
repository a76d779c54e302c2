/*
 * Keeps the process's single store in a function-local static, which install() fills and
 * instance() hands out by reference.
 */
#include "platform/storage/preferences_store.h"

#include "failure/failure.h"

#include <QCoreApplication>

namespace {

std::unique_ptr<PreferencesStore>& installed()
{
    static std::unique_ptr<PreferencesStore> store;
    return store;
}

} // namespace

PreferencesStore& PreferencesStore::instance()
{
    if (!installed())
        throw StorageError(
            QCoreApplication::translate("PreferencesStore", "No preferences store is available"));
    return *installed();
}

void PreferencesStore::install(std::unique_ptr<PreferencesStore> store)
{
    // This destroys any previous store, so no reference from instance() may be kept across it.
    installed() = std::move(store);
}
