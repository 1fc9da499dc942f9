// The scene as a text, between the program and what carries it (the link,
// the copy control, a page that embeds this one). The module reads and
// writes the text with the window's own scene text code; the page keeps no
// rules of its own. Listeners hear of a new text at most once a frame, and
// at once when a drag ends.
function makeSceneChannel(program, showSwitches) {
  const encoder = new TextEncoder();
  const listeners = [];
  let shown = false;     // the main page is on the screen: a new scene is drawn at once
  let told = null;       // the text the listeners heard last
  let frameAsked = false;
  // The module's hooks (EM_JS) find this object on the module.
  const hooks = {
    request: new Uint8Array(0),  // the text the module reads next, UTF-8
    answer: null,                // what the module answered last
    drawn() {
      if (frameAsked) return;
      frameAsked = true;
      requestAnimationFrame(() => {
        frameAsked = false;
        tell(false);
      });
    },
    dragEnded: () => tell(true),
  };
  program.sceneChannel = hooks;

  function current() {
    program._vv_scene_text();
    return hooks.answer;
  }
  function tell(dragEnded) {
    const scene = current();
    const changed = scene.text !== told;
    if (!changed && !dragEnded) return;
    told = scene.text;
    for (const listener of listeners) listener(scene, {changed, dragEnded});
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
      showSwitches(now.convergent, now.grid, now.rays, now.showMeasures, now.cartesian);
      return answer;
    },
    // `text` quoted as the module quotes a refused value: a short head,
    // every character that would break the line shown visibly.
    quote(text) {
      hooks.request = encoder.encode(text.slice(0, program._vv_scene_text_limit()));
      program._vv_quote_request();
      return hooks.answer;
    },
    listen: (listener) => listeners.push(listener),
    shown() { shown = true; },
  };
}
