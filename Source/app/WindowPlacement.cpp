#include "app/WindowPlacement.h"

#include <wx/display.h>
#include <wx/toplevel.h>

#ifdef __WXGTK3__
#include <gtk/gtk.h>
#endif

std::vector<ScreenRect> GetDisplayAreas()
{
    std::vector<ScreenRect> vAreas;
    for (unsigned i = 0; i < wxDisplay::GetCount(); ++i) {
        const wxDisplay display(i);
        const wxRect area = display.GetClientArea();
        const ScreenRect rect = {area.x, area.y, area.width, area.height};
        if (display.IsPrimary())
            vAreas.insert(vAreas.begin(), rect);
        else
            vAreas.push_back(rect);
    }
    return vAreas;
}

void KeepPlaceOnFirstShow(wxTopLevelWindow* pWindow)
{
#ifdef __WXGTK3__
    // Under a window manager that reports frame sizes, wxGTK holds the first
    // show back until the manager has told it the frame's size, and meanwhile
    // realizes the window at a stand-in size of 2 x 1 pixels while its
    // allocation says 1 x 1. The manager's answer comes with a configure event
    // of 2 x 1, which GTK takes for a size the manager imposed: on showing it
    // then lays the window out at 2 x 1 (the menu bar gets two pixels, and GTK
    // complains that it cannot distribute them) and never sends the position
    // given at creation, so the manager places the window where it likes.
    // With the allocation matching the window's real size that event changes
    // nothing, and the show places and sizes the window as asked.
    GtkWidget* pWidget = static_cast<GtkWidget*>(pWindow->GetHandle());
    GdkWindow* pGdkWindow = pWidget ? gtk_widget_get_window(pWidget) : nullptr;
    if (!pGdkWindow || gtk_widget_get_visible(pWidget))
        return;  // shown at once: nothing is held back
    GtkAllocation allocation;
    gtk_widget_get_allocation(pWidget, &allocation);
    allocation.width = gdk_window_get_width(pGdkWindow);
    allocation.height = gdk_window_get_height(pGdkWindow);
    gtk_widget_set_allocation(pWidget, &allocation);
#else
    (void)pWindow;
#endif
}
