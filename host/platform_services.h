#pragma once

// Installs the platform's printing system, then its preferences store. A preferences store that
// cannot be installed is reported on the console and start-up goes on.
void installPlatformServices();
