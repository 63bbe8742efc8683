#include "render/MeasureWatch.h"

#include <wx/window.h>

#ifdef __WXGTK3__
#include <gtk/gtk.h>
#endif

#ifdef __WXGTK3__
namespace {

// wxGTK 3.2 passes none of these on: it follows only the theme's name (as a
// system colour change) and drops its own system font on a font change.
const char* const g_pszSettingsSignals[] = {
    "notify::gtk-xft-dpi",     "notify::gtk-font-name",   "notify::gtk-xft-antialias",
    "notify::gtk-xft-hinting", "notify::gtk-xft-hintstyle", "notify::gtk-xft-rgba",
    "notify::gtk-fontconfig-timestamp",
};

void OnNotify(GObject*, GParamSpec*, gpointer pWatch)
{
    static_cast<CMeasureWatch*>(pWatch)->Changed();
}

}  // namespace
#endif

CMeasureWatch::CMeasureWatch(wxWindow* pWindow, std::function<void()> onChange)
    : m_OnChange(std::move(onChange)), m_pSettings(nullptr), m_pWidget(nullptr)
{
#ifdef __WXGTK3__
    GtkWidget* pWidget = static_cast<GtkWidget*>(pWindow->GetHandle());
    GtkSettings* pSettings = pWidget ? gtk_widget_get_settings(pWidget) : gtk_settings_get_default();
    if (pSettings) {
        m_pSettings = pSettings;
        for (const char* pszSignal : g_pszSettingsSignals)
            g_signal_connect(pSettings, pszSignal, G_CALLBACK(OnNotify), this);
    }
    if (pWidget) {
        // a move to a display of another scale
        m_pWidget = pWidget;
        g_signal_connect(pWidget, "notify::scale-factor", G_CALLBACK(OnNotify), this);
    }
#else
    (void)pWindow;
#endif
}

CMeasureWatch::~CMeasureWatch()
{
#ifdef __WXGTK3__
    if (m_pSettings)
        g_signal_handlers_disconnect_by_data(m_pSettings, this);
    if (m_pWidget)
        g_signal_handlers_disconnect_by_data(m_pWidget, this);
#endif
}
