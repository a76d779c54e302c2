// The module that carries the CUPS printing system, loaded by the App library on first use.

#include "platform/printing/cups_printing_system.h"
#include "platform/printing/deferred_printing_system.h"

#include <type_traits>

extern "C" Q_DECL_EXPORT PrintingSystem* tallyCreatePrintingSystem()
{
    return new CupsPrintingSystem();
}

static_assert(std::is_same_v<decltype(&tallyCreatePrintingSystem), DeferredPrintingSystem::Factory>);
