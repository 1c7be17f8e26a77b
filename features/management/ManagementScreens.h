#pragma once
// The management feature's one registration: the hub (the fourth tab), the notice detail and the
// stand-ins of the tools still to be built. It stores nothing on the device yet.

void registerManagementModule();
