/*
 * Presents the canvas's lines to screen readers through ATK, as one list object with a child
 * object per line. The widget's get_accessible is wrapped so that GTK gets the list from
 * CCanvasAccessible, which makes it on the first request; line objects are made when first needed
 * and cached by key. The ATK callbacks reach the data through pOwner, and answer as empty or
 * defunct once that pointer is null. Follow brings m_Voice up to the canvas's list and turns the
 * changes it returns into ATK signals, so it has to run after the lines or the pick change.
 */
#include "access/CanvasAccessible.h"

#include <map>

#include <gtk/gtk-a11y.h>
#include <gtk/gtk.h>
#include <wx/string.h>

#include "language/NumberFormat.h"
#include "render/FormulaCanvas.h"

// The list is a GtkWidgetAccessible, so that its parent, place, states and
// extents come from the canvas widget as for any widget; its children are
// plain AtkObjects that ask the list's owner where they stand.
struct QuorvelList
{
    // GObject needs the parent instance as the first member: it is what makes the casts between
    // AtkObject and this struct valid.
    GtkWidgetAccessible parent;
    CCanvasAccessible* pOwner;   // null once the canvas has gone
};
struct QuorvelListClass
{
    GtkWidgetAccessibleClass parent_class;
};
struct QuorvelLine
{
    AtkObject parent;
    CCanvasAccessible* pOwner;   // null once the line or the canvas has gone
    // Identifies the line wherever it stands; its index is looked up from the key when asked for,
    // so insertions and deletions elsewhere need no update here.
    const void* pKey;
};
struct QuorvelLineClass
{
    AtkObjectClass parent_class;
};

namespace
{
// Declared ahead because the type definition below names it.
void InitListSelection(AtkSelectionIface* pIface);
} // namespace

// The macros define the get_type functions and the parent_class pointers used below, and expect
// the class_init and init functions under exactly these names.
G_DEFINE_TYPE_WITH_CODE(QuorvelList, quorvel_list, GTK_TYPE_WIDGET_ACCESSIBLE,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_SELECTION, InitListSelection))
G_DEFINE_TYPE(QuorvelLine, quorvel_line, ATK_TYPE_OBJECT)

namespace
{
// Takes the list as AtkObject or as AtkSelection, since a GObject interface pointer is the
// instance pointer itself. The cast is unchecked, so it must not be given a line.
CCanvasAccessible* OwnerOf(gpointer pObject)
{
    return reinterpret_cast<QuorvelList*>(pObject)->pOwner;
}

gint ListChildCount(AtkObject* pList)
{
    CCanvasAccessible* pOwner = OwnerOf(pList);
    return pOwner ? pOwner->GetChildCount() : 0;
}

// The caller receives a reference of its own, which RefChild adds.
AtkObject* ListRefChild(AtkObject* pList, gint iIndex)
{
    CCanvasAccessible* pOwner = OwnerOf(pList);
    return pOwner ? pOwner->RefChild(iIndex) : nullptr;
}

// Runs from atk_object_initialize in GetList. The parent class goes first, so that the role and
// name set here are the ones that stay.
void ListInitialize(AtkObject* pList, gpointer pData)
{
    ATK_OBJECT_CLASS(quorvel_list_parent_class)->initialize(pList, pData);
    atk_object_set_role(pList, ATK_ROLE_LIST);
    atk_object_set_name(pList, "Lines");
}

gboolean ListAddSelection(AtkSelection*, gint)
{
    return FALSE;   // the pick moves by the keys of the input box
}

gboolean ListClearSelection(AtkSelection* pSelection)
{
    if (CCanvasAccessible* pOwner = OwnerOf(pSelection))
        pOwner->ClearPick();
    return TRUE;
}

// Here i counts among the selected lines, not among all children. At most one line is picked, so
// only 0 can succeed: with the line at index 4 picked, i = 0 yields child 4 and i = 1 yields null.
AtkObject* ListRefSelection(AtkSelection* pSelection, gint i)
{
    CCanvasAccessible* pOwner = OwnerOf(pSelection);
    if (!pOwner || i != 0 || pOwner->GetPickedIndex() < 0)
        return nullptr;
    return pOwner->RefChild(pOwner->GetPickedIndex());
}

gint ListSelectionCount(AtkSelection* pSelection)
{
    CCanvasAccessible* pOwner = OwnerOf(pSelection);
    return pOwner && pOwner->GetPickedIndex() >= 0 ? 1 : 0;
}

// Here i is a child index. The test i >= 0 matters because a negative picked index means no pick,
// and i = -1 could otherwise match it.
gboolean ListIsChildSelected(AtkSelection* pSelection, gint i)
{
    CCanvasAccessible* pOwner = OwnerOf(pSelection);
    return pOwner && pOwner->GetPickedIndex() == i && i >= 0;
}

void InitListSelection(AtkSelectionIface* pIface)
{
    pIface->add_selection = ListAddSelection;
    pIface->clear_selection = ListClearSelection;
    pIface->ref_selection = ListRefSelection;
    pIface->get_selection_count = ListSelectionCount;
    pIface->is_child_selected = ListIsChildSelected;
}

QuorvelLine* LineOf(gpointer pObject)
{
    return reinterpret_cast<QuorvelLine*>(pObject);
}

gint LineIndexInParent(AtkObject* pLine)
{
    const QuorvelLine* pSelf = LineOf(pLine);
    return pSelf->pOwner ? pSelf->pOwner->IndexOf(pSelf->pKey) : -1;
}

AtkStateSet* LineStates(AtkObject* pLine)
{
    // The parent class returns a new set that belongs to the caller, so it is filled in and handed
    // on without another reference.
    AtkStateSet* pStates = ATK_OBJECT_CLASS(quorvel_line_parent_class)->ref_state_set(pLine);
    const QuorvelLine* pSelf = LineOf(pLine);
    const int iIndex = pSelf->pOwner ? pSelf->pOwner->IndexOf(pSelf->pKey) : -1;
    // Reached when the owner is gone or the key is no longer in the list; the early return keeps a
    // dead line from also claiming to be visible or selectable.
    if (iIndex < 0) {
        atk_state_set_add_state(pStates, ATK_STATE_DEFUNCT);
        return pStates;
    }
    for (AtkStateType state : {ATK_STATE_ENABLED, ATK_STATE_SENSITIVE, ATK_STATE_VISIBLE, ATK_STATE_SELECTABLE})
        atk_state_set_add_state(pStates, state);
    if (pSelf->pOwner->IsShowing())
        atk_state_set_add_state(pStates, ATK_STATE_SHOWING);
    if (pSelf->pOwner->GetPickedIndex() == iIndex)
        atk_state_set_add_state(pStates, ATK_STATE_SELECTED);
    return pStates;
}
} // namespace

static void quorvel_list_class_init(QuorvelListClass* pClass)
{
    AtkObjectClass* pAtk = ATK_OBJECT_CLASS(pClass);
    pAtk->initialize = ListInitialize;
    pAtk->get_n_children = ListChildCount;
    pAtk->ref_child = ListRefChild;
}

static void quorvel_list_init(QuorvelList* pList)
{
    pList->pOwner = nullptr;
}

static void quorvel_line_class_init(QuorvelLineClass* pClass)
{
    AtkObjectClass* pAtk = ATK_OBJECT_CLASS(pClass);
    pAtk->get_index_in_parent = LineIndexInParent;
    pAtk->ref_state_set = LineStates;
}

static void quorvel_line_init(QuorvelLine* pLine)
{
    pLine->pOwner = nullptr;
    pLine->pKey = nullptr;
}

namespace
{
GQuark OwnerQuark()
{
    static const GQuark quark = g_quark_from_static_string("quorvel-canvas-accessible");
    return quark;
}

// The widget classes whose get_accessible asks the canvas first, with the
// function each had before.
using GetAccessible = AtkObject* (*)(GtkWidget*);
std::map<GType, GetAccessible>& FormerGetters()
{
    static std::map<GType, GetAccessible> getters;
    return getters;
}

// Installed in a widget class, so it is called for widgets that are no canvas too. The owner
// stored on the widget tells them apart; the list is returned without a new reference, as
// get_accessible requires.
AtkObject* CanvasGetAccessible(GtkWidget* pWidget)
{
    if (auto* pOwner = static_cast<CCanvasAccessible*>(g_object_get_qdata(G_OBJECT(pWidget), OwnerQuark())))
        return pOwner->GetList();
    // every other widget of the class answers as before
    for (GType type = G_TYPE_FROM_INSTANCE(pWidget); type; type = g_type_parent(type)) {
        // A class derived from a wrapped one after the wrapping inherits this function without an
        // entry of its own, so the search climbs to the ancestor that has one.
        const auto it = FormerGetters().find(type);
        if (it != FormerGetters().end())
            return it->second(pWidget);
    }
    return nullptr;
}

// wxWidgets makes the canvas a widget of its own class, shared with its
// other windows; the class's get_accessible is wrapped once, and answers for
// the canvas alone.
void AnswerForCanvas(GtkWidget* pWidget, CCanvasAccessible* pOwner)
{
    GtkWidgetClass* pClass = GTK_WIDGET_GET_CLASS(pWidget);
    // Without this test a second canvas of the same class would record the wrapper as its own
    // former getter, and CanvasGetAccessible would call itself without end.
    if (pClass->get_accessible != CanvasGetAccessible) {
        FormerGetters()[G_TYPE_FROM_INSTANCE(pWidget)] = pClass->get_accessible;
        pClass->get_accessible = CanvasGetAccessible;
    }
    g_object_set_qdata(G_OBJECT(pWidget), OwnerQuark(), pOwner);
}
} // namespace

std::string ToAtkText(const std::string& sText)
{
    // ATK texts must be UTF-8. Anything else is read in the C locale's encoding and converted: in
    // a Latin-1 locale the byte E9 becomes C3 A9. Text that cannot be converted comes out empty.
    if (g_utf8_validate(sText.c_str(), static_cast<gssize>(sText.size()), nullptr))
        return sText;
    const wxScopedCharBuffer utf8 = wxString(sText.c_str(), wxConvLibc).utf8_str();
    return utf8.data() ? std::string(utf8.data()) : std::string();
}

CCanvasAccessible::CCanvasAccessible(CFormulaCanvas* pCanvas)
    : m_pCanvas(pCanvas), m_iNamedMode(GetDisplayMode())
{
    // The canvas must already have its GTK widget at this point.
    AnswerForCanvas(m_pCanvas->GetHandle(), this);
}

CCanvasAccessible::~CCanvasAccessible()
{
    // The canvas and its widget must still exist here. Clearing the owner first sends later
    // requests to the class's former getter instead of this object.
    g_object_set_qdata(G_OBJECT(m_pCanvas->GetHandle()), OwnerQuark(), nullptr);
    for (auto& child : m_Children) {
        // A reader may hold the child beyond the unref below, so it is cut off from this object
        // first; a state query made during the notification then already finds it defunct.
        LineOf(child.second)->pOwner = nullptr;
        atk_object_notify_state_change(child.second, ATK_STATE_DEFUNCT, TRUE);
        g_object_unref(child.second);
    }
    if (m_pList) {
        reinterpret_cast<QuorvelList*>(m_pList)->pOwner = nullptr;
        gtk_accessible_set_widget(GTK_ACCESSIBLE(m_pList), nullptr);
        g_object_unref(m_pList);
    }
}

AtkObject* CCanvasAccessible::GetList()
{
    if (!m_pList) {
        GtkWidget* pWidget = m_pCanvas->GetHandle();
        m_pList = ATK_OBJECT(g_object_new(quorvel_list_get_type(), "widget", pWidget, nullptr));
        // The owner is set before initialization, so that callbacks made from then on find the
        // lines.
        reinterpret_cast<QuorvelList*>(m_pList)->pOwner = this;
        atk_object_initialize(m_pList, pWidget);
    }
    return m_pList;
}

AtkObject* CCanvasAccessible::RefChild(int iIndex)
{
    const void* pKey = m_Voice.KeyOf(iIndex);
    return pKey ? ATK_OBJECT(g_object_ref(ChildFor(pKey, iIndex))) : nullptr;
}

// Returns a borrowed pointer: the single reference from g_object_new stays with m_Children until
// Forget or the destructor releases it.
AtkObject* CCanvasAccessible::ChildFor(const void* pKey, int iIndex)
{
    const auto it = m_Children.find(pKey);
    if (it != m_Children.end())
        return it->second;
    AtkObject* pChild = ATK_OBJECT(g_object_new(quorvel_line_get_type(), nullptr));
    LineOf(pChild)->pOwner = this;
    LineOf(pChild)->pKey = pKey;
    atk_object_set_role(pChild, ATK_ROLE_LIST_ITEM);
    atk_object_set_parent(pChild, GetList());
    Name(pChild, iIndex);
    m_Children[pKey] = pChild;
    return pChild;
}

void CCanvasAccessible::Name(AtkObject* pChild, int iIndex)
{
    const CFormulaList& list = m_pCanvas->GetList();
    const std::string sName = ToAtkText(CListVoice::NameOf(list, iIndex));
    const std::string sDescription = ToAtkText(CListVoice::DescriptionOf(list, iIndex));
    // setting tells a reader even when nothing changed
    const char* pszName = atk_object_get_name(pChild);
    if (!pszName || sName != pszName)
        atk_object_set_name(pChild, sName.c_str());
    const char* pszDescription = atk_object_get_description(pChild);
    if (!pszDescription || sDescription != pszDescription)
        atk_object_set_description(pChild, sDescription.c_str());
}

// Drops the cached object of a line that has gone. With the entry erased, a key that turns up
// again gets a fresh object, not the defunct one.
void CCanvasAccessible::Forget(const void* pKey)
{
    const auto it = m_Children.find(pKey);
    if (it == m_Children.end())
        return;
    AtkObject* pChild = it->second;
    m_Children.erase(it);
    // m_pPicked holds no reference, so it must be cleared before the unref, or Follow could later
    // notify a freed object.
    if (pChild == m_pPicked)
        m_pPicked = nullptr;
    LineOf(pChild)->pOwner = nullptr;
    atk_object_notify_state_change(pChild, ATK_STATE_DEFUNCT, TRUE);
    g_object_unref(pChild);
}

void CCanvasAccessible::Follow()
{
    // the voice follows even before a reader asks for the list, for what the commands say
    const std::vector<VoiceChange> vChanges = m_Voice.Follow(m_pCanvas->GetList());
    // Nothing is lost by dropping the changes here: once the list exists, its children are made
    // from the state m_Voice has by then.
    if (!m_pList)
        return;
    for (const VoiceChange& change : vChanges) {
        if (change.m_bAdded) {
            AtkObject* pChild = ChildFor(change.m_pKey, change.m_iIndex);
            g_signal_emit_by_name(m_pList, "children-changed::add", static_cast<guint>(change.m_iIndex), pChild);
            continue;
        }
        // a line never handed out is made for the moment of its going, under its last words
        const auto it = m_Children.find(change.m_pKey);
        AtkObject* pChild = it != m_Children.end() ? it->second : nullptr;
        if (!pChild) {
            pChild = ATK_OBJECT(g_object_new(quorvel_line_get_type(), nullptr));
            atk_object_set_role(pChild, ATK_ROLE_LIST_ITEM);
            atk_object_set_parent(pChild, m_pList);
            atk_object_set_name(pChild, ToAtkText(change.m_sWords).c_str());
            // Entered in the map only so that Forget finds and releases it like the others. It
            // never gets an owner, so it reports itself defunct from the start.
            m_Children[change.m_pKey] = pChild;
        }
        g_signal_emit_by_name(m_pList, "children-changed::remove", static_cast<guint>(change.m_iIndex), pChild);
        // Forgotten only after the signal, whose handlers still need the object alive.
        Forget(change.m_pKey);
    }
    if (GetDisplayMode() != m_iNamedMode)
        Rename(true);
    if (!m_Voice.PickMoved())
        return;
    AtkObject* pPicked = m_Voice.GetPickedIndex() < 0
        ? nullptr
        : ChildFor(m_Voice.KeyOf(m_Voice.GetPickedIndex()), m_Voice.GetPickedIndex());
    if (pPicked != m_pPicked) {
        if (m_pPicked)
            atk_object_notify_state_change(m_pPicked, ATK_STATE_SELECTED, FALSE);
        if (pPicked)
            atk_object_notify_state_change(pPicked, ATK_STATE_SELECTED, TRUE);
        m_pPicked = pPicked;
    }
    // Sent even when the picked object is unchanged or null, for instance after the picked line
    // was deleted and Forget had already cleared m_pPicked.
    g_signal_emit_by_name(m_pList, "selection-changed");
    if (pPicked)
        g_signal_emit_by_name(m_pList, "active-descendant-changed", pPicked);
}

// Refreshes the texts of line objects already made, either all of them or just the current line's;
// the others get their texts when ChildFor makes them.
void CCanvasAccessible::Rename(bool bAll)
{
    if (!m_pList)
        return;
    m_iNamedMode = GetDisplayMode();
    for (auto& child : m_Children) {
        const int iIndex = m_Voice.IndexOf(child.first);
        if (iIndex >= 0 && (bAll || child.first == m_Voice.GetCurrentKey()))
            Name(child.second, iIndex);
    }
}

// Emits no ATK signal itself; the selection signals come from Follow.
void CCanvasAccessible::ClearPick()
{
    m_pCanvas->ClearSelection();
    m_pCanvas->Refresh();
}

// Judged for the canvas as a whole; LineStates applies the same answer to each line.
bool CCanvasAccessible::IsShowing() const
{
    return m_pCanvas->IsShownOnScreen();
}
