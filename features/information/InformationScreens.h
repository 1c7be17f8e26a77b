#pragma once
// The information feature's one registration (registerInformationModule): its screens and nibs in
// the storyboard "Information" (registerInformationScreens) and its stored class, the news rows with
// their read marks (VQNewsCellRealm), with the class's migration steps.

void registerInformationModule();

void registerInformationScreens();
