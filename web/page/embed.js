// A page that embeds this one in an iframe (a Moodle course, say) talks to
// it with postMessage, from any origin: it asks for the scene's text, sets a
// scene, and hears of every change. A text is checked as strictly as a
// link's, by the same module. The protocol is in the README.
function attachEmbedding(channel) {
  const host = window.parent !== window ? window.parent : null;
  // What this page sends: heard back (a host that echoes, the page's own
  // window), they are not answered, so that no two pages answer each other
  // for ever.
  const kOwnMessages = ['vevuvi-scene', 'vevuvi-error', 'vevuvi-ready', 'vevuvi-change', 'vevuvi-closed'];
  // The exercise as a host records it: the image hidden or not, the
  // student's mark, and once the image is shown its distance to the tip.
  const exerciseOf = (scene) => ({imageHidden: scene.imageHidden, prediction: scene.prediction,
                                  distance: scene.distance, check: scene.check});
  const waiting = [];  // requests that came before the program was ready
  let ready = false;

  function handle(event) {
    const request = event.data;
    const reply = (message) => {
      if (event.source) event.source.postMessage(Object.assign({id: request.id}, message), '*');
    };
    const refuse = (field, message) => reply({type: 'vevuvi-error', field, message});
    if (request.type === 'vevuvi-get') {
      const scene = channel.current();
      reply(Object.assign({type: 'vevuvi-scene', text: scene.text, measures: scene.measures}, exerciseOf(scene)));
    } else if (request.type === 'vevuvi-set') {
      if (typeof request.text !== 'string') return refuse('text', "el missatge no porta cap text d'escena");
      const answer = channel.set(request.text);
      if (answer.refused) return refuse(answer.field, answer.message);
      reply(Object.assign({type: 'vevuvi-scene', text: answer.text, measures: answer.measures}, exerciseOf(answer)));
    } else if (!kOwnMessages.includes(request.type)) {
      refuse('type', 'missatge desconegut: ' + channel.quote(request.type));
    }
  }
  window.addEventListener('message', (event) => {
    const request = event.data;
    // Only this protocol's messages: anything else on the window is not ours.
    if (!request || typeof request !== 'object' || typeof request.type !== 'string' ||
        !request.type.startsWith('vevuvi-')) {
      return;
    }
    if (ready) handle(event); else waiting.push(event);
  });
  // Every frame's scene, for a page in a frame only: the scene's text is
  // not taken each frame for a host that cannot be there.
  if (host) {
    channel.listen((scene, {dragEnded}) => {
      host.postMessage(Object.assign({type: 'vevuvi-change', text: scene.text, measures: scene.measures,
                                      dragging: scene.dragging, dragEnded}, exerciseOf(scene)), '*');
    });
  }
  return {
    // Sortir: the activity is over until the student starts it again.
    closed() {
      if (host) host.postMessage({type: 'vevuvi-closed', text: channel.current().text}, '*');
    },
    ready() {
      ready = true;
      waiting.splice(0).forEach(handle);
      if (host) host.postMessage({type: 'vevuvi-ready', text: channel.current().text}, '*');
    },
  };
}
