#pragma once

#include <string>
#include <unordered_map>

#include "speech/ListVoice.h"

class CFormulaCanvas;
typedef struct _AtkObject AtkObject;

// The canvas for assistive technologies: an ATK list with one item per line
// of the canvas, oldest first, the line being typed last, named by the line's
// words and described by its text form. wxAccessible is for Windows only, so
// on GTK the canvas widget answers for itself: its get_accessible hands out
// this list, made when a reader first asks. Which children there are and what
// they are called is CListVoice's to decide; this class turns it into ATK
// objects and signals.
class CCanvasAccessible
{
public:
    explicit CCanvasAccessible(CFormulaCanvas* pCanvas);
    ~CCanvasAccessible();
    CCanvasAccessible(const CCanvasAccessible&) = delete;
    CCanvasAccessible& operator=(const CCanvasAccessible&) = delete;

    // Brings the children up to date with the list and tells a reader what
    // changed: children added and removed, the picked child. Cheap when
    // nothing did, as after a keystroke.
    void Follow();
    // The names of the line being typed, or with bAll of every child handed out, afresh.
    void Rename(bool bAll);

    CListVoice& GetVoice() { return m_Voice; }
    // Whether a reader has asked for the list: its objects exist.
    bool IsAsked() const { return m_pList != nullptr; }

    // For the ATK object's functions.
    AtkObject* GetList();
    int GetChildCount() const { return m_Voice.GetChildCount(); }
    // A new reference to child iIndex, null past the end.
    AtkObject* RefChild(int iIndex);
    int IndexOf(const void* pKey) const { return m_Voice.IndexOf(pKey); }
    int GetPickedIndex() const { return m_Voice.GetPickedIndex(); }
    void ClearPick();
    bool IsShowing() const;

private:
    AtkObject* ChildFor(const void* pKey, int iIndex);
    void Name(AtkObject* pChild, int iIndex);
    void Forget(const void* pKey);

    CFormulaCanvas* m_pCanvas;
    CListVoice m_Voice;
    AtkObject* m_pList = nullptr;
    std::unordered_map<const void*, AtkObject*> m_Children;   // the children handed out, one reference each
    AtkObject* m_pPicked = nullptr;                           // in m_Children, or null
    int m_iNamedMode;                                         // the display mode the names were made in
};

// Text for ATK, which takes UTF-8; the language's text is in the C library's encoding.
std::string ToAtkText(const std::string& sText);
