'use strict';
// The page around the program: the canvas, the menu bar, the About dialog and
// the help panel. The scene, the drawing and the mouse logic are the wasm
// module's (the same code as the desktop program's); this file only hands it
// the events and gives it a canvas to draw on.

// The drawing surface's side in the page; the module calls into it. The
// module draws the picture in its own memory; the page puts it on the canvas
// and gives it the window font's metrics and the labels' coverage masks.
var vevuviPage = {
  canvas: document.getElementById('scene'),
  ctx: null,
  background: '#ffffff',  // the module's Clear() colour, for comparisons
  font: '',
  fontAscent: 0,  // device pixels
  fontHeight: 0,  // device pixels
  frames: 0,      // the number of the last frame drawn
  image: null,    // the module's picture as an ImageData over its memory
  text: document.createElement('canvas').getContext('2d', {willReadFrequently: true}),
  // The window font at `pixels` device pixels: bold, Liberation Sans, Arial
  // or the browser's sans-serif, with whole-pixel ascent and height.
  setFont(pixels) {
    this.font = 'bold ' + pixels + 'px "Liberation Sans", Arial, sans-serif';
    this.text.font = this.font;
    const m = this.text.measureText('ÉQgjy');
    this.fontAscent = Math.round(m.fontBoundingBoxAscent);
    this.fontHeight = this.fontAscent + Math.round(m.fontBoundingBoxDescent);
  },
  // The advance, or the ink's right edge where the last glyph reaches past
  // it, so that a text fitted inside the canvas by its cell is drawn whole.
  textAdvance(text) {
    const m = this.text.measureText(text);
    return Math.max(m.width, Math.ceil(m.actualBoundingBoxRight));
  },
  // The coverage of `text` drawn at (x, baseline) on a width x height mask,
  // one byte a pixel, into the module's memory at `out`.
  textMask(text, heap, out, width, height, x, baseline) {
    const c = this.text;
    if (c.canvas.width < width || c.canvas.height < height) {
      c.canvas.width = Math.max(c.canvas.width, width);  // resets the context
      c.canvas.height = Math.max(c.canvas.height, height);
    }
    c.font = this.font;
    c.clearRect(0, 0, width, height);
    c.fillStyle = '#000';
    c.fillText(text, x, baseline);
    const d = c.getImageData(0, 0, width, height).data;
    for (let i = 0; i < width * height; i++) heap[out + i] = d[4 * i + 3];
  },
  present(heap, pixels, width, height) {
    const im = this.image;
    if (!im || im.width !== width || im.height !== height || im.data.buffer !== heap.buffer ||
        im.data.byteOffset !== pixels) {
      this.image = new ImageData(new Uint8ClampedArray(heap.buffer, pixels, width * height * 4), width, height);
    }
    this.ctx.putImageData(this.image, 0, 0);
  },
  setCursor(css) { this.canvas.style.cursor = css; },
  // The scene's values, for tests.
  scene() {
    const v = (i) => Module._vv_scene_value(i);
    return {AxisY: v(0), LensX: v(1), ObjectX: v(2), ObjectHeight: v(3), FocalLength: v(4),
            HintVisible: v(5) === 1, Dragging: v(6) === 1};
  },
};
vevuviPage.ctx = vevuviPage.canvas.getContext('2d', {alpha: false});

var Module = {onRuntimeInitialized: () => vevuviPage.start()};

(() => {
  const page = vevuviPage;
  const canvas = page.canvas;
  const main = document.getElementById('main');
  const about = document.getElementById('about');
  const aboutOk = document.getElementById('about-ok');
  const help = document.getElementById('help');
  const closedNotice = document.getElementById('closed');
  const drew = (frame) => { if (frame) page.frames = frame; };

  // ---- The canvas: device pixels of the area below the menu bar.
  let deviceWidth = 0, deviceHeight = 0, ratio = 0;
  function fit(entry) {
    const r = window.devicePixelRatio || 1;
    const box = canvas.getBoundingClientRect();
    let w = Math.round(box.width * r), h = Math.round(box.height * r);
    // The browser's own count of device pixels, where it agrees with the
    // ratio (an emulated ratio can leave it at CSS pixels).
    const exact = entry && entry.devicePixelContentBoxSize && entry.devicePixelContentBoxSize[0];
    if (exact && Math.abs(exact.inlineSize - w) <= 1 && Math.abs(exact.blockSize - h) <= 1) {
      w = exact.inlineSize;
      h = exact.blockSize;
    }
    w = Math.max(1, w);
    h = Math.max(1, h);
    if (w === deviceWidth && h === deviceHeight && r === ratio) return;
    deviceWidth = w; deviceHeight = h; ratio = r;
    canvas.width = w;
    canvas.height = h;
    Module._vv_resize(w, h, r);
    drew(Module._vv_draw());
  }
  function watchSize() {
    const observer = new ResizeObserver((entries) => fit(entries[entries.length - 1]));
    try {
      observer.observe(canvas, {box: 'device-pixel-content-box'});
    } catch (e) {
      observer.observe(canvas);
    }
    // A new ratio with the same device size (a window dragged to another screen).
    const watchRatio = () => {
      matchMedia('(resolution: ' + window.devicePixelRatio + 'dppx)')
          .addEventListener('change', () => { fit(null); watchRatio(); }, {once: true});
    };
    watchRatio();
  }

  // ---- The mouse, a finger or a pen on the canvas. Any button drags; a
  // finger or a pen drags as a button does, without the hover hint.
  let buttons = 0;
  const at = (e) => {
    const box = canvas.getBoundingClientRect();
    return [e.clientX - box.left, e.clientY - box.top];
  };
  canvas.addEventListener('pointerdown', (e) => {
    if (!e.isPrimary) return;
    e.preventDefault();
    closeMenus();
    canvas.setPointerCapture(e.pointerId);  // the drag goes on outside the canvas
    buttons = e.buttons;
    const [x, y] = at(e);
    drew(Module._vv_press(x, y));
  });
  canvas.addEventListener('pointermove', (e) => {
    if (!e.isPrimary || (open >= 0 && !buttons)) return;  // an open menu has the pointer
    const [x, y] = at(e);
    if (e.pointerType !== 'mouse') {
      drew(Module._vv_move(x, y, 0));
      return;
    }
    // A second button pressed or released while one is held comes as a move.
    const gained = e.buttons & ~buttons, lost = buttons & ~e.buttons;
    buttons = e.buttons;
    if (lost) Module._vv_release();
    if (gained) drew(Module._vv_press(x, y));
    if (!gained && !lost) drew(Module._vv_move(x, y, 1));
  });
  const release = (e) => {
    if (!e.isPrimary) return;
    buttons = 0;
    Module._vv_release();
  };
  canvas.addEventListener('pointerup', release);
  canvas.addEventListener('pointercancel', release);
  // Capture taken away without a release (the page hidden, say) ends the drag too.
  canvas.addEventListener('lostpointercapture', (e) => { if (buttons) release(e); });
  canvas.addEventListener('pointerleave', (e) => {
    if (e.pointerType === 'mouse' && e.buttons === 0) drew(Module._vv_leave());
  });
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());  // the right button drags too

  // ---- The menu bar. Alt with the underlined letter opens a menu, and so
  // does Alt+Shift with it (Firefox keeps some Alt letters for its own menu
  // bar); F10 opens the first menu. In an open menu the underlined letter
  // alone chooses an item, the arrow keys move, Enter chooses, Escape closes.
  const menus = [...document.querySelectorAll('#menubar .menu')].map((m) => ({
    title: m.querySelector('.menu-title'),
    list: m.querySelector('.menu-items'),
    items: [...m.querySelectorAll('.menu-items button')],
  }));
  let open = -1;
  function openMenu(index, focusFirst) {
    closeMenus();
    const menu = menus[index];
    menu.list.hidden = false;
    menu.title.setAttribute('aria-expanded', 'true');
    open = index;
    if (focusFirst) {
      const first = menu.items.find((b) => !b.disabled);
      (first || menu.title).focus();
    }
  }
  function closeMenus() {
    if (open < 0) return;
    menus[open].list.hidden = true;
    menus[open].title.setAttribute('aria-expanded', 'false');
    open = -1;
  }
  menus.forEach((menu, index) => {
    menu.title.addEventListener('click', (e) => {
      if (open === index) {
        closeMenus();
      } else {
        openMenu(index, e.detail === 0);  // from the keyboard: focus the first item
      }
    });
    menu.title.addEventListener('pointerenter', () => {
      if (open >= 0 && open !== index) openMenu(index, false);
    });
    menu.title.addEventListener('keydown', (e) => {
      if (e.key === 'ArrowDown') {
        e.preventDefault();
        openMenu(index, true);
      }
    });
    menu.items.forEach((item) => item.addEventListener('click', () => {
      if (item.disabled) return;
      closeMenus();
      commands[item.dataset.command](item);
    }));
  });
  document.getElementById('menubar').addEventListener('keydown', (e) => {
    if (open < 0) return;
    const menu = menus[open];
    const enabled = menu.items.filter((b) => !b.disabled);
    const at = enabled.indexOf(document.activeElement);
    if (e.key === 'Escape') {
      const title = menu.title;
      closeMenus();
      title.focus();
    } else if (e.key === 'ArrowDown' || e.key === 'ArrowUp') {
      const step = e.key === 'ArrowDown' ? 1 : enabled.length - 1;
      if (enabled.length) enabled[(Math.max(at, e.key === 'ArrowDown' ? -1 : 0) + step) % enabled.length].focus();
    } else if (e.key === 'ArrowLeft' || e.key === 'ArrowRight') {
      openMenu((open + (e.key === 'ArrowRight' ? 1 : menus.length - 1)) % menus.length, true);
    } else if (e.key.length === 1 && !e.altKey && !e.ctrlKey && !e.metaKey) {
      const item = enabled.find((b) => b.dataset.key === e.key.toLowerCase());
      if (item) item.click();
    } else {
      return;
    }
    e.preventDefault();
  });
  window.addEventListener('keydown', (e) => {
    if (main.hidden || about.open || e.ctrlKey || e.metaKey) return;
    let index = -1;
    if (e.key === 'F10' && !e.altKey && !e.shiftKey) {
      index = 0;
    } else if (e.altKey && e.code.startsWith('Key')) {
      const letter = e.code.slice(3).toLowerCase();  // the key, whatever Alt makes of it
      index = menus.findIndex((m) => m.title.dataset.key === letter);
    }
    if (index < 0) return;
    e.preventDefault();
    openMenu(index, true);
  }, true);
  document.addEventListener('pointerdown', (e) => {
    if (!e.target.closest('#menubar')) closeMenus();
  });

  // ---- The commands. Each changes the menu first, then redraws.
  const item = (command) => document.querySelector('[data-command="' + command + '"]');
  const checked = (command) => item(command).getAttribute('aria-checked') === 'true';
  const setChecked = (command, on) => item(command).setAttribute('aria-checked', on ? 'true' : 'false');
  const redrawWithSwitches = () =>
    drew(Module._vv_set_switches(checked('convergent') ? 1 : 0, checked('grid') ? 1 : 0, checked('rays') ? 1 : 0));
  // The type in force is checked and greyed out; the other can be chosen.
  function showLensType(convergent) {
    setChecked('convergent', convergent);
    setChecked('divergent', !convergent);
    item('convergent').disabled = convergent;
    item('divergent').disabled = !convergent;
  }
  const commands = {
    grid: () => { setChecked('grid', !checked('grid')); redrawWithSwitches(); },
    rays: () => { setChecked('rays', !checked('rays')); redrawWithSwitches(); },
    convergent: () => { showLensType(true); redrawWithSwitches(); },
    divergent: () => { showLensType(false); redrawWithSwitches(); },
    help: showHelp,
    about: () => showAbout(),
    exit: exitProgram,
  };

  // ---- The About dialog, modal: the page behind takes no input.
  function showAbout() {
    return new Promise((resolve) => {
      about.addEventListener('close', () => resolve(), {once: true});
      about.showModal();
      aboutOk.focus();
    });
  }
  aboutOk.addEventListener('click', () => about.close());
  // A click on the dialog's labels or on the page behind it leaves the focus
  // on the button, as a desktop dialog keeps it.
  about.addEventListener('mousedown', (e) => {
    if (e.target !== aboutOk) e.preventDefault();
  });
  about.addEventListener('keydown', (e) => {
    // The button's access key, whatever the browser's accesskey modifier.
    if (e.altKey && e.code === 'KeyA') {
      e.preventDefault();
      about.close();
    }
  });

  // ---- The help text, beside the scene; the scene stays usable.
  function showHelp() {
    if (!help.open) help.show();
    document.getElementById('help-text').focus();
  }
  document.getElementById('help-text').tabIndex = 0;  // scrolls with the keyboard
  document.getElementById('help-close').addEventListener('click', () => help.close());
  help.addEventListener('keydown', (e) => {
    if (e.key === 'Escape') help.close();
  });

  // ---- Exit: a page the user opened cannot close itself; it says it is over.
  function exitProgram() {
    Module._vv_release();
    window.close();
    if (window.closed) return;
    help.close();
    main.hidden = true;
    closedNotice.hidden = false;
  }

  // ---- Start-up: the scene's start-up values, the About dialog first and
  // alone, then the main page, whose first layout draws the scene.
  page.start = async () => {
    Module._vv_reset();
    await showAbout();
    main.hidden = false;
    watchSize();
  };
})();
