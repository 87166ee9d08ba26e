// The window-system layer on GTK 3: each window keeps a picture of its cells drawn with Cairo
// and Pango and paints it when asked; keys go through the input method; menus, dialogs, sounds
// (libcanberra) and settings files (GLib's key files) complete it. Handlers only queue events:
// the front end takes them when the game lets it, so nothing here calls into the game.
#include <canberra.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <iterator>
#include <map>
#include <vector>

#include "platform/linux/special_keys.h"
#include "platform/linux/window_system.h"

// Puts GTK windows, dialogs, sounds and key files behind a table of plain functions that the front
// end gets from the exported entry point at the end. Drawing calls change a window's off-screen
// picture and widen its damage box; ws_present asks GTK to repaint those boxes and runs the main
// loop, and on_draw copies the picture to the screen. Input goes the other way: signal handlers
// append to one shared queue, which ws_next_event empties from the front. ws_start has to succeed
// before windows are opened, and a new window stays hidden until ws_show.
struct ws_window {
    int number = 0;
    bool main = false;
    GtkWidget *window = nullptr, *menubar = nullptr, *area = nullptr;
    GtkIMContext *im = nullptr;
    cairo_surface_t *picture = nullptr;  // the cells as last drawn, borders included
    cairo_t *cr = nullptr;
    PangoLayout *layout = nullptr;
    PangoFontDescription *font = nullptr;
    int cols = 0, rows = 0, cell_w = 8, cell_h = 15, border = 0;
    int min_cols = 1, min_rows = 1;
    int glyph_top = 0;  // where a layout's top goes in its cell for the glyphs to sit centred
    int x = 0, y = 0;   // the frame's normal position
    bool maximised = false;
    bool damaged = false;
    int damage_x1 = 0, damage_y1 = 0, damage_x2 = 0, damage_y2 = 0;
};

// Owns the key file from ws_settings_read to ws_settings_free. Like ws_window, it stands outside
// the unnamed namespace because the header declares the same name globally; inside, it would be a
// different type.
struct ws_settings {
    GKeyFile *file;
};

namespace {

// Filled at the back by the signal handlers and emptied from the front by ws_next_event, so events
// keep the order in which GTK delivered them.
std::deque<ws_event> events;
// The open windows, which ws_present walks. ws_open_window adds to it and ws_close_window removes
// from it.
std::vector<ws_window *> windows;
// Menu items by id, so that ws_set_menu_state can find them. Entries with id 0, such as plain
// separators, are not kept here.
std::map<int, GtkWidget *> menu_items;
// Created by the first ws_play and reused by later ones.
ca_context *sounds = nullptr;

void push_event(ws_event e) { events.push_back(e); }

// The event starts zeroed, so handlers fill in only the fields their kind uses. For a key, special
// stays 0 unless on_key_press sets it, which marks code as the one to read.
ws_event event_for(const ws_window *w, ws_event_kind kind) {
    ws_event e{};
    e.kind = kind;
    e.window = w->number;
    return e;
}

int picture_width(const ws_window *w) { return w->cols * w->cell_w + 2 * w->border; }
int picture_height(const ws_window *w) { return w->rows * w->cell_h + 2 * w->border; }

// Keeps one bounding box per window, with the right and bottom edges exclusive. Changes at (0,
// 0)-(8, 15) and (80, 30)-(88, 45) merge into (0, 0)-(88, 45), so the cells between them are
// repainted too; that costs time but cannot show anything wrong, as the picture holds them all.
void damage(ws_window *w, int x1, int y1, int x2, int y2) {
    if (!w->damaged) {
        w->damage_x1 = x1, w->damage_y1 = y1, w->damage_x2 = x2, w->damage_y2 = y2;
        w->damaged = true;
        return;
    }
    w->damage_x1 = std::min(w->damage_x1, x1);
    w->damage_y1 = std::min(w->damage_y1, y1);
    w->damage_x2 = std::max(w->damage_x2, x2);
    w->damage_y2 = std::max(w->damage_y2, y2);
}

// The caller owns the result and must free it. The absolute size makes Pango take the number as
// pixels rather than points, and sizes under 4 are raised to 4.
PangoFontDescription *font_description(const ws_font *font) {
    PangoFontDescription *d = pango_font_description_new();
    pango_font_description_set_family(d, font->family);
    pango_font_description_set_absolute_size(d, std::max(font->size, 4) * PANGO_SCALE);
    // 0 or less means normal; other weights are brought into 100-1000, so 50 becomes 100.
    int weight = font->weight > 0 ? std::clamp(font->weight, 100, 1000) : PANGO_WEIGHT_NORMAL;
    pango_font_description_set_weight(d, static_cast<PangoWeight>(weight));
    return d;
}

// Full-width glyphs centred up and down in their cell set the baseline for every glyph.
void place_glyphs(ws_window *w) {
    pango_layout_set_font_description(w->layout, w->font);
    pango_layout_set_text(w->layout, "国", -1);
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(w->layout, &ink, &logical);
    // ink.y is how far below the layout's top the ink begins. In a cell 15 high, ink 13 high that
    // begins at 3 gives (15 - 13) / 2 - 3 = -2: the layout starts 2 pixels above the cell and the
    // ink covers rows 1 to 13, with one free row on each side.
    w->glyph_top = (w->cell_h - ink.height) / 2 - ink.y;
}

// A new picture of the grid's size that keeps what the old one showed.
void make_picture(ws_window *w) {
    // Held until its pixels have been copied below. It is null for a window's first picture.
    cairo_surface_t *old = w->picture;
    w->picture = cairo_image_surface_create(CAIRO_FORMAT_RGB24, picture_width(w), picture_height(w));
    // The layout and the drawing context belong to the old picture and are replaced with it. The
    // old surface itself lives on through the reference in old.
    if (w->layout) g_object_unref(w->layout);
    if (w->cr) cairo_destroy(w->cr);
    w->cr = cairo_create(w->picture);
    // Black goes in first so that a grid larger than the old one has defined pixels in its new
    // part.
    cairo_set_source_rgb(w->cr, 0, 0, 0);
    cairo_paint(w->cr);
    if (old) {
        // Pixels are copied from the top left corner without scaling. A smaller grid cuts them
        // off, and after a change of cell size the old glyphs keep their old size and place until
        // they are drawn over.
        cairo_set_source_surface(w->cr, old, 0, 0);
        cairo_paint(w->cr);
        cairo_surface_destroy(old);
    }
    w->layout = pango_cairo_create_layout(w->cr);
    // The new layout has no font yet; this gives it the window's font and works out glyph_top for
    // the current cell height.
    place_glyphs(w);
    damage(w, 0, 0, picture_width(w), picture_height(w));
}

// 0 for the tool windows, which have no bar. The bar shares the window with the cells, so its
// height has to be added wherever the whole window's height is worked out.
int menubar_height(const ws_window *w) {
    if (!w->menubar) return 0;
    int min = 0, natural = 0;
    gtk_widget_get_preferred_height(w->menubar, &min, &natural);
    return natural;
}

// Makes the window manager resize in whole cells: with cells 8 wide and no border, the width goes
// from 640 to 648. The numbers depend on the cell size, the border and the menu bar, so this has
// to run again after any of them changes, as ws_set_menu and ws_set_grid do.
void set_hints(ws_window *w) {
    GdkGeometry g{};
    g.base_width = 2 * w->border;
    g.base_height = 2 * w->border + menubar_height(w);
    g.width_inc = w->cell_w;
    g.height_inc = w->cell_h;
    g.min_width = g.base_width + w->min_cols * w->cell_w;
    g.min_height = g.base_height + w->min_rows * w->cell_h;
    gtk_window_set_geometry_hints(GTK_WINDOW(w->window), nullptr, &g,
                                  static_cast<GdkWindowHints>(GDK_HINT_MIN_SIZE | GDK_HINT_BASE_SIZE | GDK_HINT_RESIZE_INC));
}

void fit_window(ws_window *w) {
    // The window manager decides the size of a maximised window, so the grid has to follow the
    // window there and not the other way round.
    if (w->maximised) return;
    gtk_window_resize(GTK_WINDOW(w->window), picture_width(w), picture_height(w) + menubar_height(w));
}

gboolean on_draw(GtkWidget *area, cairo_t *cr, gpointer data) {
    auto *w = static_cast<ws_window *>(data);
    // The area can be larger than the picture, for instance after a resize that the front end has
    // not yet answered with ws_set_grid; the part beyond the picture shows black.
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    cairo_set_source_surface(cr, w->picture, 0, 0);
    cairo_paint(cr);
    return TRUE;
}

// Only reports the new size in pixels. The grid and the picture stay as they are until the front
// end takes the event and calls ws_set_grid.
void on_size_allocate(GtkWidget *area, GdkRectangle *allocation, gpointer data) {
    auto *w = static_cast<ws_window *>(data);
    ws_event e = event_for(w, WS_RESIZE);
    e.width = allocation->width;
    e.height = allocation->height;
    push_event(e);
}

struct keyval_key {
    guint keyval;
    special_key key;
};

// The keypad's keys have key values of their own and are mapped to the same special keys as the
// main block. These are the values they send without Num Lock; with it they send digits, which
// on_key_press reports as characters.
constexpr keyval_key SPECIAL_KEYVALS[] = {
    {GDK_KEY_Up, special_key::up},           {GDK_KEY_KP_Up, special_key::up},
    {GDK_KEY_Down, special_key::down},       {GDK_KEY_KP_Down, special_key::down},
    {GDK_KEY_Left, special_key::left},       {GDK_KEY_KP_Left, special_key::left},
    {GDK_KEY_Right, special_key::right},     {GDK_KEY_KP_Right, special_key::right},
    {GDK_KEY_Home, special_key::home},       {GDK_KEY_KP_Home, special_key::home},
    {GDK_KEY_End, special_key::end},         {GDK_KEY_KP_End, special_key::end},
    {GDK_KEY_Page_Up, special_key::page_up}, {GDK_KEY_KP_Page_Up, special_key::page_up},
    {GDK_KEY_Page_Down, special_key::page_down}, {GDK_KEY_KP_Page_Down, special_key::page_down},
    {GDK_KEY_Insert, special_key::insert},   {GDK_KEY_KP_Insert, special_key::insert},
    {GDK_KEY_Delete, special_key::del},      {GDK_KEY_KP_Delete, special_key::del},
    {GDK_KEY_Clear, special_key::clear},     {GDK_KEY_KP_Begin, special_key::clear},
    {GDK_KEY_Print, special_key::print},     {GDK_KEY_Sys_Req, special_key::print},
    {GDK_KEY_Help, special_key::help},       {GDK_KEY_Pause, special_key::pause},
    {GDK_KEY_Break, special_key::pause},
};

special_key special_for(guint keyval) {
    // The key values of F1 to F24 are consecutive, so the distance from F1 gives the number: F13
    // lies 12 after F1, and 12 + 1 = 13.
    if (keyval >= GDK_KEY_F1 && keyval <= GDK_KEY_F24) return function_key(static_cast<int>(keyval - GDK_KEY_F1) + 1);
    for (const keyval_key &k : SPECIAL_KEYVALS)
        if (k.keyval == keyval) return k.key;
    return special_key::none;
}

gboolean on_key_press(GtkWidget *area, GdkEventKey *key, gpointer data) {
    auto *w = static_cast<ws_window *>(data);
    // The input method sees each key first. When it takes one, no WS_KEY is queued; the text it
    // composes comes later through on_commit as WS_TEXT. Testing the keys below first would take
    // Return or the arrows away from a composition in progress.
    if (gtk_im_context_filter_keypress(w->im, key)) return TRUE;
    ws_event e = event_for(w, WS_KEY);
    if (key->state & GDK_SHIFT_MASK) e.modifiers |= KEY_MOD_SHIFT;
    if (key->state & GDK_CONTROL_MASK) e.modifiers |= KEY_MOD_CTRL;
    if (key->state & GDK_MOD1_MASK) e.modifiers |= KEY_MOD_ALT;
    // Special keys are tested before characters and leave code at 0.
    special_key special = special_for(key->keyval);
    if (special != special_key::none) {
        e.special = static_cast<uint8_t>(special);
        push_event(e);
        return TRUE;
    }
    switch (key->keyval) {
    case GDK_KEY_Return: case GDK_KEY_KP_Enter: case GDK_KEY_ISO_Enter: e.code = '\r'; break;
    case GDK_KEY_Escape: e.code = 0x1B; break;
    case GDK_KEY_BackSpace: e.code = '\b'; break;
    // Shift with Tab usually arrives as ISO_Left_Tab. It gives the same character, and Shift still
    // shows in the modifiers.
    case GDK_KEY_Tab: case GDK_KEY_KP_Tab: case GDK_KEY_ISO_Left_Tab: e.code = '\t'; break;
    default: {
        gunichar c = gdk_keyval_to_unicode(key->keyval);
        if (!c) return FALSE;  // a modifier alone, or a key without a character
        // Keeps the low five bits, as a terminal does: Ctrl with "a" (0x61) gives 1. Characters
        // below 0x40, such as digits, have no control form here and keep their code with the Ctrl
        // bit set beside it.
        if ((e.modifiers & KEY_MOD_CTRL) && c >= 0x40 && c < 0x80) c &= 0x1F;
        e.code = c;
    }
    }
    push_event(e);
    return TRUE;
}

// Carries text the input method has finished, which may be several characters for one key press or
// come without a key of its own.
void on_commit(GtkIMContext *im, const char *text, gpointer data) {
    auto *w = static_cast<ws_window *>(data);
    ws_event e = event_for(w, WS_TEXT);
    g_strlcpy(e.text, text, sizeof(e.text));
    push_event(e);
}

void on_realize(GtkWidget *area, gpointer data) {
    auto *w = static_cast<ws_window *>(data);
    // The area gets its GDK window only when it is realized, so the input method cannot be given
    // one in ws_open_window.
    gtk_im_context_set_client_window(w->im, gtk_widget_get_window(area));
}

// Connected to the top-level window, not to the area. Returning FALSE lets GTK's own focus
// handling run as well.
gboolean on_focus_in(GtkWidget *widget, GdkEventFocus *, gpointer data) {
    auto *w = static_cast<ws_window *>(data);
    gtk_im_context_focus_in(w->im);
    push_event(event_for(w, WS_ACTIVATE));
    return FALSE;
}

gboolean on_focus_out(GtkWidget *widget, GdkEventFocus *, gpointer data) {
    gtk_im_context_focus_out(static_cast<ws_window *>(data)->im);
    return FALSE;
}

gboolean on_configure(GtkWidget *widget, GdkEventConfigure *, gpointer data) {
    auto *w = static_cast<ws_window *>(data);
    // The position is not updated while the window is maximised, so x and y go on holding the
    // place to return to, which ws_placement hands out for the settings.
    if (!w->maximised) gtk_window_get_position(GTK_WINDOW(w->window), &w->x, &w->y);
    return FALSE;
}

gboolean on_state(GtkWidget *widget, GdkEventWindowState *state, gpointer data) {
    auto *w = static_cast<ws_window *>(data);
    w->maximised = state->new_window_state & GDK_WINDOW_STATE_MAXIMIZED;
    // This signal also comes for other changes of state, such as gaining focus or being maximised.
    // Without the test of changed_mask each of those would be reported as a restore.
    if (state->changed_mask & GDK_WINDOW_STATE_ICONIFIED)
        push_event(event_for(w, state->new_window_state & GDK_WINDOW_STATE_ICONIFIED ? WS_MINIMISE : WS_RESTORE));
    return FALSE;
}

// Returning TRUE stops GTK from destroying the window, which would leave w in the list with a dead
// widget. The window goes away only through ws_close_window.
gboolean on_delete(GtkWidget *widget, GdkEvent *, gpointer data) {
    push_event(event_for(static_cast<ws_window *>(data), WS_CLOSE));
    return TRUE;  // the front end decides
}

// The data pointer holds the item's id and no window, so event_for cannot be used and the event's
// window stays 0.
void on_menu_item(GtkMenuItem *item, gpointer data) {
    ws_event e{};
    e.kind = WS_MENU;
    e.code = static_cast<uint32_t>(GPOINTER_TO_INT(data));
    push_event(e);
}

bool ws_start(char *error, size_t size) {
    g_set_prgname("velmire");
    // Unlike gtk_init, this form returns when no display can be opened, which leaves the caller
    // free to report the reason and go on.
    if (!gtk_init_check(nullptr, nullptr)) {
        g_strlcpy(error, "no display can be opened (is DISPLAY set?)", size);
        return false;
    }
    // F10 is a game key, not the menu bar's; the menus answer Alt and their letter.
    g_object_set(gtk_settings_get_default(), "gtk-menu-bar-accel", "", nullptr);
    return true;
}

// Recomputes the glyph position, since another font has other ink. Text already in the picture
// keeps the old font until it is drawn again.
void ws_set_font(ws_window *w, const ws_font *font) {
    if (w->font) pango_font_description_free(w->font);
    w->font = font_description(font);
    place_glyphs(w);
}

ws_window *ws_open_window(const ws_window_setup *setup) {
    auto *w = new ws_window;
    w->number = setup->number;
    w->main = setup->main;
    w->cols = setup->cols, w->rows = setup->rows;
    // At least one pixel each way, since the cell size also serves as the resize step and as a
    // factor of the picture's size.
    w->cell_w = std::max(setup->cell_w, 1), w->cell_h = std::max(setup->cell_h, 1);
    w->border = setup->border;
    w->min_cols = setup->min_cols, w->min_rows = setup->min_rows;
    w->x = setup->x, w->y = setup->y;
    w->font = font_description(&setup->font);

    w->window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(w->window), setup->title);
    // The hint tells the window manager that these windows are helpers beside the main one.
    if (!w->main) gtk_window_set_type_hint(GTK_WINDOW(w->window), GDK_WINDOW_TYPE_HINT_UTILITY);
    GtkWidget *box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_container_add(GTK_CONTAINER(w->window), box);
    if (w->main) {
        w->menubar = gtk_menu_bar_new();
        gtk_box_pack_start(GTK_BOX(box), w->menubar, FALSE, FALSE, 0);
    }
    w->area = gtk_drawing_area_new();
    gtk_widget_set_can_focus(w->area, TRUE);
    // A drawing area does not ask for key events by itself; without this mask and the can-focus
    // flag on_key_press would get none.
    gtk_widget_add_events(w->area, GDK_KEY_PRESS_MASK | GDK_FOCUS_CHANGE_MASK);
    gtk_box_pack_start(GTK_BOX(box), w->area, TRUE, TRUE, 0);
    // Stops GTK from giving the area less room than the smallest grid and its border need.
    gtk_widget_set_size_request(w->area, w->min_cols * w->cell_w + 2 * w->border,
                                w->min_rows * w->cell_h + 2 * w->border);

    w->im = gtk_im_multicontext_new();
    g_signal_connect(w->im, "commit", G_CALLBACK(on_commit), w);
    g_signal_connect(w->area, "realize", G_CALLBACK(on_realize), w);
    g_signal_connect(w->area, "draw", G_CALLBACK(on_draw), w);
    g_signal_connect(w->area, "size-allocate", G_CALLBACK(on_size_allocate), w);
    g_signal_connect(w->area, "key-press-event", G_CALLBACK(on_key_press), w);
    g_signal_connect(w->window, "focus-in-event", G_CALLBACK(on_focus_in), w);
    g_signal_connect(w->window, "focus-out-event", G_CALLBACK(on_focus_out), w);
    g_signal_connect(w->window, "configure-event", G_CALLBACK(on_configure), w);
    g_signal_connect(w->window, "window-state-event", G_CALLBACK(on_state), w);
    g_signal_connect(w->window, "delete-event", G_CALLBACK(on_delete), w);

    // Needs the font, grid and cell size set above, and has to come before the window can be
    // painted, because on_draw uses the picture without testing it.
    make_picture(w);
    // Shows the contents but not the window itself, so ws_show later has just the top-level window
    // to switch.
    gtk_widget_show_all(box);
    gtk_widget_grab_focus(w->area);
    set_hints(w);
    gtk_window_move(GTK_WINDOW(w->window), w->x, w->y);
    // Used when the window is first shown; later changes of size go through fit_window.
    gtk_window_set_default_size(GTK_WINDOW(w->window), picture_width(w), picture_height(w) + menubar_height(w));
    if (setup->maximised) gtk_window_maximize(GTK_WINDOW(w->window));
    windows.push_back(w);
    return w;
}

// The window leaves the list first, so ws_present cannot reach it any more, and the widgets go
// before the picture they paint from. Events still queued for it hold its number and not a
// pointer, so they stay readable. The caller must not use w afterwards.
void ws_close_window(ws_window *w) {
    std::erase(windows, w);
    gtk_widget_destroy(w->window);
    g_object_unref(w->im);
    g_object_unref(w->layout);
    cairo_destroy(w->cr);
    cairo_surface_destroy(w->picture);
    pango_font_description_free(w->font);
    delete w;
}

// Builds the entries up to the end of this menu; returns the index after them.
int build_menu(GtkWidget *shell, const ws_menu_entry *entries, int i, int n) {
    while (i < n) {
        const ws_menu_entry &e = entries[i++];
        if (e.kind == WS_END) break;
        GtkWidget *item;
        switch (e.kind) {
        case WS_SEPARATOR: item = gtk_separator_menu_item_new(); break;
        case WS_CHECK: item = gtk_check_menu_item_new_with_mnemonic(e.label); break;
        default: item = gtk_menu_item_new_with_mnemonic(e.label); break;
        }
        gtk_menu_shell_append(GTK_MENU_SHELL(shell), item);
        if (e.kind == WS_SUBMENU) {
            GtkWidget *sub = gtk_menu_new();
            gtk_menu_item_set_submenu(GTK_MENU_ITEM(item), sub);
            // The nested call takes over the index and returns it past the submenu's WS_END. For a
            // submenu at 0, an item at 1, WS_END at 2 and an item at 3, it starts at 1 and returns
            // 3, where the outer menu goes on.
            i = build_menu(sub, entries, i, n);
        } else if (e.kind != WS_SEPARATOR) {
            // Submenu headings and separators get no handler, so merely opening a submenu queues
            // no event.
            g_signal_connect(item, "activate", G_CALLBACK(on_menu_item), GINT_TO_POINTER(e.id));
        }
        if (e.id) menu_items[e.id] = item;
    }
    return i;
}

// Does nothing for tool windows. The filled bar is taller than the empty one, so the hints and the
// window's size are worked out again; otherwise the extra height would come out of the cell area.
void ws_set_menu(ws_window *w, const ws_menu_entry *entries, int n) {
    if (!w->menubar) return;
    build_menu(w->menubar, entries, 0, n);
    gtk_widget_show_all(w->menubar);
    set_hints(w);
    fit_window(w);
}

void ws_set_menu_state(int id, bool enabled, bool checked) {
    // An id that no built menu contains is ignored.
    auto found = menu_items.find(id);
    if (found == menu_items.end()) return;
    GtkWidget *item = found->second;
    if (gtk_widget_get_sensitive(item) != enabled) gtk_widget_set_sensitive(item, enabled);
    if (GTK_IS_CHECK_MENU_ITEM(item) && gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(item)) != checked) {
        // Setting the tick activates the item; that is no choice of the player's.
        g_signal_handlers_block_by_func(item, reinterpret_cast<gpointer>(on_menu_item), GINT_TO_POINTER(id));
        gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(item), checked);
        // The handler is found by its function and its data pointer together, so the id must be
        // the same one build_menu connected the item with.
        g_signal_handlers_unblock_by_func(item, reinterpret_cast<gpointer>(on_menu_item), GINT_TO_POINTER(id));
    }
}

void ws_show(ws_window *w, bool shown) {
    // Nothing happens when the window is already as asked, so a repeated call neither moves it nor
    // takes the focus.
    if (shown == static_cast<bool>(gtk_widget_get_visible(w->window))) return;
    if (shown) {
        // The position is given again on each showing, since a window manager may place a window
        // anew after it was hidden.
        gtk_window_move(GTK_WINDOW(w->window), w->x, w->y);
        gtk_widget_show(w->window);
        gtk_widget_grab_focus(w->area);
    } else {
        gtk_widget_hide(w->window);
    }
}

void ws_raise(ws_window *w) {
    // A window that has never been shown may have no GDK window to raise yet.
    if (gtk_widget_get_visible(w->window)) gdk_window_raise(gtk_widget_get_window(w->window));
}

void ws_set_grid(ws_window *w, int cols, int rows, int cell_w, int cell_h) {
    // Compared before the fields below are overwritten.
    bool cells_changed = cell_w != w->cell_w || cell_h != w->cell_h;
    w->cols = cols, w->rows = rows;
    w->cell_w = std::max(cell_w, 1), w->cell_h = std::max(cell_h, 1);
    gtk_widget_set_size_request(w->area, w->min_cols * w->cell_w + 2 * w->border,
                                w->min_rows * w->cell_h + 2 * w->border);
    make_picture(w);
    set_hints(w);
    GtkAllocation a;
    gtk_widget_get_allocation(w->area, &a);
    // A resize by the user comes back here as a new grid. If the area already matches it, as 640
    // by 360 does for 80 by 24 cells of 8 by 15 without a border, the window is left alone, so
    // answering a WS_RESIZE does not set off another one. A new cell size always asks for a fit,
    // which fit_window skips for a maximised window.
    if (cells_changed || a.width != picture_width(w) || a.height != picture_height(w)) fit_window(w);
}

void ws_placement(ws_window *w, int *x, int *y, bool *maximised) {
    *x = w->x, *y = w->y;
    *maximised = w->maximised;
}

void ws_grid_origin(ws_window *w, int *x, int *y) {
    *x = *y = 0;
    // Null before the area is realized; the answer is then just the border's width in both
    // directions.
    GdkWindow *g = gtk_widget_get_window(w->area);
    if (g) gdk_window_get_origin(g, x, y);
    *x += w->border;
    *y += w->border;
}

void set_colour(cairo_t *cr, ws_colour c) { cairo_set_source_rgb(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0); }

// Paints the whole picture, the borders included, which ws_fill does not reach with cells inside
// the grid.
void ws_clear(ws_window *w, ws_colour c) {
    set_colour(w->cr, c);
    cairo_paint(w->cr);
    damage(w, 0, 0, picture_width(w), picture_height(w));
}

// Turns cells into a pixel box inside the picture. With a border of 2 and cells of 8 by 15, two
// cells from (3, 2) start at 2 + 3 * 8 = 26 and 2 + 2 * 15 = 32 and measure 16 by 15.
void cell_box(const ws_window *w, int x, int y, int cells, int *px, int *py, int *pw, int *ph) {
    *px = w->border + x * w->cell_w;
    *py = w->border + y * w->cell_h;
    *pw = cells * w->cell_w;
    *ph = w->cell_h;
}

void ws_fill(ws_window *w, int x, int y, int cells, ws_colour c) {
    int px, py, pw, ph;
    cell_box(w, x, y, cells, &px, &py, &pw, &ph);
    set_colour(w->cr, c);
    cairo_rectangle(w->cr, px, py, pw, ph);
    cairo_fill(w->cr);
    damage(w, px, py, px + pw, py + ph);
}

// Draws only the glyphs; what lies behind them stays, so a caller replacing text has to fill the
// cells first.
void ws_text(ws_window *w, int x, int y, int cells, const char *text, ws_colour c, bool centred) {
    int px, py, pw, ph;
    cell_box(w, x, y, cells, &px, &py, &pw, &ph);
    pango_layout_set_text(w->layout, text, -1);
    int lw = 0, lh = 0;
    pango_layout_get_pixel_size(w->layout, &lw, &lh);
    // The clip keeps glyphs wider than their box out of the neighbouring cells. Cairo can only
    // narrow a clip, so without this save and its restore later drawing would stay confined to
    // this box.
    cairo_save(w->cr);
    cairo_rectangle(w->cr, px, py, pw, ph);
    cairo_clip(w->cr);
    set_colour(w->cr, c);
    // Centring also works for text that is too wide: 20 pixels in a box of 16 start 2 to the left,
    // and the clip cuts 2 off at each end.
    cairo_move_to(w->cr, centred ? px + (pw - lw) / 2 : px, py + w->glyph_top);
    pango_cairo_show_layout(w->cr, w->layout);
    cairo_restore(w->cr);
    damage(w, px, py, px + pw, py + ph);
}

void ws_frame(ws_window *w, int x, int y, int cells, ws_colour c) {
    int px, py, pw, ph;
    cell_box(w, x, y, cells, &px, &py, &pw, &ph);
    set_colour(w->cr, c);
    cairo_set_line_width(w->cr, 1);
    // Cairo centres a line on its path, so the half pixel puts a line of width 1 exactly on the
    // box's outermost pixels. It stays sharp and inside the box, where the next ws_fill covers it.
    cairo_rectangle(w->cr, px + 0.5, py + 0.5, pw - 1, ph - 1);
    cairo_stroke(w->cr);
    damage(w, px, py, px + pw, py + ph);
}

// The box is relative to the area's window, the one on_realize gave the input method.
void ws_input_spot(ws_window *w, int x, int y) {
    GdkRectangle r;
    cell_box(w, x, y, 1, &r.x, &r.y, &r.width, &r.height);
    gtk_im_context_set_cursor_location(w->im, &r);
}

void run_pending() {
    while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

void ws_present() {
    for (ws_window *w : windows) {
        if (!w->damaged) continue;
        gtk_widget_queue_draw_area(w->area, w->damage_x1, w->damage_y1, w->damage_x2 - w->damage_x1,
                                   w->damage_y2 - w->damage_y1);
        // Cleared before the main loop runs, so the next drawing call starts a fresh box.
        w->damaged = false;
    }
    run_pending();
}

bool ws_next_event(ws_event *event, bool wait) {
    // The main loop runs only when the queue is empty; events already waiting are handed out
    // without it. When waiting, one turn of the loop may do no more than paint, so it repeats
    // until a handler has queued something.
    if (events.empty()) {
        if (wait) {
            while (events.empty()) gtk_main_iteration_do(TRUE);
        } else {
            run_pending();
        }
    }
    // Reached with an empty queue only when not waiting.
    if (events.empty()) return false;
    *event = events.front();
    events.pop_front();
    return true;
}

gboolean end_pause(gpointer data) {
    *static_cast<bool *>(data) = true;
    // Removes the timer after its first run. It points at a local variable of ws_pause, which is
    // gone once that function returns.
    return G_SOURCE_REMOVE;
}

void ws_pause(int ms) {
    // Shows what has been drawn so far before the wait, as an animation needs between its steps.
    ws_present();
    bool done = false;
    g_timeout_add(static_cast<guint>(ms), end_pause, &done);
    while (!done) gtk_main_iteration_do(TRUE);
}

void ws_beep() { gdk_display_beep(gdk_display_get_default()); }

GtkWindow *parent_of(ws_window *w) { return w ? GTK_WINDOW(w->window) : nullptr; }

// The dialog runs a main loop of its own, so the other windows keep painting and events keep
// queuing meanwhile. path is written only when the result is true.
bool ws_choose_file(ws_window *parent, const char *title, const char *dir, char *path, size_t size) {
    GtkWidget *d = gtk_file_chooser_dialog_new(title, parent_of(parent), GTK_FILE_CHOOSER_ACTION_OPEN, "取消(_C)",
                                               GTK_RESPONSE_CANCEL, "開く(_O)", GTK_RESPONSE_ACCEPT, nullptr);
    gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(d), dir);
    bool chosen = false;
    if (gtk_dialog_run(GTK_DIALOG(d)) == GTK_RESPONSE_ACCEPT) {
        char *name = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(d));
        // A name that does not fit with its terminator is refused rather than cut, since a
        // shortened path would name another file.
        if (name && std::strlen(name) < size) {
            g_strlcpy(path, name, size);
            chosen = true;
        }
        g_free(name);
    }
    gtk_widget_destroy(d);
    return chosen;
}

gboolean monospace_only(const PangoFontFamily *family, const PangoFontFace *, gpointer) {
    return pango_font_family_is_monospace(const_cast<PangoFontFamily *>(family));
}

// font supplies the starting choice and receives the new one. It stays as it was when the dialog
// is cancelled or the family's name is too long for the field.
bool ws_choose_font(ws_window *parent, const char *title, ws_font *font) {
    // The chooser's list names these types by name; they exist only once something asked for them.
    g_type_ensure(PANGO_TYPE_FONT_FAMILY);
    g_type_ensure(PANGO_TYPE_FONT_FACE);
    GtkWidget *d = gtk_font_chooser_dialog_new(title, parent_of(parent));
    gtk_font_chooser_set_filter_func(GTK_FONT_CHOOSER(d), monospace_only, nullptr, nullptr);
    PangoFontDescription *current = font_description(font);
    // The chooser speaks points; the settings keep pixels.
    double dpi = gdk_screen_get_resolution(gdk_screen_get_default());
    // GDK reports -1 when no resolution is set; 96 is the usual assumption.
    if (dpi <= 0) dpi = 96;
    // At 96 dots per inch, 15 pixels are 15 * 72 / 96 = 11.25 points, stored as 11520 of Pango's
    // 1024ths. The 0.5 rounds to the nearest unit.
    pango_font_description_set_size(current, static_cast<int>(font->size * 72.0 / dpi * PANGO_SCALE + 0.5));
    gtk_font_chooser_set_font_desc(GTK_FONT_CHOOSER(d), current);
    pango_font_description_free(current);
    bool chosen = false;
    if (gtk_dialog_run(GTK_DIALOG(d)) == GTK_RESPONSE_OK) {
        PangoFontDescription *picked = gtk_font_chooser_get_font_desc(GTK_FONT_CHOOSER(d));
        const char *family = picked ? pango_font_description_get_family(picked) : nullptr;
        if (family && std::strlen(family) < sizeof(font->family)) {
            g_strlcpy(font->family, family, sizeof(font->family));
            double size = pango_font_description_get_size(picked) / static_cast<double>(PANGO_SCALE);
            // The way back: 11.25 points * 96 / 72 gives 15 pixels again. A size already marked
            // absolute is in pixels and is not converted.
            if (!pango_font_description_get_size_is_absolute(picked)) size = size * dpi / 72.0;
            // A description without a size reports 0; the old size then stays.
            if (size >= 1) font->size = static_cast<int>(std::lround(size));
            int weight = pango_font_description_get_weight(picked);
            // Normal is stored as 0, the form that font_description turns back into the normal
            // weight.
            font->weight = weight == PANGO_WEIGHT_NORMAL ? 0 : weight;
            chosen = true;
        }
        // The family pointer belongs to this description, so the name had to be copied before it
        // is freed.
        if (picked) pango_font_description_free(picked);
    }
    gtk_widget_destroy(d);
    return chosen;
}

void ws_warn(ws_window *parent, const char *title, const char *text) {
    // The text is passed as an argument of "%s", so a percent sign in it is shown as it is and not
    // read as a format.
    GtkWidget *d = gtk_message_dialog_new(parent_of(parent), GTK_DIALOG_MODAL, GTK_MESSAGE_WARNING, GTK_BUTTONS_OK,
                                          "%s", text);
    gtk_window_set_title(GTK_WINDOW(d), title);
    gtk_dialog_run(GTK_DIALOG(d));
    gtk_widget_destroy(d);
}

bool ws_font_installed(const char *family) {
    PangoFontFamily **families = nullptr;
    int n = 0;
    pango_font_map_list_families(pango_cairo_font_map_get_default(), &families, &n);
    bool found = false;
    // Compares whole names and ignores the case of ASCII letters only.
    for (int i = 0; i < n && !found; ++i) found = g_ascii_strcasecmp(pango_font_family_get_name(families[i]), family) == 0;
    // Only the array is freed; the families in it belong to the font map.
    g_free(families);
    return found;
}

// Measures without a window, so a cell size can be found before one is opened. The width of "0" is
// rounded up to whole pixels: 7.5 pixels are 7680 units, and (7680 + 1023) / 1024 gives 8. The
// height is the font's pixel size and not the layout's height, which may include line spacing.
void ws_font_cell(const ws_font *font, int *cell_w, int *cell_h) {
    PangoContext *context = pango_font_map_create_context(pango_cairo_font_map_get_default());
    PangoLayout *layout = pango_layout_new(context);
    PangoFontDescription *d = font_description(font);
    pango_layout_set_font_description(layout, d);
    pango_layout_set_text(layout, "0", -1);
    PangoRectangle ink, logical;
    pango_layout_get_extents(layout, &ink, &logical);
    *cell_w = std::max(1, (logical.width + PANGO_SCALE - 1) / PANGO_SCALE);
    *cell_h = std::max(1, font->size);
    pango_font_description_free(d);
    g_object_unref(layout);
    g_object_unref(context);
}

bool ws_play(const char *path) {
    if (!sounds && ca_context_create(&sounds) != CA_SUCCESS) {
        // Left null after a failure, so the next sound tries again. The result says whether
        // playing could be started, not whether it finished.
        sounds = nullptr;
        return false;
    }
    return ca_context_play(sounds, 0, CA_PROP_MEDIA_FILENAME, path, nullptr) == CA_SUCCESS;
}

ws_settings *ws_settings_read(const char *path) {
    auto *s = new ws_settings{g_key_file_new()};
    // Comments are kept so that they survive when the settings are written back.
    if (!g_key_file_load_from_file(s->file, path, G_KEY_FILE_KEEP_COMMENTS, nullptr)) {
        // A failed load is replaced by a new key file, so nothing half read is left behind. The
        // caller gets a usable object in either case and must release it with ws_settings_free.
        g_key_file_free(s->file);
        s->file = g_key_file_new();
    }
    return s;
}

bool ws_settings_int(ws_settings *s, const char *group, const char *key, int *value) {
    GError *error = nullptr;
    int v = g_key_file_get_integer(s->file, group, key, &error);
    // The getter returns 0 on failure too, so only the error tells a stored 0 from a missing or
    // unreadable number. value is then left alone.
    if (error) {
        g_error_free(error);
        return false;
    }
    *value = v;
    return true;
}

bool ws_settings_text(ws_settings *s, const char *group, const char *key, char *text, size_t size) {
    char *v = g_key_file_get_string(s->file, group, key, nullptr);
    // A value that does not fit is treated as missing and text stays unchanged.
    bool ok = v && std::strlen(v) < size;
    if (ok) g_strlcpy(text, v, size);
    g_free(v);
    return ok;
}

void ws_settings_set_int(ws_settings *s, const char *group, const char *key, int value) {
    g_key_file_set_integer(s->file, group, key, value);
}

void ws_settings_set_text(ws_settings *s, const char *group, const char *key, const char *text) {
    g_key_file_set_string(s->file, group, key, text);
}

bool ws_settings_write(ws_settings *s, const char *path) {
    char *dir = g_path_get_dirname(path);
    // Creates missing parent directories, open to the user alone; directories that already exist
    // are fine. If this fails, the save below fails too and reports it.
    g_mkdir_with_parents(dir, 0700);
    g_free(dir);
    // g_key_file_save_to_file writes a temporary file and renames it over the old one.
    return g_key_file_save_to_file(s->file, path, nullptr);
}

void ws_settings_free(ws_settings *s) {
    g_key_file_free(s->file);
    delete s;
}

// The entries are matched to window_system's members by position, so both orders must change
// together. The compiler catches a swap only where the signatures differ; ws_present and ws_beep,
// for instance, have the same one.
constexpr window_system GTK_WINDOW_SYSTEM = {
    WINDOW_SYSTEM_VERSION,
    ws_start,
    ws_open_window,
    ws_close_window,
    ws_set_menu,
    ws_set_menu_state,
    ws_show,
    ws_raise,
    ws_set_grid,
    ws_set_font,
    ws_placement,
    ws_grid_origin,
    ws_clear,
    ws_fill,
    ws_text,
    ws_frame,
    ws_input_spot,
    ws_present,
    ws_next_event,
    ws_pause,
    ws_beep,
    ws_choose_file,
    ws_choose_font,
    ws_warn,
    ws_font_installed,
    ws_font_cell,
    ws_play,
    ws_settings_read,
    ws_settings_int,
    ws_settings_text,
    ws_settings_set_int,
    ws_settings_set_text,
    ws_settings_write,
    ws_settings_free,
};

}  // namespace

// Looked up by name after the module is opened, so it has C linkage, stays exported, and its name
// must equal WINDOW_SYSTEM_ENTRY. A caller built for another version of the table gets null
// instead of functions at the wrong places.
extern "C" __attribute__((visibility("default"))) const window_system *velmire_window_system(int version) {
    return version == WINDOW_SYSTEM_VERSION ? &GTK_WINDOW_SYSTEM : nullptr;
}
