// The page's side of the functions in page.h, linked into the game's .js with
// --js-library. The page (page/game.js) owns Page: the windows' elements, the
// pictures, the sound and the dialogs; these functions only use them.
mergeInto(LibraryManager.library, {
  $Paint: {ctx: null, css: rgb => '#' + (rgb & 0xffffff).toString(16).padStart(6, '0')},

  gk_window_create: function (id, caption, width, height, titled) {
    Page.createWindow(id, UTF8ToString(caption), width, height, !!titled);
  },
  gk_window_show: function (id, visible) { Page.showWindow(id, !!visible); },
  gk_window_destroy: function (id) { Page.destroyWindow(id); },

  gk_paint_begin__deps: ['$Paint'],
  gk_paint_begin: function (id) { Paint.ctx = Page.beginPaint(id); },
  gk_pixel_ratio: function () { return Page.paintRatio; },
  gk_save__deps: ['$Paint'],
  gk_save: function () { Paint.ctx.save(); },
  gk_restore__deps: ['$Paint'],
  gk_restore: function () { Paint.ctx.restore(); },
  gk_clip__deps: ['$Paint'],
  gk_clip: function (x, y, w, h) {
    Paint.ctx.beginPath();
    Paint.ctx.rect(x, y, w, h);
    Paint.ctx.clip();
  },
  gk_translate__deps: ['$Paint'],
  gk_translate: function (x, y) { Paint.ctx.translate(x, y); },
  gk_fill_rect__deps: ['$Paint'],
  gk_fill_rect: function (x, y, w, h, rgb) {
    Paint.ctx.fillStyle = Paint.css(rgb);
    Paint.ctx.fillRect(x, y, w, h);
  },
  gk_fill_round_rect__deps: ['$Paint'],
  gk_fill_round_rect: function (x, y, w, h, r, rgb) {
    const c = Paint.ctx;
    c.fillStyle = Paint.css(rgb);
    c.beginPath();
    c.moveTo(x + r, y);
    c.arcTo(x + w, y, x + w, y + h, r);
    c.arcTo(x + w, y + h, x, y + h, r);
    c.arcTo(x, y + h, x, y, r);
    c.arcTo(x, y, x + w, y, r);
    c.closePath();
    c.fill();
  },
  gk_fill_ellipse__deps: ['$Paint'],
  gk_fill_ellipse: function (x, y, w, h, rgb) {
    const c = Paint.ctx;
    c.fillStyle = Paint.css(rgb);
    c.beginPath();
    c.ellipse(x + w / 2, y + h / 2, w / 2, h / 2, 0, 0, 2 * Math.PI);
    c.fill();
  },
  gk_stroke_rect__deps: ['$Paint'],
  gk_stroke_rect: function (x, y, w, h, rgb, dotted) {
    const c = Paint.ctx;
    c.save();
    c.strokeStyle = Paint.css(rgb);
    c.lineWidth = 1;
    if (dotted) c.setLineDash([1, 1]);
    c.strokeRect(x + 0.5, y + 0.5, w - 1, h - 1);
    c.restore();
  },
  gk_stroke_circle__deps: ['$Paint'],
  gk_stroke_circle: function (cx, cy, r, rgb) {
    const c = Paint.ctx;
    c.strokeStyle = Paint.css(rgb);
    c.lineWidth = 1;
    c.beginPath();
    c.arc(cx, cy, r, 0, 2 * Math.PI);
    c.stroke();
  },
  gk_picture__deps: ['$Paint'],
  gk_picture: function (name, x, y, w, h) {
    const img = Page.picture(UTF8ToString(name));
    if (img) Paint.ctx.drawImage(img.image, x, y, w, h);
  },
  gk_picture_natural__deps: ['$Paint'],
  gk_picture_natural: function (name, x, y) {
    const img = Page.picture(UTF8ToString(name));
    if (img) Paint.ctx.drawImage(img.image, x, y, img.width, img.height);
  },
  gk_text__deps: ['$Paint'],
  gk_text: function (text, font, x, y, rgb) {
    const c = Paint.ctx;
    c.font = UTF8ToString(font);
    c.fillStyle = Paint.css(rgb);
    c.textBaseline = 'alphabetic';
    c.fillText(UTF8ToString(text), x, y);
  },
  gk_text_width__deps: ['$Paint'],
  gk_text_width: function (text, font) { return Page.measure(UTF8ToString(text), UTF8ToString(font)); },

  gk_box_open: function (text, title) { return Page.openBox(UTF8ToString(text), UTF8ToString(title)); },

  gk_storage_write_back: function () { return typeof ScoreStore === 'object' ? ScoreStore.commit() : 0; },
  gk_storage_failure: function () { return allocateUTF8(ScoreStore.failure); },

  gk_play_cue: function (cue) { Page.playCue(cue); },
  gk_beep: function () { Page.beep(); },
  gk_reading: function (id, json) { Page.read(id, UTF8ToString(json)); },
  gk_state: function (json) { Page.setState(UTF8ToString(json)); },
  gk_closing_screen: function () { Page.closingScreen(); },
});
