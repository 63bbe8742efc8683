// The input box's key table; it lives in a toolkit-free header so that it runs here without a display.
#include "app/InputKeys.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const char* NameOf(InputAction action)
{
    static const char* const names[] = {
        "PassOn", "PassOnDeselect", "Ignore", "SelectOlder", "SelectNewer", "SelectExpression", "SelectResult",
        "PageUp", "PageDown",
        "Deselect", "DeleteSelected", "Wrap", "WrapMultiply", "WrapDivide", "Evaluate", "Decimal",
        "Hexadecimal", "Binary", "TextSmaller", "TextLarger", "Undo", "Redo", "CopyTypeset"};
    return names[action];
}

}  // namespace

// A row whose condition fails falls through to the default: without Control a
// selected line is deselected and the key edits the text, with Control nothing happens.
TEST(InputKeys, TableInOrderOfPrecedence)
{
    struct Row { int iKey; const char* pszMods; bool bSelected; const char* pszAction; };
    // pszMods: C Control, S Shift
    const Row rows[] = {
        {KeyUp, "", false, "SelectOlder"},
        {KeyUp, "CS", true, "SelectOlder"},
        {KeyDown, "", true, "SelectNewer"},
        {KeyLeft, "", true, "SelectExpression"},
        {KeyLeft, "", false, "PassOn"},
        {KeyLeft, "C", false, "PassOn"},
        {KeyRight, "", true, "SelectResult"},
        {KeyRight, "", false, "PassOn"},
        // paging scrolls with or without a selection and never edits the text
        {KeyPageUp, "", false, "PageUp"},
        {KeyPageUp, "CS", true, "PageUp"},
        {KeyPageDown, "", true, "PageDown"},
        {KeyPageDown, "S", false, "PageDown"},
        {KeyEscape, "", true, "Deselect"},
        {KeyEscape, "", false, "Ignore"},
        {KeyDelete, "", true, "DeleteSelected"},
        {KeyDelete, "", false, "PassOn"},
        {KeyReturn, "", false, "Evaluate"},
        {KeyReturn, "C", true, "Evaluate"},
        {KeyReturn, "S", false, "Wrap"},
        {KeyNumpadEnter, "", true, "Evaluate"},
        {KeyNumpadEnter, "S", false, "Wrap"},
        {KeyTab, "", true, "Ignore"},
        {KeyTab, "S", false, "Ignore"},
        {KeyF5, "", false, "Decimal"},
        {KeyF6, "", true, "Hexadecimal"},
        {KeyF7, "", false, "Binary"},
        {'N', "C", false, "Decimal"},
        {'H', "C", true, "Hexadecimal"},
        {'B', "CS", false, "Binary"},
        {'1', "C", false, "TextSmaller"},
        {'2', "C", false, "TextLarger"},
        {'Z', "C", false, "Undo"},
        {'Z', "CS", true, "Redo"},
        {'C', "CS", true, "CopyTypeset"},
        {'C', "CS", false, "CopyTypeset"},
        {'A', "C", true, "Ignore"},
        {'a', "C", false, "Ignore"},
        {KeyNumpadMultiply, "S", false, "WrapMultiply"},
        {KeyNumpadDivide, "S", true, "WrapDivide"},
        // conditions that fail
        {'N', "", true, "PassOnDeselect"},
        {'1', "", false, "PassOn"},
        {'n', "C", false, "PassOn"},       // only the capital letter is in the table
        {KeyNumpadMultiply, "", true, "PassOnDeselect"},
        {KeyNumpadDivide, "C", true, "PassOn"},
        // every other key
        {'7', "", true, "PassOnDeselect"},
        {'7', "", false, "PassOn"},
        {8, "", true, "PassOnDeselect"},   // Backspace
        {'C', "C", true, "PassOn"},        // Ctrl+C keeps the selection for the copy
        {KeyOtherSpecial, "", true, "PassOnDeselect"},
        {KeyOtherSpecial, "C", true, "PassOn"},
    };
    for (const Row& row : rows) {
        const std::string sMods = row.pszMods;
        SCOPED_TRACE(std::to_string(row.iKey) + " " + sMods + (row.bSelected ? " selected" : ""));
        EXPECT_STREQ(NameOf(DecideInputKey(row.iKey, sMods.find('C') != std::string::npos,
                                           sMods.find('S') != std::string::npos, row.bSelected)),
                     row.pszAction);
    }
}

// Control with a letter may arrive as its control code; the raw key code says
// whether it was a letter (Ctrl+H) or a key of the same code (Ctrl+Backspace).
TEST(InputKeys, ControlCodesBecomeLetters)
{
    struct Row { int iKey; unsigned iRaw; bool bControl; int iExpected; };
    const Row rows[] = {
        {14, 'n', true, 'N'},
        {14, 'N', true, 'N'},
        {8, 'h', true, 'H'},
        {26, 'z', true, 'Z'},
        {1, 'a', true, 'A'},
        {8, 0xFF08, true, 8},      // Backspace
        {13, 0xFF0D, true, 13},    // Return
        {9, 0xFF09, true, 9},      // Tab
        {14, 'm', true, 14},       // the raw letter must be the code's own
        {14, 'n', false, 14},
        {'N', 'n', true, 'N'},
        {'1', '1', true, '1'},
        {27, 0xFF1B, true, 27},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.iKey) + " raw " + std::to_string(row.iRaw));
        EXPECT_EQ(ControlLetter(row.iKey, row.iRaw, row.bControl), row.iExpected);
    }
}

// A row put below a wider row of its key never decides anything. Each row must
// win for its own key when only what it asks for holds (a key in no row
// stands for the rows that take every key).
TEST(InputKeys, EveryRowDecidesSomething)
{
    const int iUnlistedKey = '7';
    for (const InputKeyRow& row : g_InputKeyRows) {
        const int iRow = static_cast<int>(&row - g_InputKeyRows);
        SCOPED_TRACE("row " + std::to_string(iRow) + " " + NameOf(row.action));
        ASSERT_NE(row.iKey, iUnlistedKey);
        const InputKeyRow& found = FindInputKeyRow(row.iKey == KeyAny ? iUnlistedKey : row.iKey,
                                                   (row.iMods & ModControl) != 0, (row.iMods & ModShift) != 0,
                                                   row.line == LinePicked);
        EXPECT_EQ(&found - g_InputKeyRows, iRow);
    }
}
