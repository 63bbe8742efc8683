#pragma once

// The two real TeX readers the written LaTeX is tried on: KaTeX (on node, from
// tests/formats/katex) and pdflatex. make deps installs both; a test is
// skipped only where one could not be.

#include <cstdlib>
#include <string>

#include "TempFolder.h"

// Why KaTeX cannot run here, or "" when it can.
inline std::string KatexMissing()
{
    if (std::system("command -v node >/dev/null 2>&1") != 0)
        return "node is not installed";
    const std::string sKatex = QUORVEL_SOURCE_DIR "/tests/formats/katex";
    if (ReadFile(sKatex + "/node_modules/katex/package.json").empty())
        return "KaTeX is not installed in " + sKatex + " (make deps)";
    return std::string();
}

// Whether KaTeX in its strict mode sets every line of sLines, one formula a
// line, in folder; sOutput gets what it said.
inline bool KatexAccepts(const CTempFolder& folder, const std::string& sLines, std::string& sOutput)
{
    WriteFile(folder.Path("lines.tex"), sLines);
    const std::string sCommand = "node '" QUORVEL_SOURCE_DIR "/tests/formats/katex/check.js' '" +
                                 folder.Path("lines.tex") + "' >'" + folder.Path("out.txt") + "' 2>&1";
    const bool bAccepted = std::system(sCommand.c_str()) == 0;
    sOutput = ReadFile(folder.Path("out.txt"));
    return bAccepted;
}

// Why pdflatex cannot run here, or "" when it can.
inline std::string PdflatexMissing()
{
    return std::system("command -v pdflatex >/dev/null 2>&1") == 0 ? std::string() : "pdflatex is not installed";
}

// Whether the document, written as sName.tex in folder, compiles with
// pdflatex (into sName.pdf there); sLog gets what pdflatex said.
inline bool PdflatexCompiles(const CTempFolder& folder, const std::string& sName, const std::string& sDocument,
                             std::string& sLog)
{
    WriteFile(folder.Path(sName + ".tex"), sDocument);
    const std::string sCommand = "cd '" + folder.m_sDir + "' && pdflatex -interaction=nonstopmode -halt-on-error"
                                 " -no-shell-escape " + sName + ".tex >out.txt 2>&1 </dev/null";
    const bool bCompiled = std::system(sCommand.c_str()) == 0;
    sLog = ReadFile(folder.Path("out.txt"));
    return bCompiled;
}
