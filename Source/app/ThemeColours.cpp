/*
 * Reads the canvas colours from the GTK theme and reports theme changes. Signals from the widget
 * and from the settings object both end in Changed, which queues one idle call of Tell, and Tell
 * runs the callback. Read is independent of that path: it builds a temporary style context on
 * every call.
 */
#include "app/ThemeColours.h"

#include <gtk/gtk.h>
#include <wx/window.h>

#include "style/SystemColours.h"

namespace {

const char* const g_pszSettingsSignals[] = {"notify::gtk-theme-name", "notify::gtk-application-prefer-dark-theme"};

void OnNotify(GObject*, GParamSpec*, gpointer pWatch)
{
    static_cast<CThemeColours*>(pWatch)->Changed();
}

void OnStyleUpdated(GtkWidget*, gpointer pWatch)
{
    static_cast<CThemeColours*>(pWatch)->Changed();
}

ThemeColour ToTheme(const GdkRGBA& rgba)
{
    return {rgba.red, rgba.green, rgba.blue, rgba.alpha};
}

ThemeColour ColourOf(GtkStyleContext* pContext, GtkStateFlags state)
{
    // The state stays set on the shared context, so each reading sets its own first.
    gtk_style_context_set_state(pContext, state);
    GdkRGBA rgba;
    gtk_style_context_get_color(pContext, state, &rgba);
    return ToTheme(rgba);
}

ThemeColour BackgroundOf(GtkStyleContext* pContext, GtkStateFlags state)
{
    gtk_style_context_set_state(pContext, state);
    GdkRGBA* pRgba = nullptr;
    gtk_style_context_get(pContext, state, GTK_STYLE_PROPERTY_BACKGROUND_COLOR, &pRgba, nullptr);
    // Without a background value the result is fully transparent black.
    const ThemeColour colour = pRgba ? ToTheme(*pRgba) : ThemeColour{0, 0, 0, 0};
    // gtk_style_context_get hands out a copy that the caller frees.
    if (pRgba)
        gdk_rgba_free(pRgba);
    return colour;
}

}  // namespace

CThemeColours::CThemeColours(wxWindow* pWindow, std::function<void()> onChange)
    : m_OnChange(std::move(onChange)), m_pWidget(pWindow->GetHandle()), m_pSettings(nullptr), m_iIdle(0)
{
    GtkWidget* pWidget = static_cast<GtkWidget*>(m_pWidget);
    // a new theme restyles every widget; the settings tell of the change itself
    g_signal_connect(pWidget, "style-updated", G_CALLBACK(OnStyleUpdated), this);
    if (GtkSettings* pSettings = gtk_widget_get_settings(pWidget)) {
        m_pSettings = pSettings;
        for (const char* pszSignal : g_pszSettingsSignals)
            g_signal_connect(pSettings, pszSignal, G_CALLBACK(OnNotify), this);
    }
}

CThemeColours::~CThemeColours()
{
    // A call still queued would run Tell on a destroyed object.
    if (m_iIdle)
        g_source_remove(m_iIdle);
    g_signal_handlers_disconnect_by_data(m_pWidget, this);
    if (m_pSettings)
        g_signal_handlers_disconnect_by_data(m_pSettings, this);
}

ColourSet<RgbColour> CThemeColours::Read() const
{
    // the canvas shows text as a text view does: the theme's "view" colours
    GtkWidgetPath* pPath = gtk_widget_path_copy(gtk_widget_get_path(static_cast<GtkWidget*>(m_pWidget)));
    // Appending to a copy of the window's own path lets theme rules that depend on the ancestors
    // match; index -1 below means the element just appended.
    gtk_widget_path_append_type(pPath, GTK_TYPE_TEXT_VIEW);
    gtk_widget_path_iter_set_object_name(pPath, -1, "textview");
    gtk_widget_path_iter_add_class(pPath, -1, GTK_STYLE_CLASS_VIEW);
    GtkStyleContext* pContext = gtk_style_context_new();
    gtk_style_context_set_path(pContext, pPath);
    gtk_style_context_set_screen(pContext, gtk_widget_get_screen(static_cast<GtkWidget*>(m_pWidget)));
    gtk_widget_path_unref(pPath);

    ThemeReading theme;
    theme.m_Text = ColourOf(pContext, GTK_STATE_FLAG_NORMAL);
    theme.m_Base = BackgroundOf(pContext, GTK_STATE_FLAG_NORMAL);
    const GtkStateFlags selected = GtkStateFlags(GTK_STATE_FLAG_SELECTED | GTK_STATE_FLAG_FOCUSED);
    theme.m_SelectedText = ColourOf(pContext, selected);
    theme.m_SelectedBase = BackgroundOf(pContext, selected);
    theme.m_InsensitiveText = ColourOf(pContext, GTK_STATE_FLAG_INSENSITIVE);
    g_object_unref(pContext);
    return SystemColours(theme);
}

void CThemeColours::Changed()
{
    // A theme switch can raise several signals; while a call is pending the later ones add
    // nothing, so the callback runs once.
    if (!m_iIdle)
        m_iIdle = g_idle_add(&CThemeColours::Tell, this);
}

int CThemeColours::Tell(void* pSelf)
{
    CThemeColours* pWatch = static_cast<CThemeColours*>(pSelf);
    // Cleared before the callback, so a change arriving during it queues a new call, and the
    // destructor never removes a source that has already finished.
    pWatch->m_iIdle = 0;
    pWatch->m_OnChange();
    return G_SOURCE_REMOVE;
}
