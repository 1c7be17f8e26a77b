#pragma once
// Registers the layout resources and screens of the shared controls (the getInstance… layouts).
// Call it once at start-up, after the core registrations; tests of the controls call it too.
void registerWidgets();
