// The main window as a screen reader reads it: the program runs as its own
// process (AccessDriver), and this test reads its accessible tree and hears
// its events over the accessibility bus through libatspi, as Orca does. Run
// under tools/with-accessibility-bus, which starts the buses.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <atspi/atspi.h>

#include "TempFolder.h"

namespace {

// Frees a GObject reference on leaving the scope.
template <typename T>
struct Ref
{
    explicit Ref(T* p = nullptr) : m_p(p) {}
    ~Ref()
    {
        if (m_p)
            g_object_unref(m_p);
    }
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    T* get() const { return m_p; }
    T* m_p;
};

std::string Text(gchar* psz)
{
    std::string s = psz ? psz : "";
    g_free(psz);
    return s;
}

std::string NameOf(AtspiAccessible* pObject)
{
    return Text(atspi_accessible_get_name(pObject, nullptr));
}

class AccessTree : public ::testing::Test, protected CTempFolder
{
protected:
    void SetUp() override
    {
        if (!getenv("QUORVEL_ACCESSIBILITY_BUS"))
            GTEST_SKIP() << "needs the accessibility bus: run under tools/with-accessibility-bus";
        CreateFolder("quorvel-access");
        ASSERT_EQ(atspi_init() >= 0, true);
        m_pListener = atspi_event_listener_new(&AccessTree::OnEvent, this, nullptr);
        for (const char* pszEvent : {"object:children-changed", "object:announcement", "object:notification",
                                     "object:active-descendant-changed", "object:property-change:accessible-description"})
            atspi_event_listener_register(m_pListener, pszEvent, nullptr);
        Start();
    }

    void TearDown() override
    {
        if (m_iPid > 0) {
            Send("quit");
            int iStatus = 0;
            for (int i = 0; i < 500 && waitpid(m_iPid, &iStatus, WNOHANG) == 0; ++i)
                Pump(10);
            EXPECT_TRUE(WIFEXITED(iStatus) && WEXITSTATUS(iStatus) == 0) << "the program failed or warned";
        }
        if (m_pListener) {
            atspi_event_listener_deregister(m_pListener, "object:", nullptr);
            g_object_unref(m_pListener);
        }
        if (m_pList)
            g_object_unref(m_pList);
        if (m_pInput)
            g_object_unref(m_pInput);
        if (m_pApp)
            g_object_unref(m_pApp);
        if (m_iToDriver >= 0)
            close(m_iToDriver);
        if (m_iFromDriver >= 0)
            close(m_iFromDriver);
    }

    void Start()
    {
        int toDriver[2], fromDriver[2];
        ASSERT_EQ(pipe(toDriver), 0);
        ASSERT_EQ(pipe(fromDriver), 0);
        m_iPid = fork();
        ASSERT_GE(m_iPid, 0);
        if (m_iPid == 0) {
            dup2(toDriver[0], 0);
            dup2(fromDriver[1], 1);
            close(toDriver[1]);
            close(fromDriver[0]);
            execl(QUORVEL_ACCESS_DRIVER, QUORVEL_ACCESS_DRIVER, m_sDir.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(toDriver[0]);
        close(fromDriver[1]);
        m_iToDriver = toDriver[1];
        m_iFromDriver = fromDriver[0];
        fcntl(m_iFromDriver, F_SETFL, fcntl(m_iFromDriver, F_GETFL) | O_NONBLOCK);

        // the program registers with the bus once its window shows
        for (int i = 0; i < 1000 && !m_pApp; ++i) {
            Pump(10);
            Ref<AtspiAccessible> desktop(atspi_get_desktop(0));
            const int iApps = atspi_accessible_get_child_count(desktop.get(), nullptr);
            for (int k = 0; k < iApps && !m_pApp; ++k) {
                AtspiAccessible* pApp = atspi_accessible_get_child_at_index(desktop.get(), k, nullptr);
                if (pApp && atspi_accessible_get_process_id(pApp, nullptr) == static_cast<guint>(m_iPid))
                    m_pApp = pApp;
                else if (pApp)
                    g_object_unref(pApp);
            }
        }
        ASSERT_TRUE(m_pApp) << "the program did not show on the accessibility bus";
        // What the library keeps of the program's objects (names, children,
        // states) it keeps up to date from the program's events, so reading
        // through it checks the events too.
        ASSERT_TRUE(Send("pause"));
        m_pInput = Find(m_pApp, ATSPI_ROLE_INVALID, "Expression");
        m_pList = Find(m_pApp, ATSPI_ROLE_LIST, nullptr);
        ASSERT_TRUE(m_pInput) << "no accessible named Expression";
        ASSERT_TRUE(m_pList) << "no list";
        m_vEvents.clear();
    }

    // The first object below pRoot with the role (any for ATSPI_ROLE_INVALID) and name (any for null).
    static AtspiAccessible* Find(AtspiAccessible* pRoot, AtspiRole role, const char* pszName)
    {
        const AtspiRole rootRole = atspi_accessible_get_role(pRoot, nullptr);
        if ((role == ATSPI_ROLE_INVALID || rootRole == role) && (!pszName || NameOf(pRoot) == pszName) &&
            rootRole != ATSPI_ROLE_APPLICATION)
            return ATSPI_ACCESSIBLE(g_object_ref(pRoot));
        if (rootRole == ATSPI_ROLE_LIST || rootRole == ATSPI_ROLE_MENU_BAR)
            return nullptr;   // not into the lines or the menus
        const int iCount = atspi_accessible_get_child_count(pRoot, nullptr);
        for (int i = 0; i < iCount; ++i) {
            Ref<AtspiAccessible> child(atspi_accessible_get_child_at_index(pRoot, i, nullptr));
            if (!child.get())
                continue;
            if (AtspiAccessible* pFound = Find(child.get(), role, pszName))
                return pFound;
        }
        return nullptr;
    }

    // Runs the library's main loop for a while: events arrive through it.
    static void Pump(int iMilliseconds)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(iMilliseconds);
        do {
            while (g_main_context_iteration(nullptr, FALSE)) {
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        } while (std::chrono::steady_clock::now() < end);
    }

    // Sends a command to the program and waits for its "ok", hearing events meanwhile.
    bool Send(const std::string& sCommand)
    {
        const std::string sLine = sCommand + "\n";
        if (write(m_iToDriver, sLine.data(), sLine.size()) != static_cast<ssize_t>(sLine.size()))
            return false;
        std::string sRead;
        for (int i = 0; i < 1000; ++i) {
            char buffer[64];
            const ssize_t n = read(m_iFromDriver, buffer, sizeof buffer);
            if (n > 0)
                sRead.append(buffer, static_cast<size_t>(n));
            if (sRead.find("ok\n") != std::string::npos) {
                // the events sent before the answer, until none has come for a while
                size_t nHeard = m_vEvents.size();
                for (int iQuiet = 0; iQuiet < 10;) {
                    Pump(10);
                    iQuiet = m_vEvents.size() == nHeard ? iQuiet + 1 : 0;
                    nHeard = m_vEvents.size();
                }
                return true;
            }
            if (n == 0)
                return false;
            Pump(5);
        }
        return false;
    }

    static void OnEvent(AtspiEvent* pEvent, void* pData)
    {
        AccessTree* pSelf = static_cast<AccessTree*>(pData);
        const std::string sType = pEvent->type;
        std::string sValue;
        if (G_VALUE_HOLDS_STRING(&pEvent->any_data))
            sValue = g_value_get_string(&pEvent->any_data) ? g_value_get_string(&pEvent->any_data) : "";
        else if (G_VALUE_HOLDS_OBJECT(&pEvent->any_data) && g_value_get_object(&pEvent->any_data))
            sValue = NameOf(ATSPI_ACCESSIBLE(g_value_get_object(&pEvent->any_data)));
        std::string sEvent;
        if (sType == "object:announcement" || sType == "object:notification")
            sEvent = "say " + sValue;
        else if (sType.rfind("object:children-changed:", 0) == 0)
            sEvent = sType.substr(24) + " " + std::to_string(pEvent->detail1) + " " + sValue;
        else if (sType == "object:active-descendant-changed")
            sEvent = "pick " + sValue;
        else if (sType == "object:property-change:accessible-description" &&
                 atspi_accessible_get_role(pEvent->source, nullptr) != ATSPI_ROLE_LIST_ITEM)
            sEvent = "describe " + sValue;
        if (!sEvent.empty())
            pSelf->m_vEvents.push_back(sEvent);
        g_boxed_free(ATSPI_TYPE_EVENT, pEvent);
    }

    // The events heard since the last call, "; " between them.
    std::string TakeEvents()
    {
        std::string s;
        for (const std::string& sEvent : m_vEvents)
            s += (s.empty() ? "" : "; ") + sEvent;
        m_vEvents.clear();
        return s;
    }

    // The list's children as "name / description", " | " between them.
    std::string Children() const
    {
        std::string s;
        const int iCount = atspi_accessible_get_child_count(m_pList, nullptr);
        for (int i = 0; i < iCount; ++i) {
            Ref<AtspiAccessible> child(atspi_accessible_get_child_at_index(m_pList, i, nullptr));
            s += (i ? " | " : "") + NameOf(child.get()) + " / " +
                 Text(atspi_accessible_get_description(child.get(), nullptr));
            EXPECT_EQ(atspi_accessible_get_role(child.get(), nullptr), ATSPI_ROLE_LIST_ITEM) << i;
            EXPECT_EQ(atspi_accessible_get_index_in_parent(child.get(), nullptr), i);
        }
        return s;
    }

    // The picked child's name by the selection interface, "none" without one.
    std::string Picked() const
    {
        Ref<AtspiSelection> selection(atspi_accessible_get_selection_iface(m_pList));
        if (!selection.get() || atspi_selection_get_n_selected_children(selection.get(), nullptr) == 0)
            return "none";
        Ref<AtspiAccessible> child(atspi_selection_get_selected_child(selection.get(), 0, nullptr));
        const int iIndex = atspi_accessible_get_index_in_parent(child.get(), nullptr);
        EXPECT_TRUE(atspi_selection_is_child_selected(selection.get(), iIndex, nullptr));
        return std::to_string(iIndex) + " " + NameOf(child.get());
    }

    std::string InputDescription() const { return Text(atspi_accessible_get_description(m_pInput, nullptr)); }

    pid_t m_iPid = -1;
    int m_iToDriver = -1;
    int m_iFromDriver = -1;
    AtspiEventListener* m_pListener = nullptr;
    AtspiAccessible* m_pApp = nullptr;
    AtspiAccessible* m_pInput = nullptr;
    AtspiAccessible* m_pList = nullptr;
    std::vector<std::string> m_vEvents;
};

// One step of the user, what a reader heard, and the list after it.
struct ReadRow
{
    const char* pszCommand;
    const char* pszHeard;
    const char* pszChildren;
};

}  // namespace

// The input box is named; the line being typed is the last child, its result
// the box's description once typing pauses; Enter adds the line above it and
// says its result at once; a line that does not parse says so only at a pause.
TEST_F(AccessTree, TypingAndEnteringLines)
{
    EXPECT_EQ(NameOf(m_pInput), "Expression");
    EXPECT_EQ(NameOf(m_pList), "Lines");
    EXPECT_EQ(Children(), "empty line / ");
    const char* const pszFirst = "1 plus 2, equals 3 / 1+2 = 3";
    const char* const pszBoth =
        "1 plus 2, equals 3 / 1+2 = 3 | open bracket 2 to the power 10 close bracket over 4, equals 256 / "
        "2^10/4 = 256 | empty line / ";
    // the line being typed is renamed when typing pauses, not at every key
    const ReadRow rows[] = {
        {"type 1+2", "", "empty line / "},
        {"pause", "describe equals 3", pszFirst},
        {"key Return", "add 0 1 plus 2, equals 3; describe ; say equals 3",
         "1 plus 2, equals 3 / 1+2 = 3 | empty line / "},
        {"type sqrt(x^2", "", "1 plus 2, equals 3 / 1+2 = 3 | empty line / "},
        {"pause", "describe line does not parse; say line does not parse",
         "1 plus 2, equals 3 / 1+2 = 3 | empty line / "},
        {"type 2^10/4", "", "1 plus 2, equals 3 / 1+2 = 3 | empty line / "},
        {"key Return", "add 1 open bracket 2 to the power 10 close bracket over 4, equals 256; describe ; say equals 256",
         pszBoth},
        // the names follow the display mode at once
        {"menu 6006", "",
         "hex 1 plus hex 2, equals hex 3 / 0x1+0x2 = 0x3 | open bracket hex 2 to the power hex A close bracket "
         "over hex 4, equals hex 1 0 0 / 0x2^0xa/0x4 = 0x100 | empty line / "},
    };
    for (const ReadRow& row : rows) {
        SCOPED_TRACE(row.pszCommand);
        ASSERT_TRUE(Send(row.pszCommand));
        EXPECT_EQ(TakeEvents(), row.pszHeard);
        EXPECT_EQ(Children(), row.pszChildren);
    }
    EXPECT_EQ(InputDescription(), "");
}

// Up and Down, and a click, move the list's selected child and say the line; Delete takes
// the child away and Ctrl+Z brings it back in its place, each said.
TEST_F(AccessTree, PickDeleteAndUndo)
{
    for (const char* pszLine : {"type 7*6", "key Return", "type 2+2", "key Return"})
        ASSERT_TRUE(Send(pszLine));
    TakeEvents();
    const char* const pszBoth = "7 times 6, equals 42 / 7*6 = 42 | 2 plus 2, equals 4 / 2+2 = 4 | empty line / ";
    const ReadRow rows[] = {
        {"key Up", "pick 2 plus 2, equals 4; say 2 plus 2, equals 4", pszBoth},
        {"key Up", "pick 7 times 6, equals 42; say 7 times 6, equals 42", pszBoth},
        {"key Left", "pick 7 times 6, equals 42; say expression, 7 times 6", pszBoth},
        {"key Down", "pick 2 plus 2, equals 4; say 2 plus 2, equals 4", pszBoth},
        // the child that went has no name any more by the time it is asked
        {"key Delete", "remove 1 ; pick 7 times 6, equals 42; say deleted 2 plus 2, equals 4",
         "7 times 6, equals 42 / 7*6 = 42 | empty line / "},
        {"key undo", "add 1 2 plus 2, equals 4; pick 2 plus 2, equals 4; say undo, brought back 2 plus 2, equals 4",
         pszBoth},
        {"key Escape", "", pszBoth},
        {"click 3", "pick 7 times 6, equals 42; say 7 times 6, equals 42", pszBoth},
    };
    const char* const picks[] = {"1 2 plus 2, equals 4", "0 7 times 6, equals 42", "0 7 times 6, equals 42",
                                 "1 2 plus 2, equals 4", "0 7 times 6, equals 42", "1 2 plus 2, equals 4", "none",
                                 "0 7 times 6, equals 42"};
    for (size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].pszCommand);
        ASSERT_TRUE(Send(rows[i].pszCommand));
        EXPECT_EQ(TakeEvents(), rows[i].pszHeard);
        EXPECT_EQ(Children(), rows[i].pszChildren);
        EXPECT_EQ(Picked(), picks[i]);
    }
}
