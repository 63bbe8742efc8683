// Inputs that try to exhaust quorvel-eval: each must end with a clear message
// and the right exit status within the bounds the child runs under (one
// second of CPU and 256 MiB of address space in an optimised build). A run
// past the CPU bound is killed and fails its row; a hang is left to the
// test's timeout.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

#include "TempFolder.h"

namespace
{
struct BoundedRun
{
    int iStatus = -1;       // the exit status, or -1 when a signal ended the run
    int iSignal = 0;
    double dCpuSeconds = 0;
    long lMaxResidentMiB = 0;
    std::string sOut;
    std::string sErr;
};

class HardInput : public ::testing::Test, protected CTempFolder
{
protected:
    void SetUp() override { CreateFolder("quorvel-eval-hard"); }

    // Runs quorvel-eval on one file argument under the bounds, standard input empty.
    BoundedRun Run(const std::string& sFile)
    {
        const std::string sOut = Path("stdout");
        const std::string sErr = Path("stderr");
        const pid_t pid = fork();
        if (pid == 0) {
            const rlim_t cpu = QUORVEL_EVAL_CPU_SECONDS;
            // SIGXCPU at the soft limit; the hard limit one second on kills for sure
            const rlimit cpuLimit = {cpu, cpu + 1};
            setrlimit(RLIMIT_CPU, &cpuLimit);
            if (QUORVEL_EVAL_MEMORY_MIB > 0) {
                const rlim_t bytes = rlim_t(QUORVEL_EVAL_MEMORY_MIB) << 20;
                const rlimit memoryLimit = {bytes, bytes};
                setrlimit(RLIMIT_AS, &memoryLimit);
            }
            dup2(open("/dev/null", O_RDONLY), 0);
            dup2(open(sOut.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 1);
            dup2(open(sErr.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
            execl(QUORVEL_EVAL_PATH, QUORVEL_EVAL_PATH, sFile.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        BoundedRun run;
        int iRaw = 0;
        rusage usage = {};
        if (pid < 0 || wait4(pid, &iRaw, 0, &usage) != pid)
            return run;
        run.iStatus = WIFEXITED(iRaw) ? WEXITSTATUS(iRaw) : -1;
        run.iSignal = WIFSIGNALED(iRaw) ? WTERMSIG(iRaw) : 0;
        run.dCpuSeconds = usage.ru_utime.tv_sec + usage.ru_stime.tv_sec
                        + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
        run.lMaxResidentMiB = usage.ru_maxrss / 1024;
        run.sOut = ReadFile(sOut);
        run.sErr = ReadFile(sErr);
        return run;
    }

    // Writes the file in pieces, so that no input needs to be held whole here.
    std::string Write(const std::string& sName, const std::function<void(std::ofstream&)>& write)
    {
        const std::string sPath = Path(sName);
        std::ofstream file(sPath, std::ios::binary);
        write(file);
        return sPath;
    }
};

void Repeat(std::ofstream& file, const std::string& sPiece, long iTimes)
{
    for (long i = 0; i < iTimes; ++i)
        file << sPiece;
}

const long c_iMiB = 1L << 20;

// Every "FILE" in sText replaced by sPath.
std::string WithPath(std::string sText, const std::string& sPath)
{
    for (size_t i = 0; (i = sText.find("FILE", i)) != std::string::npos; i += sPath.size())
        sText.replace(i, 4, sPath);
    return sText;
}

bool StartsWith(const std::string& sText, const std::string& sStart)
{
    return sText.compare(0, sStart.size(), sStart) == 0;
}

bool EndsWith(const std::string& sText, const std::string& sEnd)
{
    return sText.size() >= sEnd.size() && sText.compare(sText.size() - sEnd.size(), sEnd.size(), sEnd) == 0;
}

long CountLines(const std::string& sText)
{
    return static_cast<long>(std::count(sText.begin(), sText.end(), '\n'));
}

struct HardRow
{
    const char* pszName;
    std::function<void(std::ofstream&)> write;  // null: pszName is the path itself
    int iStatus;
    long lOutLines;
    const char* pszOutStart;
    const char* pszErrStart;  // "FILE" stands for the path
    const char* pszErrEnd;
};

const char c_szBinary[] = "binary data (a NUL byte); the rest is skipped\n";
}

TEST_F(HardInput, EachEndsWithinTheBounds)
{
    const std::string sParens(60, '(');
    const std::string sDeep = "quorvel-eval: FILE:1: too deep: " + sParens + "...\n";
    const std::string sDeepThenLong = sDeep + "quorvel-eval: FILE:2: line longer than 4 MiB, skipped\n";
    const HardRow rows[] = {
        {"digits", [](std::ofstream& f) { f << std::string(c_iMiB, '1') << "\n"; },
         0, 1, "+infinity = +infinity\n", "", ""},
        {"hexadecimal", [](std::ofstream& f) { f << "0x" << std::string(c_iMiB, 'f') << "\n"; },
         0, 1, "+infinity = +infinity\n", "", ""},
        {"parentheses", [](std::ofstream& f) { f << std::string(100000, '(') << "1" << std::string(100000, ')'); },
         1, 0, "", sDeep.c_str(), sDeep.c_str()},
        {"sum", [](std::ofstream& f) { f << "1"; Repeat(f, "+1", 99999); f << "\n"; },
         1, 0, "", "quorvel-eval: FILE:1: too deep: 1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+...\n",
         "...\n"},
        // each body holds the one before expanded: the stored functions fill up
        {"chain", [](std::ofstream& f) {
             f << "f0(x) = x+1\n";
             for (int i = 1; i < 10000; ++i)
                 f << "f" << i << "(x) = f" << i - 1 << "(x)+1\n";
         },
         1, 705, "f0(x) = x+1 = x+1\n",
         "quorvel-eval: FILE:706: too large: the functions defined so far would hold more than 500000 nodes\n"
         "quorvel-eval: FILE:707: does not parse: f706(x) = f705(x)+1\n",
         "quorvel-eval: FILE:10000: does not parse: f9999(x) = f9998(x)+1\n"},
        {"ones", [](std::ofstream& f) { Repeat(f, "1+1\n", 1000000); }, 0, 1000000, "1+1 = 2\n1+1 = 2\n", "", ""},
        // the longest line held, one byte more, and a line after them
        {"longest", [](std::ofstream& f) {
             f << std::string(4 * c_iMiB, '(') << "\n" << std::string(4 * c_iMiB + 1, '(') << "\n2\n";
         },
         1, 1, "2 = 2\n", sDeepThenLong.c_str(), sDeepThenLong.c_str()},
        {"junk", [](std::ofstream& f) {
             f << "1+1\n";
             unsigned iState = 12345;
             for (int i = 0; i < 100000; ++i) {
                 iState = iState * 1103515245u + 12345u;
                 f << static_cast<char>(iState >> 16);
             }
         },
         1, 1, "1+1 = 2\n", "quorvel-eval: FILE:2: ", c_szBinary},
        {"/dev/zero", nullptr, 1, 0, "", "quorvel-eval: FILE:1: binary data", c_szBinary},
        {"/", nullptr, 2, 0, "", "quorvel-eval: cannot read FILE: Is a directory\n", "\n"},
    };
    for (const HardRow& row : rows) {
        SCOPED_TRACE(row.pszName);
        const std::string sFile = row.write ? Write(row.pszName, row.write) : row.pszName;
        const BoundedRun run = Run(sFile);
        std::printf("[ bounds   ] %-12s %.2f s CPU, %ld MiB resident\n", row.pszName, run.dCpuSeconds,
                    run.lMaxResidentMiB);
        EXPECT_EQ(run.iSignal, 0) << "ended by a signal: over the CPU bound, or out of memory";
        EXPECT_EQ(run.iStatus, row.iStatus);
        EXPECT_EQ(CountLines(run.sOut), row.lOutLines);
        if (row.iStatus == 0) {
            EXPECT_EQ(run.sErr, "");
        }
        EXPECT_TRUE(StartsWith(run.sOut, row.pszOutStart)) << run.sOut.substr(0, 300);
        EXPECT_TRUE(StartsWith(run.sErr, WithPath(row.pszErrStart, sFile))) << run.sErr.substr(0, 300);
        EXPECT_TRUE(EndsWith(run.sErr, WithPath(row.pszErrEnd, sFile))) << run.sErr.substr(0, 300);
        if (row.write)
            std::remove(sFile.c_str());
    }
}
