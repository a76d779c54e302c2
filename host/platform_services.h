#pragma once

// Installs the platform's preferences store; one that cannot be installed is reported on the console and
// start-up goes on. The printing system needs nothing here: the CUPS one is loaded on first use.
void installPlatformServices();
