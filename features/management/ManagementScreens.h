#pragma once
// The management feature's one registration: its screens in the storyboard "Manager". It stores
// nothing on the device yet.

void registerManagementModule();
