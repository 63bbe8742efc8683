#pragma once

#include <string>
#include <unordered_map>
#include <vector>

class CExpressionEntry;
class CFormulaList;

// A child of the list that came or went, at its index: a removal's index is
// counted before it is taken out, an addition's once it is in.
struct VoiceChange
{
    bool m_bAdded;
    int m_iIndex;
    const void* m_pKey;
    std::string m_sWords;  // a removed line's words, said when it goes
};

// What the user did to the list, for the words said once it is done.
enum ListCommand
{
    CommandNone,    // only the pick may have moved
    CommandEnter,
    CommandDelete,
    CommandUndo,
    CommandRedo
};

// The canvas's list as a screen reader meets it: one child per line, oldest
// first, the line being typed last, each with its words as the name and its
// text form as the description; which child is picked; and what is said when
// a command or a pause changes the list. The toolkit's side asks here and
// turns the answers into its objects and events.
//
// A child is known by a key that stays with its line while it moves: the
// record of an older line, or one key for the line being typed.
class CListVoice
{
public:
    CListVoice();

    // Brings the children up to date with the list and returns what changed
    // since the last call: the removals from the highest index down, then the
    // additions from the lowest up, so that applying them in order keeps every
    // index right. A removed line's record must still exist, as the session
    // keeps it for undo: its words are taken from it here.
    std::vector<VoiceChange> Follow(const CFormulaList& list);

    int GetChildCount() const { return static_cast<int>(m_vKeys.size()); }
    // Null for an index out of range.
    const void* KeyOf(int iIndex) const;
    // -1 when the key is not a child any more.
    int IndexOf(const void* pKey) const;
    // The list's line number (1 = the line being typed) of child iIndex.
    int LineOfChild(int iIndex) const { return GetChildCount() - iIndex; }
    const void* GetCurrentKey() const { return &m_iCurrentKey; }

    // The child that is picked, -1 for none; as of the last Follow.
    int GetPickedIndex() const { return m_iPicked; }
    // Whether the last Follow found the pick on another line or part.
    bool PickMoved() const { return m_bPickMoved; }

    // The words and the text form of child iIndex as the list now shows it.
    static std::string NameOf(const CFormulaList& list, int iIndex);
    static std::string DescriptionOf(const CFormulaList& list, int iIndex);

    // What to say once a command is done (bDone: the session made the change),
    // from the changes since the last call: the result of an entered line, a
    // deleted or restored line, a refusal, or with CommandNone where the pick
    // went. Empty when there is nothing to say.
    std::string TakeAnnouncement(const CFormulaList& list, ListCommand command, bool bDone);

    // What the line being typed comes to ("equals 3"), that it does not
    // parse, or "" for an empty box: the input box's description.
    static std::string DescribeTyped(const CFormulaList& list, bool bBoxEmpty);
    // Said when typing pauses: only a line that does not parse says so.
    static std::string PauseAnnouncement(const CFormulaList& list, bool bBoxEmpty);

private:
    // The key of list line iNumber: its record, or for a blank older line an
    // odd number, which no record's address can be.
    const void* KeyOfLine(const CFormulaList& list, int iNumber) const;
    // Whether the keys kept still stand for the list: the same count and the
    // same lines at both ends. Every change of the list is followed at once,
    // one line in or out, so this answers a keystroke without a walk.
    bool KeysStillHold(const CFormulaList& list) const;
    void FollowPick(const CFormulaList& list);
    // The words said for the pick: the line, or only the part when the pick
    // stayed on its line.
    std::string PickWords(const CFormulaList& list);

    std::vector<const void*> m_vKeys;                  // oldest first, the line being typed last
    std::unordered_map<const void*, int> m_Indexes;    // key to index, kept with m_vKeys
    int m_iCurrentKey = 0;                             // only its address is used
    int m_iPicked = -1;
    int m_iPickedPart = -1;
    const void* m_pPickedKey = nullptr;
    bool m_bPickMoved = false;
    bool m_bPickUntold = false;                        // moved since the last announcement
    const void* m_pToldKey = nullptr;                  // the pick when last announced
    std::vector<VoiceChange> m_vUntold;                // changes since the last announcement
};
