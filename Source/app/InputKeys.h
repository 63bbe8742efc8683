#pragma once

#include <iterator>

// What a key typed into the input box does. No toolkit code here, so that the
// key table is tested without a display; CExprTextCtrl maps the toolkit's key
// event to a key and its modifiers, asks DecideInputKey and carries out the action.

// A key by its character code, or one of the special keys below.
enum InputKey
{
    KeyAny = -1,            // in a row of the table: every key
    KeyTab = 9,
    KeyReturn = 13,
    KeyEscape = 27,
    KeyDelete = 127,
    KeySpecial = 0x110000,  // above every character
    KeyUp,
    KeyDown,
    KeyLeft,
    KeyRight,
    KeyPageUp,
    KeyPageDown,
    KeyNumpadEnter,
    KeyF5,
    KeyF6,
    KeyF7,
    KeyNumpadMultiply,
    KeyNumpadDivide,
    KeyOtherSpecial
};

enum InputAction
{
    ActPassOn,               // the box edits its text as usual
    ActPassOnDeselect,       // deselect a line of the list (redraw), then pass on
    ActIgnore,               // swallow the key
    ActSelectOlder,
    ActSelectNewer,
    ActSelectExpression,
    ActSelectResult,
    ActPageUp,               // scroll the list a view up, a selection with it
    ActPageDown,
    ActDeselect,             // deselect and redraw, swallow the key
    ActDeleteSelected,       // swallowed only when a line was deleted
    ActWrap,                 // wrap the text before the cursor in parentheses
    ActWrapMultiply,         // ... followed by "*"
    ActWrapDivide,           // ... followed by "/"
    ActEvaluate,
    ActDecimal,
    ActHexadecimal,
    ActBinary,
    ActTextSmaller,
    ActTextLarger,
    ActUndo,
    ActRedo,
    ActCopyTypeset           // the line as LaTeX and as MathML on the clipboard
};

// Some toolkits (GTK, Windows) report Control with a letter as its control
// code, Ctrl+N as 14. The raw key code still names the letter (an X keysym
// or a virtual key, both ASCII for letters), which tells Ctrl+H (8) from
// Ctrl+Backspace (also 8). Returns the upper-case letter for such a key, else iKey.
inline int ControlLetter(int iKey, unsigned iRawKey, bool bControl)
{
    if (!bControl || iKey < 1 || iKey > 26)
        return iKey;
    if (iRawKey >= 'a' && iRawKey <= 'z')
        iRawKey -= 'a' - 'A';
    return iRawKey == static_cast<unsigned>('A' + iKey - 1) ? static_cast<int>(iRawKey) : iKey;
}

// The modifiers a row asks to be held; one it does not name may be up or down.
enum InputModifier
{
    ModAny = 0,
    ModControl = 1,
    ModShift = 2
};

// Whether a row asks for a line of the list to be picked.
enum InputLine
{
    LineAny,
    LinePicked
};

struct InputKeyRow
{
    int iKey;        // an InputKey or a character code
    int iMods;       // InputModifier bits that must be held
    InputLine line;
    InputAction action;
};

// The key table of the input box. The first row that matches decides, so a
// key's rows go from the narrowest condition to the widest; a key whose
// rows all fail takes the rows for every key at the end.
inline constexpr InputKeyRow g_InputKeyRows[] = {
    // key               held                   line         action
    {KeyUp,              ModAny,                LineAny,     ActSelectOlder},
    {KeyDown,            ModAny,                LineAny,     ActSelectNewer},
    {KeyLeft,            ModAny,                LinePicked,  ActSelectExpression},
    {KeyRight,           ModAny,                LinePicked,  ActSelectResult},
    {KeyPageUp,          ModAny,                LineAny,     ActPageUp},
    {KeyPageDown,        ModAny,                LineAny,     ActPageDown},
    {KeyEscape,          ModAny,                LinePicked,  ActDeselect},
    {KeyEscape,          ModAny,                LineAny,     ActIgnore},
    {KeyDelete,          ModAny,                LinePicked,  ActDeleteSelected},
    {KeyReturn,          ModShift,              LineAny,     ActWrap},
    {KeyReturn,          ModAny,                LineAny,     ActEvaluate},
    {KeyNumpadEnter,     ModShift,              LineAny,     ActWrap},
    {KeyNumpadEnter,     ModAny,                LineAny,     ActEvaluate},
    {KeyTab,             ModAny,                LineAny,     ActIgnore},
    {KeyF5,              ModAny,                LineAny,     ActDecimal},
    {KeyF6,              ModAny,                LineAny,     ActHexadecimal},
    {KeyF7,              ModAny,                LineAny,     ActBinary},
    {'N',                ModControl,            LineAny,     ActDecimal},
    {'H',                ModControl,            LineAny,     ActHexadecimal},
    {'B',                ModControl,            LineAny,     ActBinary},
    {'1',                ModControl,            LineAny,     ActTextSmaller},
    {'2',                ModControl,            LineAny,     ActTextLarger},
    {'Z',                ModControl | ModShift, LineAny,     ActRedo},
    {'Z',                ModControl,            LineAny,     ActUndo},
    {'C',                ModControl | ModShift, LineAny,     ActCopyTypeset},
    {'A',                ModControl,            LineAny,     ActIgnore},
    {'a',                ModControl,            LineAny,     ActIgnore},
    {KeyNumpadMultiply,  ModShift,              LineAny,     ActWrapMultiply},
    {KeyNumpadDivide,    ModShift,              LineAny,     ActWrapDivide},
    // every other key: typing deselects the list; with Control held the selection stays
    {KeyAny,             ModControl,            LineAny,     ActPassOn},
    {KeyAny,             ModAny,                LinePicked,  ActPassOnDeselect},
    {KeyAny,             ModAny,                LineAny,     ActPassOn},
};

constexpr bool TakesEveryKey(const InputKeyRow& row)
{
    return row.iKey == KeyAny && row.iMods == ModAny && row.line == LineAny;
}
static_assert(TakesEveryKey(std::end(g_InputKeyRows)[-1]), "the search below needs a last row for every key");

// Returns the first row of the key table that matches the key in this state.
inline const InputKeyRow& FindInputKeyRow(int iKey, bool bControl, bool bShift, bool bListSelected)
{
    const int iHeld = (bControl ? ModControl : 0) | (bShift ? ModShift : 0);
    for (const InputKeyRow& row : g_InputKeyRows) {
        if ((row.iKey == iKey || row.iKey == KeyAny) && (row.iMods & ~iHeld) == 0 &&
            (row.line == LineAny || bListSelected))
            return row;
    }
    return std::end(g_InputKeyRows)[-1];  // not reached: the last row matches
}

inline InputAction DecideInputKey(int iKey, bool bControl, bool bShift, bool bListSelected)
{
    return FindInputKeyRow(iKey, bControl, bShift, bListSelected).action;
}
