/*
 * Keeps one shared printing system in a function-local static, which instance() fills on demand
 * unless install() has set it.
 */
#include "platform/printing/printing_system.h"

#include "platform/printing/deferred_printing_system.h"

namespace {

std::shared_ptr<PrintingSystem>& installed()
{
    static std::shared_ptr<PrintingSystem> system;
    return system;
}

} // namespace

void PrintingSystem::install(std::shared_ptr<PrintingSystem> system)
{
    installed() = std::move(system);
}

std::shared_ptr<PrintingSystem> PrintingSystem::instance()
{
    auto& system = installed();
    // Also taken after install(nullptr), which brings the default back.
    if (!system)
        system = std::make_shared<DeferredPrintingSystem>();
    return system;
}
