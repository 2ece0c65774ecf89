#pragma once
// What the game asks of the browser: the functions of platform/web/browser.js (linked in with
// --js-library). Strings go in as UTF-8 pointers; strings and lists coming back are allocated with
// malloc and freed by the caller (BrowserString).
#include <string>

extern "C" {
// The page: canvas size in device pixels, the safe area insets (device pixels: left, top, right,
// bottom), opening a link or a page of the site's own, the clipboard, telling the page the game ended
// or whether its screen has a Back.
int pv_canvas_width();
int pv_canvas_height();
float pv_safe_inset(int side);
void pv_open_url(const char* url);
void pv_open_page(const char* name);
void pv_set_clipboard(const char* text);
void pv_finished(int exitCode);
void pv_back_target(int hasBack); // the screen shown has a Back (the phone's back stays in the game)
// The console: the lowest log level the page's address asked for (0 debug ... 3 error; warnings by
// default), and one log line of `bytes` bytes at its level.
int pv_log_level();
void pv_log(int level, const char* text, int bytes);

// Drawing on the 2D canvas.
void pv_begin_frame(int topRgb, int bottomRgb);
void pv_end_frame();   // puts the frame drawn since pv_begin_frame on the canvas
void pv_drop_frame();  // forgets it: the canvas keeps the frame before
void pv_repaint_all(); // the canvas may have lost its pixels (resized, put away): the next frame paints it all
int pv_texture_load(const char* path, int* width, int* height); // id, 0: missing, -1: not a picture
void pv_texture_free(int id);
int pv_textures_pending();
int pv_texture_ready(int id); // decoded and drawable
void pv_draw_texture(int id, float sx, float sy, float sw, float sh, float dx, float dy, float dw, float dh,
                     int rgb, float alpha);
void pv_fill_rect(float x, float y, float w, float h, int rgb, float alpha);
// Lines of text go to the page once each, under a number (pv_text_name); the page forgets them all
// at pv_texts_forget, and the numbers start again from 0.
void pv_text_name(int id, const char* text);
void pv_texts_forget();
float pv_measure_text(int bold, float sizePx, int text);
float pv_line_height(int bold, float sizePx);
float pv_ascent(int bold, float sizePx);
void pv_draw_text(int bold, float sizePx, int text, float x, float baseline, int rgb, float alpha);
void pv_push_clip(float x, float y, float w, float h);
void pv_pop_clip();
int pv_save_png(const char* path); // 1 when the canvas was written as a PNG file

// Web Audio.
int pv_audio_load(const char* path);
void pv_audio_play(int source, int clip, int loop);
void pv_audio_stop(int source);
void pv_audio_mute(int source, int mute);

// Vibration, sharing, storage.
int pv_vibrate(int milliseconds);
void pv_share_file(const char* path, const char* text, const char* title);
// A text for the game, handed back whole through pictavo_paste: the clipboard's (the page's own text
// field where the browser will not give it, or at once when `fieldOnly`), with the field's words; a
// text file the player picks; a text file offered to the share sheet, or downloaded where there is none.
void pv_request_text(int fieldOnly, const char* hint, const char* ok, const char* cancel);
void pv_open_text_file();
void pv_offer_text_file(const char* name, const char* text);
void pv_storage_changed();

// Text rules of the browser (Intl, String.prototype.toLocale*Case).
int* pv_graphemes(const char* utf8, int bytes); // [count, byte length of each cluster...]
char* pv_map_case(const char* utf8, int bytes, const char* locale, int upper);
char* pv_compose(const char* utf8, int bytes);
int pv_code_point_is(int codePoint, int what); // 0 upper, 1 lower, 2 starts a cluster
}

namespace pictavo::web {

// Takes a malloc'd UTF-8 string from the browser.
std::string BrowserString(char* text);

} // namespace pictavo::web
