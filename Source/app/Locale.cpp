/*
 * Takes the environment's locale first, then resets numbers, because LC_ALL would overwrite an
 * earlier LC_NUMERIC.
 */
#include "app/Locale.h"

#include <clocale>

void SetProgramLocale()
{
    setlocale(LC_ALL, "");
    setlocale(LC_NUMERIC, "C");
}
