#pragma once
// What the page does for the game: the functions of page_library.js, which
// draw on the windows' canvases, show the page's own dialogs, play sound and
// keep the score folder. Lengths are CSS pixels; colours are 0xRRGGBB.

extern "C" {
// A window of the page: the main one (1) under its menu bar, the others over the page.
void gk_window_create(int id, const char* caption, double width, double height, int titled);
void gk_window_show(int id, int visible);
void gk_window_destroy(int id);

// Painting one window's canvas, from a clear start at the display's pixel ratio.
void gk_paint_begin(int id);
double gk_pixel_ratio();
void gk_save();
void gk_restore();
void gk_clip(double x, double y, double w, double h);
void gk_translate(double x, double y);
void gk_fill_rect(double x, double y, double w, double h, int rgb);
void gk_fill_round_rect(double x, double y, double w, double h, double radius, int rgb);
void gk_fill_ellipse(double x, double y, double w, double h, int rgb);
void gk_stroke_rect(double x, double y, double w, double h, int rgb, int dotted);
void gk_stroke_circle(double cx, double cy, double r, int rgb);
// A picture stretched to its box, or at its own size with its top-left at (x, y).
void gk_picture(const char* name, double x, double y, double w, double h);
void gk_picture_natural(const char* name, double x, double y);
// One run of text with its baseline at y.
void gk_text(const char* text, const char* font, double x, double y, int rgb);
double gk_text_width(const char* text, const char* font);

// The page's modal dialog over the dimmed page: returns its id at once, and
// the page calls webui_answered with it once OK is pressed.
int gk_box_open(const char* text, const char* title);

// Begins writing the score folder's changes back to IndexedDB: whether it
// did; the page calls webui_stored with its outcome.
int gk_storage_write_back();
// Why the score folder's last write-back failed, in words; the caller frees it.
char* gk_storage_failure();

void gk_play_cue(int cue);
void gk_beep();
// What a screen reader finds in a window, as JSON, after each repaint of it.
void gk_reading(int id, const char* json);
// Where the game stands, as JSON (Page.state), after every repaint.
void gk_state(const char* json);
// The game has ended: the closing screen with a way to play again.
void gk_closing_screen();
}

namespace webui {
// The menu bar's commands, as the page names them to webui_menu.
enum class MenuCommand { End = 0, Version = 1 };
// How the score folder's write-back ended (ScoreStore.Outcome), to webui_stored.
enum WriteBack { WriteKept = 0, WriteStale = 1, WriteFailed = 2 };
} // namespace webui
