#pragma once
// The player's notice that what they just did could not be saved (the preference file is
// locked, damaged or full), so nothing was paid and nothing was given: the scene's flexible
// window with the localised texts "attention" and "notSaved" and a button that closes it.
// Without a flexible window in the scene it is only logged.

void ShowNotSaved();
