#pragma once
// Registers the input kit's layout resources (nibs) under the names its classes load them by.
// Called once at start-up (and by tests that load the kit's views through their nibs).
void registerInput();
