#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Every line entered in this run (and in the runs the kept-lines file replays),
// in order, and which of them the list shows. A line is known by its number, 1
// for the first line ever entered. The number never changes, so a record can
// name the line that a deletion took away or an undo brought back, however the
// list changed since; and the list always shows its lines in number order.
//
// The kept-lines file is a log of one record per line, only ever appended to:
//   + <text>   a line was entered: the text as the engine read it
//   - <n>      line n was deleted from the list
//   ^ <n>      line n came back (an undone deletion)
// In the text a backslash, a line feed and a carriage return are written \\, \n
// and \r. Replaying every entered line in order, deleted ones included, gives
// each name the value it had: deleting x = 10 from the list leaves x at 10.
class CLineJournal
{
public:
    // What start-up reads at most; records beyond are left out, so that a huge
    // file cannot stall the start or exhaust memory.
    static constexpr size_t s_nMaxFileBytes = size_t(8) << 20;
    static constexpr int s_iMaxLines = 100000;

    // Reads the records of a file's text into an empty journal. Lines that are
    // no record, or name a line that does not exist, are passed over; a last line
    // without its line feed was cut short by a crash and does not count either.
    // Returns how many bytes were taken: the whole records that fit the limits.
    size_t Read(const char* pText, size_t nLength);
    // Whether the last Read stopped at s_iMaxLines with records left over.
    bool ReachedLimit() const { return m_bReachedLimit; }

    // Lines entered, deleted and refused ones included.
    int GetCount() const { return static_cast<int>(m_vLines.size()); }
    std::string GetText(int iLine) const;
    // Whether the list shows line iLine.
    bool IsShown(int iLine) const { return m_vLines[iLine - 1].iState == Shown; }
    int GetShownCount() const { return static_cast<int>(m_vShown.size()); }
    // The number of the iFromOldest-th line the list shows (1 = the oldest), or 0.
    int ShownAt(int iFromOldest) const;
    // Where the list shows line iLine, counted from its oldest line (1); 0 when it is not shown.
    int ShownIndexOf(int iLine) const;

    // A new line, shown as the newest; returns its number.
    int Enter(const std::string& sText);
    // Takes a shown line off the list, or puts a deleted one back; other lines stay as they are.
    void Delete(int iLine);
    void Restore(int iLine);
    // A replayed line that the engine no longer accepts: it is never shown.
    void Refuse(int iLine);

    // The records of the three events, each a whole line with its line feed.
    static std::string EnteredRecord(const std::string& sText);
    static std::string DeletedRecord(int iLine);
    static std::string RestoredRecord(int iLine);
    // A file that reads back as this journal: every line entered, each one not
    // shown followed by its deletion.
    std::string Snapshot() const;

private:
    enum State : unsigned char { Shown, Deleted, Refused };
    // The texts of all lines are held end to end in one string, which spares
    // every line a string of its own (and most of what the list of lines costs
    // in memory beside its trees). A line's text runs from its start up to the
    // next line's start. A run's texts stay far below 4 GiB: start-up reads at
    // most s_nMaxFileBytes, and the rest is typed.
    struct Line
    {
        uint32_t iStart;
        State iState;
    };

    void SetState(int iLine, State iState);

    std::string m_sTexts;
    std::vector<Line> m_vLines;   // by number, from 1
    std::vector<int> m_vShown;    // the numbers the list shows, ascending: the oldest first
    bool m_bReachedLimit = false;
};
