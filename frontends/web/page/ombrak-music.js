// The page's music driver: the last song the game handed over plays, looping,
// once the first key has let the page make sound. The synthesizer in the
// audio thread plays a new song at once; meanwhile a worker renders its loop,
// and once that is ready the page crossfades to it, plays it as a looping
// buffer and lets the synthesizer rest. Rendered loops are kept for the visit,
// so a theme heard before plays from its buffer at once.
window.OmbrakMusic = {
  create({ musicOff, showNote }) {
    // Half the driver's rate: half the work, and themes of a few instruments lose little.
    const rate = 22050;
    const fadeSeconds = 0.03;
    const crossfadeSeconds = 0.05;
    const loops = new Map();  // song key: {buffer, afterSeconds}

    // Songs are told apart by their bytes.
    function keyOf(bytes) {
      let hash = 2166136261;
      for (const b of bytes) hash = Math.imul(hash ^ b, 16777619) >>> 0;
      return bytes.length + ':' + hash;
    }

    return {
      received: [],  // each song the synthesizer took: {name, length}
      playingRendered: false,  // the song heard comes from its rendered loop
      wanted: null,
      started: false,
      live: null,    // the context of the synthesizer, suspended while it rests
      context: null, // the context of the rendered loops
      synth: null,
      worker: null,
      current: null, // the song now heard: {key, id, liveSince, source, gain}
      songs: 0,
      volume: 1,     // 0 to 1; the page's volume control sets it
      gain: null,    // the volume of the loops; liveVolume is the synthesizer's
      liveVolume: null,
      queue: Promise.resolve(),

      setVolume(volume) {
        this.volume = volume;
        if (this.gain) this.gain.gain.value = volume;
        if (this.liveVolume) this.liveVolume.gain.value = volume;
      },

      play(name, bytes) {
        this.wanted = { name, bytes };
        this.queue = this.queue.then(() => this.apply());
      },

      start() {
        if (this.started || musicOff) return;
        this.started = true;
        try {
          this.live = new AudioContext({ sampleRate: rate });
          // A looping buffer needs no quick answer from the audio thread: long
          // periods wake it and the browser's audio service less often.
          this.context = new AudioContext({ latencyHint: 'playback' });
        } catch (error) {
          showNote('No sound in this browser');
          return;
        }
        this.queue = this.queue.then(() => this.load()).then(() => this.apply())
          .catch((error) => { this.synth = null; showNote('No music: ' + error); });
      },

      // The synthesizer runs in the audio thread, apart from the game's module.
      async load() {
        await new Promise((resolve, reject) => {
          const element = document.createElement('script');
          element.src = 'js-synthesizer.js';
          element.onload = resolve;
          element.onerror = () => reject(new Error('js-synthesizer.js is missing'));
          document.head.appendChild(element);
        });
        await this.live.audioWorklet.addModule('libfluidsynth.js');
        await this.live.audioWorklet.addModule('js-synthesizer.worklet.js');
        await this.live.audioWorklet.addModule('ombrak-worklet.js');
        const response = await fetch('soundfont.sf2');
        if (!response.ok) throw new Error('the soundfont is missing');
        const synth = new JSSynth.AudioWorkletNodeSynthesizer();
        // The driver's voices and gain.
        synth.init(this.live.sampleRate, { polyphony: 64, initialGain: 0.8 });
        this.liveVolume = this.live.createGain();
        this.liveVolume.gain.value = this.volume;
        this.liveVolume.connect(this.live.destination);
        this.liveGain = this.live.createGain();
        this.liveGain.connect(this.liveVolume);
        this.gain = this.context.createGain();
        this.gain.gain.value = this.volume;
        this.gain.connect(this.context.destination);
        synth.createAudioNode(this.live, {}).connect(this.liveGain);
        await synth.callFunction('ombrakSeamlessLoops', null);
        await synth.loadSFont(await response.arrayBuffer());
        this.synth = synth;
        this.worker = new Worker('ombrak-music-worker.js');
        this.worker.onmessage = (event) => this.rendered(event.data);
      },

      async apply() {
        if (!this.synth || !this.wanted) return;
        const song = this.wanted;
        this.wanted = null;
        this.fadeOutLoop();
        this.playingRendered = false;
        this.synth.stopPlayer();
        await this.synth.resetPlayer();
        this.synth.midiSystemReset();
        this.current = null;
        this.restLoops();
        // Like the driver: no song (missing, or one it would refuse) falls
        // silent, and so does the synthesizer's work.
        if (song.bytes.length === 0) {
          await this.live.suspend();
          this.received.push({ name: song.name, length: 0 });
          return;
        }
        const key = keyOf(song.bytes);
        const id = ++this.songs;
        this.current = { key, id, liveSince: null };
        const loop = loops.get(key);
        if (loop) {
          await this.live.suspend();
          this.startLoop(loop, 0, fadeSeconds / 3);
        } else {
          this.liveGain.gain.cancelScheduledValues(this.live.currentTime);
          this.liveGain.gain.value = 1;
          await this.live.resume();
          await this.synth.addSMFDataToPlayer(song.bytes.slice().buffer);
          this.synth.setPlayerLoop(-1);
          await this.synth.playPlayer();
          this.current.liveSince = this.live.currentTime;
          this.worker.postMessage({ id, bytes: song.bytes, sampleRate: rate });
        }
        this.received.push({ name: song.name, length: song.bytes.length });
      },

      // A loop from the worker: kept, and heard if its song still plays.
      rendered(message) {
        if (message.error) {
          showNote('Music stays live: ' + message.error);
          return;
        }
        const buffer = this.context.createBuffer(2, message.left.length, rate);
        buffer.copyToChannel(message.left, 0);
        buffer.copyToChannel(message.right, 1);
        const loop = { buffer, afterSeconds: message.afterSeconds };
        const current = this.current;
        if (!current || current.id !== message.id) return;
        loops.set(current.key, loop);
        // Once the synthesizer has played as long as the loop's render had
        // before it; the songs' queue goes on meanwhile.
        const wait = loop.afterSeconds - (this.live.currentTime - current.liveSince);
        setTimeout(() => { this.queue = this.queue.then(() => this.crossfadeToLoop(current, loop)); },
                   Math.max(0, wait) * 1000);
      },

      // From the synthesizer to the loop at the same point of the song.
      crossfadeToLoop(song, loop) {
        if (this.current !== song) return;
        const lead = 0.05;  // for both contexts to take their part in time
        const offset = (this.live.currentTime - song.liveSince + lead) % loop.buffer.duration;
        this.startLoop(loop, offset, crossfadeSeconds, lead);
        const at = this.live.currentTime + lead;
        this.liveGain.gain.setValueAtTime(1, at);
        this.liveGain.gain.linearRampToValueAtTime(0, at + crossfadeSeconds);
        setTimeout(() => {
          this.queue = this.queue.then(async () => {
            if (this.current !== song) return;
            this.synth.stopPlayer();
            await this.live.suspend();
          });
        }, (lead + crossfadeSeconds) * 1000 + 50);
      },

      startLoop(loop, offset, rise, lead = 0) {
        const source = this.context.createBufferSource();
        source.buffer = loop.buffer;
        source.loop = true;
        const gain = this.context.createGain();
        source.connect(gain).connect(this.gain);
        const at = this.context.currentTime + lead;
        gain.gain.setValueAtTime(0, at);
        gain.gain.linearRampToValueAtTime(1, at + rise);
        source.start(at, offset);
        this.context.resume();
        this.current.source = source;
        this.current.gain = gain;
        this.playingRendered = true;
      },

      // The loops' context rests too while no loop plays.
      restLoops() {
        setTimeout(() => {
          if (!this.current || !this.current.source) this.context.suspend();
        }, fadeSeconds * 1000 + 50);
      },

      fadeOutLoop() {
        const song = this.current;
        if (!song || !song.source) return;
        const at = this.context.currentTime;
        song.gain.gain.cancelScheduledValues(at);
        song.gain.gain.setValueAtTime(song.gain.gain.value, at);
        song.gain.gain.linearRampToValueAtTime(0, at + fadeSeconds);
        song.source.stop(at + fadeSeconds);
      },
    };
  },
};
