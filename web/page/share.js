// The scene as a text, between the program and what carries it (the link,
// the copy control, a page that embeds this one). The module reads and
// writes the text with the window's own scene text code; the page keeps no
// rules of its own. Listeners hear of a new text at most once a frame, and
// at once when a drag ends. A listener given `whileDragging` hears of a
// running drag at most once in that many milliseconds (Infinity: never
// while the pointer moves), and of its last move soon after the pointer
// rests.
//
// The controls a screen reader reads follow a moving drag at
// kSlowFollowerMs: a screen reader needs about half a second to speak a
// value before the next one interrupts it. The address follows a drag only
// when the pointer rests, and at its end. A new address makes the browser
// draw its own location bar, and the compositor holds the page's frame for
// it, so the move drawn with it reaches the screen a frame late; the
// browser also takes the page's icon anew. And Safari refuses a page that
// changes its address more than a hundred times within seconds.
const kSlowFollowerMs = 500;
// A pointer that has not moved for this long rests; a moving one, a mouse's
// or a pen's, reports many times as often.
const kRestMs = 250;

function makeSceneChannel(program, showSwitches) {
  const encoder = new TextEncoder();
  const listeners = [];  // {listener, whileDragging, told, heard, timer}
  let shown = false;     // the main page is on the screen: a new scene is drawn at once
  let dragging = false;  // the last picture was drawn during a drag
  let frameAsked = false;
  // The module's hooks (EM_JS) find this object on the module.
  const hooks = {
    request: new Uint8Array(0),  // the text the module reads next, UTF-8
    answer: null,                // what the module answered last
    drawn(duringDrag) {
      dragging = duringDrag;
      // A drag's move that no listener hears of now asks for no frame of
      // its own: it only puts off the word for when the pointer rests.
      const now = performance.now();
      if (dragging && listeners.every((entry) => entry.whileDragging && now < entry.heard + entry.whileDragging)) {
        for (const entry of listeners) pace(entry, now);
        return;
      }
      if (frameAsked) return;
      frameAsked = true;
      requestAnimationFrame(() => {
        frameAsked = false;
        frame();
      });
    },
    dragEnded() {
      dragging = false;
      const scene = current();
      for (const entry of listeners) tell(entry, scene, true);
    },
  };
  program.sceneChannel = hooks;

  function current() {
    program._vv_scene_text();
    return hooks.answer;
  }
  function tell(entry, scene, dragEnded) {
    clearTimeout(entry.timer);
    entry.timer = null;
    const changed = scene.text !== entry.told;
    if (!changed && !dragEnded) return;
    entry.told = scene.text;
    entry.heard = performance.now();
    entry.listener(scene, {changed, dragEnded});
  }
  function frame() {
    const now = performance.now();
    let scene = null;  // taken once, and only for a listener that hears of it now
    for (const entry of listeners) {
      if (!dragging || !entry.whileDragging) {
        tell(entry, scene ??= current(), false);
        continue;
      }
      pace(entry, now);
    }
  }
  // A drag's word to a paced listener: when due, right after this frame, so
  // that the move's picture goes to the screen first and the next move finds
  // the page idle; else once the pointer rests, or when due if it rests
  // sooner. The timer takes the scene as it is then: a scene told already is
  // not told again.
  function pace(entry, now) {
    const due = entry.heard + entry.whileDragging;
    clearTimeout(entry.timer);
    const wait = now >= due ? 0 : Math.max(Number.isFinite(due) ? due - now : 0, kRestMs);
    entry.timer = setTimeout(() => tell(entry, current(), false), wait);
  }
  return {
    current,
    // The scene of `text`, or {refused, field, message} with the scene as it
    // was, or the start-up scene where `startUpIfRefused`.
    set(text, {startUpIfRefused = false} = {}) {
      // A text longer than any scene is refused by its length alone, never
      // encoded nor copied into the module's memory, which never shrinks.
      // (Its UTF-8 bytes are at least as many as its UTF-16 units.)
      hooks.request = text.length > program._vv_scene_text_limit() ? {length: text.length} : encoder.encode(text);
      program._vv_set_scene_text(shown ? 1 : 0, startUpIfRefused ? 1 : 0);
      const answer = hooks.answer;
      const now = answer.refused ? current() : answer;
      showSwitches(now.convergent, now.grid, now.rays, now.showMeasures, now.cartesian, now.imageHidden);
      return answer;
    },
    // `text` quoted as the module quotes a refused value: a short head,
    // every character that would break the line shown visibly.
    quote(text) {
      hooks.request = encoder.encode(text.slice(0, program._vv_scene_text_limit()));
      program._vv_quote_request();
      return hooks.answer;
    },
    listen(listener, {whileDragging = 0} = {}) {
      listeners.push({listener, whileDragging, told: null, heard: -Infinity, timer: null});
    },
    shown() { shown = true; },
  };
}
