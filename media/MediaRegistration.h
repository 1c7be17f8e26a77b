#pragma once
// Registers the media kit's layout resources (nibs) under the names its classes load them by.
// Called once at start-up (and by tests that load the kit's screens through their nibs).
void registerMedia();
