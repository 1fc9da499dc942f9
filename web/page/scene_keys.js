// The scene from the keyboard and for screen readers: one hidden range
// control per movable thing, and a polite status line with the scene in
// words. The keys, their bounds, the words and the mark over the picture
// are the module's (the desktop program's own code); this only hands it
// the controls' keys and focus, and shows what it reports after each
// picture, once a frame at most.
//
// `mayTakeFocus` says whether the scene may take the keyboard now (the main
// page shows, with no modal dialog on it).
// `news` is a live region for what the scene tells: the image's change of
// nature after a move, or the whole scene on its key.
function attachSceneKeys(group, summary, news, canvas, program, mayTakeFocus) {
  const controls = [...group.querySelectorAll('input')];
  const arrows = {ArrowLeft: 0, ArrowRight: 1, ArrowUp: 2, ArrowDown: 3};
  // Keys a range control would act on by itself: here only the module's keys move.
  const rangeKeys = new Set([...Object.keys(arrows), 'Home', 'End', 'PageUp', 'PageDown']);
  let giving = false;   // the page itself is giving the scene the focus
  let pending = false;  // a report is asked for the next frame
  let shownSummary = null;
  let chosen = 0;
  let awayFrom = null;  // the control that had the focus when the window lost it
  // The module's key for the whole scene, asked once the module runs.
  let summaryKey = null;
  const isSummaryKey = (e) => {
    summaryKey ??= String.fromCharCode(program._vv_keys_summary_key());
    return e.key.toUpperCase() === summaryKey && !e.shiftKey;
  };

  const focusChosen = (index) => {
    if (document.activeElement !== controls[index]) controls[index].focus({preventScroll: true});
  };

  controls.forEach((control, index) => {
    control.addEventListener('keydown', (e) => {
      if (e.altKey || e.ctrlKey || e.metaKey) {
        if (rangeKeys.has(e.key)) e.preventDefault();
        return;
      }
      if (isSummaryKey(e)) {
        e.preventDefault();
        program._vv_keys_tell_summary();
      } else if (e.key === 'Tab') {
        if (program._vv_keys_tab(e.shiftKey ? 1 : 0)) {
          e.preventDefault();
          report();
        }  // else the browser takes the focus on, out of the scene
      } else if (rangeKeys.has(e.key)) {
        e.preventDefault();
        if (e.key in arrows) program._vv_keys_arrow(arrows[e.key], e.shiftKey ? 1 : 0);
      }
    });
    // A screen reader sets the value outright; refused, the control takes
    // the scene's value back.
    control.addEventListener('input', () => {
      program._vv_keys_set_value(index, control.valueAsNumber);
      changed();
    });
    control.addEventListener('focus', (e) => {
      if (group.contains(e.relatedTarget)) return;
      const back = awayFrom === control;
      awayFrom = null;
      if (giving || back) {
        program._vv_keys_choose(index, 0);
      } else if (enteringByTab !== null) {
        program._vv_keys_enter_by_tab(enteringByTab ? 1 : 0);
      } else {
        program._vv_keys_choose(index, 1);
      }
      report();
    });
  });
  // Tab or Shift+Tab pressed outside the scene brings the focus in from one end.
  let enteringByTab = null;
  window.addEventListener('keydown', (e) => {
    awayFrom = null;
    enteringByTab = e.key === 'Tab' && !group.contains(e.target) ? e.shiftKey : null;
  }, true);
  window.addEventListener('keyup', () => { enteringByTab = null; }, true);
  group.addEventListener('focusout', (e) => {
    if (group.contains(e.relatedTarget)) return;
    program._vv_keys_leave();
    // Told news is stale once the keyboard leaves: a modal dialog's closing
    // shows the region again, which a screen reader would read as new.
    news.textContent = '';
  });
  // Coming back to the window gives the scene its focus back, with no mark,
  // as a desktop window's reactivation does.
  window.addEventListener('blur', (e) => {
    if (e.target === window && group.contains(document.activeElement)) awayFrom = document.activeElement;
  });

  // Where the focus is lost inside the page (a menu closed under it, a
  // dialog closed, a click on the canvas or on nothing), the scene takes it
  // back, as the desktop window's scene does; focus gone to the browser's
  // own controls stays there.
  const lost = (element) => !element || element === document.body || !element.isConnected ||
      element.getClientRects().length === 0;
  function takeFocusIfLost() {
    if (document.hasFocus() && lost(document.activeElement) && mayTakeFocus()) focus();
  }
  canvas.addEventListener('pointerdown', (e) => {
    if (e.isPrimary && mayTakeFocus()) focus();
  });
  // After a dialog, in a frame of its own: a screen reader that follows the
  // closed dialog's button when the scene takes the focus reads the scene as
  // nothing and stays in browse mode, where the arrows are its own.
  const takeFocusIfLostLater = () => requestAnimationFrame(() => setTimeout(takeFocusIfLost));
  for (const dialog of document.querySelectorAll('dialog')) dialog.addEventListener('close', takeFocusIfLostLater);
  document.addEventListener('click', (e) => {
    if (e.target.closest('[role="menu"]')) takeFocusIfLost();
  });
  document.addEventListener('focusout', (e) => {
    if (!e.relatedTarget) requestAnimationFrame(takeFocusIfLost);
  });
  // A key pressed while the focus is lost, before the scene has taken it
  // back (the help closed with Escape and an arrow at once: the panel's close
  // event comes after the keys typed just after it), is the scene's.
  window.addEventListener('keydown', (e) => {
    if (e.defaultPrevented || !rangeKeys.has(e.key) || !document.hasFocus() || !lost(document.activeElement) ||
        !mayTakeFocus()) {
      return;
    }
    e.preventDefault();
    focus();
    controls[chosen].dispatchEvent(new KeyboardEvent('keydown', {
      key: e.key, code: e.code, shiftKey: e.shiftKey, bubbles: true, cancelable: true}));
  }, true);
  // The page gives the scene the keyboard, as the desktop window's scene
  // takes it, with no mark until a key is pressed.
  function focus() {
    giving = true;
    try {
      focusChosen(chosen);
    } finally {
      giving = false;
    }
  }

  function report() {
    pending = false;
    program._vv_keys_report();
  }
  function changed() {
    if (pending) return;
    pending = true;
    requestAnimationFrame(report);
  }

  return {
    changed,
    showMovable(index, name, value, minimum, maximum, text) {
      const control = controls[index];
      if (control.getAttribute('aria-label') !== name) control.setAttribute('aria-label', name);
      // The range first, so that the value is never clamped to an old one.
      control.min = String(minimum);
      control.max = String(maximum);
      control.value = String(value);
      if (control.getAttribute('aria-valuetext') !== text) control.setAttribute('aria-valuetext', text);
    },
    // The exercise's mark, the last control, there only while the image is
    // hidden; its value is the mark's x, its words where it is.
    showPrediction(shown, name, value, maximum, text) {
      const control = controls[controls.length - 1];
      if (control.hidden === shown) control.hidden = !shown;
      if (!shown) return;
      this.showMovable(controls.length - 1, name, value, 0, maximum, text);
    },
    showSummary(text, chosenIndex) {
      if (text !== shownSummary) {
        summary.textContent = text;
        shownSummary = text;
      }
      // The focus stays on the chosen thing's control while the scene has it.
      chosen = chosenIndex;
      if (group.contains(document.activeElement)) focusChosen(chosen);
    },
    // A live region speaks a change of its text, and a screen reader may
    // pass over a message equal to the last: the same news told again
    // differs by its final full stop.
    tell(text) {
      if (text === news.textContent) text = text.endsWith('.') ? text.slice(0, -1) : text + '.';
      news.textContent = text;
    },
    focus,
  };
}
