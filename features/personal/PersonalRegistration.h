#pragma once
// The personal centre registers its screens in two groups, each from its own file: the me page with
// the profile and settings screens it opens, and the lists it opens (my comments, likes, collections,
// publications, subscriptions, the drafts box and feedback).
void registerMeScreens();
void registerMyListsScreens();
