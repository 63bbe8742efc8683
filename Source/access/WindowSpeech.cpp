#include "access/WindowSpeech.h"

#include <atk/atk.h>
#include <gtk/gtk.h>
#include <wx/textctrl.h>

#include "access/CanvasAccessible.h"
#include "render/FormulaCanvas.h"

namespace
{
const char* const c_pszInputName = "Expression";

// The names of the announcement signals, newest first: ATK 2.50 has
// "notification" with a politeness, 2.46 "announcement" with the text alone.
// They are looked up when the program runs, so that the ATK it runs on decides.
enum AnnouncementKind
{
    AnnounceByNotification,
    AnnounceBySignal,
    AnnounceByDescription
};

AnnouncementKind KindOfAnnouncement()
{
    if (g_signal_lookup("notification", ATK_TYPE_OBJECT))
        return AnnounceByNotification;
    if (g_signal_lookup("announcement", ATK_TYPE_OBJECT))
        return AnnounceBySignal;
    return AnnounceByDescription;
}

#if ATK_CHECK_VERSION(2, 50, 0)
const gint c_iPolite = ATK_LIVE_POLITE;
#else
const gint c_iPolite = 1;   // ATK_LIVE_POLITE of the ATK that has the notification
#endif
} // namespace

CWindowSpeech::CWindowSpeech(CFormulaCanvas* pCanvas, wxTextCtrl* pInput)
    : m_pCanvas(pCanvas),
      m_pInput(pInput),
      m_pInputAccessible(gtk_widget_get_accessible(pInput->GetHandle())),
      m_pCanvasAccessible(std::make_unique<CCanvasAccessible>(pCanvas))
{
    g_object_ref(m_pInputAccessible);
    atk_object_set_name(m_pInputAccessible, c_pszInputName);
    atk_object_set_description(m_pInputAccessible, "");
    m_Pause.SetOwner(this);
    Bind(wxEVT_TIMER, &CWindowSpeech::OnPause, this);
    m_pCanvas->SetChangeHook([this] { ListChanged(); });
}

CWindowSpeech::~CWindowSpeech()
{
    m_pCanvas->SetChangeHook(nullptr);
    m_Pause.Stop();
    g_object_unref(m_pInputAccessible);
}

void CWindowSpeech::TextChanged()
{
    m_Pause.StartOnce(m_iPauseMs);
}

void CWindowSpeech::CommandDone(ListCommand command, bool bDone)
{
    m_pCanvasAccessible->Follow();
    m_Command = command;
    m_bDone = bDone;
    // after the handler's other work, so that the list is told its changes first
    if (!m_bTellPending) {
        m_bTellPending = true;
        CallAfter(&CWindowSpeech::Tell);
    }
}

void CWindowSpeech::ListChanged()
{
    m_pCanvasAccessible->Follow();
    if (m_pCanvasAccessible->GetVoice().PickMoved() && !m_bTellPending) {
        m_bTellPending = true;
        CallAfter(&CWindowSpeech::Tell);
    }
}

void CWindowSpeech::Tell()
{
    m_bTellPending = false;
    m_pCanvasAccessible->Follow();
    const CFormulaList& list = m_pCanvas->GetList();
    const std::string sWords = m_pCanvasAccessible->GetVoice().TakeAnnouncement(list, m_Command, m_bDone);
    const bool bCommand = m_Command != CommandNone;
    m_Command = CommandNone;
    if (bCommand) {
        // the box's text changed with the command; it is told with it
        m_Pause.Stop();
        m_pCanvasAccessible->Rename(false);
        if (sWords.empty() || KindOfAnnouncement() != AnnounceByDescription)
            Describe(CListVoice::DescribeTyped(list, IsBoxEmpty()));
    }
    if (!sWords.empty())
        Announce(sWords);
}

void CWindowSpeech::OnPause(wxTimerEvent&)
{
    const CFormulaList& list = m_pCanvas->GetList();
    m_pCanvasAccessible->Follow();
    m_pCanvasAccessible->Rename(false);
    Describe(CListVoice::DescribeTyped(list, IsBoxEmpty()));
    const std::string sWords = CListVoice::PauseAnnouncement(list, IsBoxEmpty());
    // where the description is the announcement, it has just said so
    if (!sWords.empty() && KindOfAnnouncement() != AnnounceByDescription)
        Announce(sWords);
}

void CWindowSpeech::Describe(const std::string& sDescription)
{
    const std::string sText = ToAtkText(sDescription);
    const char* pszOld = atk_object_get_description(m_pInputAccessible);
    if (!pszOld || sText != pszOld)
        atk_object_set_description(m_pInputAccessible, sText.c_str());
}

void CWindowSpeech::Announce(const std::string& sWords)
{
    m_sLastAnnouncement = sWords;
    const std::string sText = ToAtkText(sWords);
    switch (KindOfAnnouncement()) {
    case AnnounceByNotification:
        g_signal_emit_by_name(m_pInputAccessible, "notification", sText.c_str(), c_iPolite);
        break;
    case AnnounceBySignal:
        g_signal_emit_by_name(m_pInputAccessible, "announcement", sText.c_str());
        break;
    case AnnounceByDescription: {
        // the same words twice must still be a change, or the second is not heard
        const char* pszOld = atk_object_get_description(m_pInputAccessible);
        if (pszOld && sText == pszOld)
            atk_object_set_description(m_pInputAccessible, "");
        atk_object_set_description(m_pInputAccessible, sText.c_str());
        break;
    }
    }
}

bool CWindowSpeech::IsBoxEmpty() const
{
    return m_pInput->IsEmpty();
}
