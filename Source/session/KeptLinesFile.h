#pragma once

#include <string>

class CLineJournal;

// The file of lines kept between runs, beside the settings file.
extern const char* const g_pszKeptLinesFile;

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
    OpenResult Open(const char* pszPath, CLineJournal& lines);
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
