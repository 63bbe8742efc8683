#pragma once

// Takes the user's locale from the environment for everything but numbers:
// file names and clipboard text convert in the user's encoding, while numbers
// are always read and written with a point.
void SetProgramLocale();
