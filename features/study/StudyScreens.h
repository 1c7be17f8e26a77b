#pragma once
// The study feature's one registration: the study tab and every screen it opens, and the
// questionnaires the interaction hub opens. It stores nothing on the device.
void registerStudyModule();
