#pragma once

// The larger of two floats: a when a > b, else b.
float Max(float a, float b);
// The largest of three floats.
float Max(float a, float b, float c);
// True for a space or a horizontal tab.
bool IsBlank(char c);
