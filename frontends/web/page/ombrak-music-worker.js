// Renders the loop of a song once, away from the page and the audio thread:
// the synthesizer plays the song round and round as the page's live player
// does (never reset between passes), and the pass that follows a few seconds
// of playing, when every tail that rings over the loop point rings in it, is
// sent back to be played as a looping buffer. The newest song wins: a render
// that is no longer wanted is given up.
self.importScripts('libfluidsynth.js', 'js-synthesizer.js');

const block = 64;                 // the synthesizer's own block
const ringingSeconds = 3;         // reverb and releases have died away by then
const longestPassSeconds = 600;   // a song that holds for ever is not rendered
let wanted = null;                // {id, bytes}: the song to render now
let makeSynth = null;
let running = false;

async function synthesizer(sampleRate) {
  await JSSynth.waitForReady();
  const response = await fetch('soundfont.sf2');
  if (!response.ok) throw new Error('the soundfont is missing');
  const font = await response.arrayBuffer();
  return async () => {
    const made = new JSSynth.Synthesizer();
    // The page's live player: its voices and gain, and no reset between passes.
    made.init(sampleRate, { polyphony: 64, initialGain: 0.8 });
    Module.cwrap('fluid_settings_setint', 'number', ['number', 'string', 'number'])(made._settings, 'player.reset-synth', 0);
    Module.cwrap('fluid_settings_setstr', 'number', ['number', 'string', 'string'])(made._settings, 'player.timing-source', 'sample');
    await made.loadSFont(font);
    return made;
  };
}

// Renders until `wanted` changes; posts the loop when whole.
async function render(make, song) {
  const current = await make();
  try {
    await current.addSMFDataToPlayer(song.bytes.slice().buffer);
    current.setPlayerLoop(-1);
    await current.playPlayer();
    const player = current._player;
    const tick = () => Module._fluid_player_get_current_tick(player);
    const left = new Float32Array(block), right = new Float32Array(block);
    const rate = song.sampleRate;
    const passStarts = [0];
    let frames = 0, lastTick = tick(), keepFrom = -1;
    const kept = [];
    for (;;) {
      if (wanted !== song) return;
      // Let a newer song in now and then.
      if (frames % (block * 512) === 0) await new Promise((resolve) => setTimeout(resolve, 0));
      if (wanted !== song) return;
      current.render([left, right]);
      frames += block;
      const now = tick();
      if (now < lastTick) {
        // The loop point fell within this block.
        const start = frames - block;
        if (keepFrom >= 0) break;
        passStarts.push(start);
        if (start >= ringingSeconds * rate) keepFrom = start;
      }
      lastTick = now;
      if (keepFrom >= 0 && frames > keepFrom) kept.push(left.slice(), right.slice());
      if (frames - passStarts[passStarts.length - 1] > longestPassSeconds * rate) return;
    }
    const length = kept.length / 2 * block;
    const outLeft = new Float32Array(length), outRight = new Float32Array(length);
    for (let i = 0; i < kept.length / 2; i++) {
      outLeft.set(kept[2 * i], i * block);
      outRight.set(kept[2 * i + 1], i * block);
    }
    self.postMessage({ id: song.id, left: outLeft, right: outRight, afterSeconds: keepFrom / rate },
                     [outLeft.buffer, outRight.buffer]);
  } finally {
    current.close();
  }
}

self.onmessage = async (event) => {
  wanted = event.data;
  if (running) return;
  running = true;
  try {
    if (!makeSynth) makeSynth = await synthesizer(wanted.sampleRate);
    while (wanted) {
      const song = wanted;
      await render(makeSynth, song);
      if (wanted === song) wanted = null;
    }
  } catch (error) {
    self.postMessage({ error: String(error) });
  } finally {
    running = false;
  }
};
