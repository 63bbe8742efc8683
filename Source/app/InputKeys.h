#pragma once

// What a key typed into the input box does. No toolkit code here, so that the
// key table is tested without a display; CExprTextCtrl maps the toolkit's key
// codes to InputKey and carries out the action.

// A key by its character code, or one of the special keys below.
enum InputKey
{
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
    ActRedo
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

// The key table of the input box, first matching row first: a row whose
// condition fails falls through to the default at the end.
inline InputAction DecideInputKey(int iKey, bool bControl, bool bShift, bool bListSelected)
{
    switch (iKey) {
    case KeyUp:
        return ActSelectOlder;
    case KeyDown:
        return ActSelectNewer;
    case KeyLeft:
        if (bListSelected)
            return ActSelectExpression;
        break;
    case KeyRight:
        if (bListSelected)
            return ActSelectResult;
        break;
    case KeyPageUp:
        return ActPageUp;
    case KeyPageDown:
        return ActPageDown;
    case KeyEscape:
        return bListSelected ? ActDeselect : ActIgnore;
    case KeyDelete:
        if (bListSelected)
            return ActDeleteSelected;
        break;
    case KeyReturn:
    case KeyNumpadEnter:
        return bShift ? ActWrap : ActEvaluate;
    case KeyTab:
        return ActIgnore;
    case KeyF5:
        return ActDecimal;
    case KeyF6:
        return ActHexadecimal;
    case KeyF7:
        return ActBinary;
    case 'N':
        if (bControl)
            return ActDecimal;
        break;
    case 'H':
        if (bControl)
            return ActHexadecimal;
        break;
    case 'B':
        if (bControl)
            return ActBinary;
        break;
    case '1':
        if (bControl)
            return ActTextSmaller;
        break;
    case '2':
        if (bControl)
            return ActTextLarger;
        break;
    case 'Z':
        if (bControl)
            return bShift ? ActRedo : ActUndo;
        break;
    case 'A':
    case 'a':
        if (bControl)
            return ActIgnore;
        break;
    case KeyNumpadMultiply:
        if (bShift)
            return ActWrapMultiply;
        break;
    case KeyNumpadDivide:
        if (bShift)
            return ActWrapDivide;
        break;
    default:
        break;
    }
    // any other key: typing deselects the list; with Control held the selection stays
    if (!bControl && bListSelected)
        return ActPassOnDeselect;
    return ActPassOn;
}
