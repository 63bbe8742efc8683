/*
 * Turns the list of formulas into indexed children with lasting keys, and into the words to be
 * spoken about them. Follow compares the list with the keys of the last call, returns what came
 * and went, and also stores it with any move of the selection. TakeAnnouncement later uses up that
 * store to phrase the result of a command, so Follow has to run after the list changes and before
 * the announcement is taken. Children count from the oldest line at 0, list numbers from the
 * current line at 1, so an index is the line count minus the number.
 */
#include "speech/ListVoice.h"

#include <cstdint>
#include <unordered_set>

#include "language/LineEvaluation.h"
#include "render/ExpressionEntry.h"
#include "render/FormulaList.h"
#include "speech/SpokenForm.h"

namespace
{
const char* const c_pszEmptyLine = "empty line";
const char* const c_pszDoesNotParse = "line does not parse";

// A record's key is its address, which alignment makes even; KeyOfLine gives blank lines odd keys,
// which must never be dereferenced.
bool IsRecordKey(const void* pKey)
{
    return (reinterpret_cast<std::uintptr_t>(pKey) & 1) == 0;
}

std::string WordsOf(const CExpressionEntry* pEntry, bool bInvalid)
{
    // Headings are tested before the trees, since a heading without trees would otherwise be
    // called an empty line.
    if (pEntry && pEntry->IsHeading())
        return "heading, " + pEntry->GetNote();
    if (!pEntry || !pEntry->GetExpression() || !pEntry->GetResult())
        return c_pszEmptyLine;
    const std::string sWords = SpeakLine(*pEntry->GetExpression(), *pEntry->GetResult(), bInvalid);
    // the note is heard after the line, as it is seen after the formula
    return pEntry->GetNote().empty() ? sWords : sWords + ", note, " + pEntry->GetNote();
}
} // namespace

CListVoice::CListVoice()
{
    // Starts with the current line as the only child, so the first Follow reports the older lines
    // as added.
    m_vKeys.push_back(GetCurrentKey());
    m_Indexes[GetCurrentKey()] = 0;
}

const void* CListVoice::KeyOfLine(const CFormulaList& list, int iNumber) const
{
    if (iNumber == 1)
        return GetCurrentKey();
    if (const CExpressionEntry* pEntry = list.GetLine(iNumber))
        return pEntry;
    // counted from the oldest, so that a blank line keeps its key while lines come and go below it
    return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(list.GetLineCount() - iNumber) * 2 + 1);
}

bool CListVoice::KeysStillHold(const CFormulaList& list) const
{
    const int iCount = list.GetLineCount();
    if (iCount != GetChildCount())
        return false;
    // Number 2 sits at index iCount - 2 and the oldest line at index 0. The current line needs no
    // comparison, as its key is the same in every list.
    return iCount < 2 || (KeyOfLine(list, 2) == m_vKeys[iCount - 2] && KeyOfLine(list, iCount) == m_vKeys[0]);
}

std::vector<VoiceChange> CListVoice::Follow(const CFormulaList& list)
{
    std::vector<VoiceChange> vChanges;
    if (!KeysStillHold(list)) {
        std::vector<const void*> vKeys;
        vKeys.reserve(list.GetLineCount());
        for (int iNumber = list.GetLineCount(); iNumber >= 1; --iNumber)
            vKeys.push_back(KeyOfLine(list, iNumber));

        // A key stands in each list once, so only the keys between the two
        // lists' common ends can have come or gone: an Enter, a deletion or a
        // restore compares a few keys, not the whole list.
        const int iOld = GetChildCount(), iNew = static_cast<int>(vKeys.size());
        int iFirst = 0;
        while (iFirst < iOld && iFirst < iNew && m_vKeys[iFirst] == vKeys[iFirst])
            ++iFirst;
        int iSame = 0;   // keys alike at the ends
        // Stopping at iFirst keeps a key from counting for both ends. From A B C current to A C
        // current, iFirst is 1 and iSame is 2, which leaves B alone to examine.
        while (iSame < iOld - iFirst && iSame < iNew - iFirst && m_vKeys[iOld - 1 - iSame] == vKeys[iNew - 1 - iSame])
            ++iSame;
        const std::unordered_set<const void*> now(vKeys.begin() + iFirst, vKeys.end() - iSame);
        const std::unordered_set<const void*> before(m_vKeys.begin() + iFirst, m_vKeys.end() - iSame);

        // removals from the top down leave the indexes below them as they were
        for (int i = iOld - iSame - 1; i >= iFirst; --i) {
            const void* pKey = m_vKeys[i];
            if (now.count(pKey))
                continue;
            VoiceChange change{false, i, pKey, c_pszEmptyLine};
            // This reads the record through its key, so a removed record must still exist when
            // Follow runs; CSession holds it in m_Deleted. The words are copied now because the
            // record may be gone by the time they are spoken.
            if (IsRecordKey(pKey))
                change.m_sWords = WordsOf(static_cast<const CExpressionEntry*>(pKey), false);
            vChanges.push_back(change);
            m_Indexes.erase(pKey);
        }
        for (int i = iFirst; i < iNew - iSame; ++i)
            if (!before.count(vKeys[i]))
                vChanges.push_back(VoiceChange{true, i, vKeys[i], std::string()});

        m_vKeys.swap(vKeys);
        // Keys in the common end are renumbered too, since a change before them shifts their
        // indexes; those before iFirst keep theirs.
        for (int i = iFirst; i < iNew; ++i)
            m_Indexes[m_vKeys[i]] = i;
        m_vUntold.insert(m_vUntold.end(), vChanges.begin(), vChanges.end());
    }
    // Must come after the keys are renewed, because the selected line is looked up in them. It
    // runs even when no line changed, as the selection can move by itself.
    FollowPick(list);
    return vChanges;
}

void CListVoice::FollowPick(const CFormulaList& list)
{
    const int iLine = list.GetSelectedLine();
    const bool bPicked = iLine >= 1 && iLine <= GetChildCount();
    const void* pKey = bPicked ? m_vKeys[GetChildCount() - iLine] : nullptr;
    const int iPart = bPicked ? list.GetSelectedPart() : -1;
    m_bPickMoved = pKey != m_pPickedKey || iPart != m_iPickedPart;
    // m_bPickMoved describes this call alone, while m_bPickUntold stays set over several calls
    // until an announcement is taken.
    m_bPickUntold = m_bPickUntold || m_bPickMoved;
    m_pPickedKey = pKey;
    m_iPickedPart = iPart;
    m_iPicked = bPicked ? GetChildCount() - iLine : -1;
}

const void* CListVoice::KeyOf(int iIndex) const
{
    return iIndex >= 0 && iIndex < GetChildCount() ? m_vKeys[iIndex] : nullptr;
}

int CListVoice::IndexOf(const void* pKey) const
{
    const auto it = m_Indexes.find(pKey);
    return it == m_Indexes.end() ? -1 : it->second;
}

std::string CListVoice::NameOf(const CFormulaList& list, int iIndex)
{
    const int iNumber = list.GetLineCount() - iIndex;
    return WordsOf(list.GetLine(iNumber), iNumber == 1 && list.IsCurrentInvalid());
}

std::string CListVoice::DescriptionOf(const CFormulaList& list, int iIndex)
{
    const CExpressionEntry* pEntry = list.GetLine(list.GetLineCount() - iIndex);
    if (pEntry && pEntry->IsHeading()) {
        std::string sText = ExportHeading(pEntry->GetNote());
        sText.pop_back();
        return sText;
    }
    if (!pEntry || !pEntry->GetExpression() || !pEntry->GetResult())
        return std::string();
    std::string sText = ExportLine(*pEntry->GetExpression(), *pEntry->GetResult(), pEntry->GetNote());
    sText.pop_back();  // the export's line feed
    return sText;
}

std::string CListVoice::DescribeTyped(const CFormulaList& list, bool bBoxEmpty)
{
    // The empty box is tested first: CSession::TextChanged does not call SetCurrentInvalid when
    // the box is emptied, so the flag alone does not tell.
    if (bBoxEmpty)
        return std::string();
    if (list.IsCurrentInvalid())
        return c_pszDoesNotParse;
    const CExpressionEntry* pEntry = list.GetLine(1);
    if (!pEntry || !pEntry->GetResult())
        return std::string();
    return "equals " + SpeakTree(*pEntry->GetResult());
}

std::string CListVoice::PauseAnnouncement(const CFormulaList& list, bool bBoxEmpty)
{
    return !bBoxEmpty && list.IsCurrentInvalid() ? c_pszDoesNotParse : std::string();
}

std::string CListVoice::PickWords(const CFormulaList& list)
{
    const bool bSameLine = m_pPickedKey == m_pToldKey;
    // Remembers the line last told, so that moving between the parts of one line speaks just the
    // part. Losing the selection stores null, and picking the same line again then speaks it
    // whole.
    m_pToldKey = m_pPickedKey;
    if (m_iPicked < 0)
        return std::string();
    const CExpressionEntry* pEntry = list.GetLine(LineOfChild(m_iPicked));
    if (!bSameLine || !pEntry || !pEntry->GetExpression() || !pEntry->GetResult())
        return NameOf(list, m_iPicked);
    if (m_iPickedPart == PartExpression)
        return "expression, " + SpeakTree(*pEntry->GetExpression());
    return "result, " + SpeakTree(*pEntry->GetResult());
}

std::string CListVoice::TakeAnnouncement(const CFormulaList& list, ListCommand command, bool bDone)
{
    std::vector<VoiceChange> vUntold;
    // Both stores are emptied whatever the command, so that changes passed over now are not told
    // with a later one. pRemoved and pAdded point into this local vector, and the last matching
    // change wins.
    vUntold.swap(m_vUntold);
    const bool bPickMoved = m_bPickUntold;
    m_bPickUntold = false;
    const VoiceChange* pRemoved = nullptr;
    const VoiceChange* pAdded = nullptr;
    for (const VoiceChange& change : vUntold) {
        if (!change.m_bAdded && change.m_pKey != GetCurrentKey())
            pRemoved = &change;
        if (change.m_bAdded && change.m_pKey != GetCurrentKey())
            pAdded = &change;
    }

    switch (command) {
    case CommandEnter: {
        // The command's own words replace those for the selection, so the picked line counts as
        // told.
        m_pToldKey = m_pPickedKey;
        if (!bDone)
            return list.IsCurrentInvalid() ? "not entered, the line does not parse" : "not entered";
        // An accepted line is number 2 by now, because CSession::Enter pushes a blank current line
        // below it.
        const CExpressionEntry* pEntry = list.GetLine(2);
        if (pEntry && pEntry->IsHeading())
            return WordsOf(pEntry, false);
        if (!pEntry || !pEntry->GetResult())
            return std::string();
        return "equals " + SpeakTree(*pEntry->GetResult());
    }
    case CommandDelete:
        m_pToldKey = m_pPickedKey;
        return bDone && pRemoved ? "deleted " + pRemoved->m_sWords : std::string();
    case CommandUndo:
    case CommandRedo: {
        m_pToldKey = m_pPickedKey;
        const std::string sCommand = command == CommandUndo ? "undo" : "redo";
        if (!bDone)
            return "nothing to " + sCommand;
        // The index is looked up afresh, because the stored one may be out of date after a later
        // Follow; a key that has gone again gives -1.
        const int iAdded = pAdded ? IndexOf(pAdded->m_pKey) : -1;
        if (iAdded >= 0)
            return sCommand + ", brought back " + NameOf(list, iAdded);
        if (pRemoved)
            return sCommand + ", deleted " + pRemoved->m_sWords;
        // Reached when no line came or went, as when the step changed the text of the box.
        return sCommand;
    }
    case CommandNone:
        break;
    }
    return bPickMoved ? PickWords(list) : std::string();
}
