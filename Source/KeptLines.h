#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The file of lines kept between runs, beside the settings file in the current folder.
extern const char* const g_pszKeptLinesFile;

// Every line entered in this run (and in the runs the kept-lines file replays),
// in order, and which of them the list shows. A line is known by its number, 1
// for the first line ever entered. The number never changes, so a record can
// name the line that a deletion took away or an undo brought back, however the
// list changed since; and the list always shows its lines in number order.
//
// The file is a log of one record per line, only ever appended to:
//   + <text>   a line was entered: the text as the engine read it
//   - <n>      line n was deleted from the list
//   ^ <n>      line n came back (an undone deletion)
// In the text a backslash, a line feed and a carriage return are written \\, \n
// and \r. Replaying every entered line in order, deleted ones included, gives
// each name the value it had: deleting x = 10 from the list leaves x at 10.
class CKeptLines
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
    const std::string& GetText(int iLine) const { return m_vLines[iLine - 1].sText; }
    // Whether the list shows line iLine.
    bool IsShown(int iLine) const { return m_vLines[iLine - 1].iState == Shown; }
    int GetShownCount() const { return static_cast<int>(m_vShown.size()); }
    // The number of the iFromOldest-th line the list shows (1 = the oldest), or 0.
    int ShownAt(int iFromOldest) const;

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
    enum State { Shown, Deleted, Refused };
    struct Line
    {
        std::string sText;
        State iState;
    };

    void SetState(int iLine, State iState);

    std::vector<Line> m_vLines;   // by number, from 1
    std::vector<int> m_vShown;    // the numbers the list shows, ascending: the oldest first
    bool m_bReachedLimit = false;
};

// The kept-lines file while keeping is on: open for appending, one write per
// event, no buffer in between, so that a crash or a kill loses nothing already
// written. No sync to the disk: a lost machine may lose the last lines.
class CKeptLinesFile
{
public:
    enum OpenResult
    {
        FileMissing,    // no file: nothing kept
        FileKept,       // read in whole and open for appending
        FileUnusable    // not a readable file, beyond the limits, or kept by another window:
                        // what could be read is in the journal, and the file is left as it is
    };

    CKeptLinesFile() = default;
    ~CKeptLinesFile() { Close(); }
    CKeptLinesFile(const CKeptLinesFile&) = delete;
    CKeptLinesFile& operator=(const CKeptLinesFile&) = delete;

    // Reads the file at pszPath into an empty journal. A record cut short at the
    // end is cut off the file, so that the next one does not join it.
    OpenResult Open(const char* pszPath, CKeptLines& lines);
    // Replaces the file at pszPath by one holding sText, as one complete file,
    // and keeps it open for appending. Returns "" or the reason: the system's,
    // or that another window keeps its lines in the file.
    std::string Create(const char* pszPath, const std::string& sText);
    bool IsOpen() const { return m_iFd >= 0; }
    // Writes the records to the end of the open file. Returns "" or the system's reason.
    std::string Append(const std::string& sRecords);
    // Closes the file and deletes it; a file already gone counts as deleted.
    // Returns "" or the system's reason.
    std::string Remove();
    void Close();

private:
    int m_iFd = -1;
    std::string m_sPath;
};
