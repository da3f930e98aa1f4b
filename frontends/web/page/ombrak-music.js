// The page's music driver: the last song the game handed over plays, looping,
// once the first key has let the page make sound. A new song starts at once
// on a low-latency context: the synthesizer in its audio thread, while a
// worker renders the song's loop, or the loop itself when it was rendered
// before (loops are kept for the visit). Once the song plays steadily it is
// handed over, at the same point heard, to a context of long periods, whose
// audio threads wake a few times a second, and the low-latency one rests.
window.OmbrakMusic = {
  create({ musicOff, showNote }) {
    // Half the driver's rate: half the work, and themes of a few instruments lose little.
    const rate = 22050;
    const fadeSeconds = 0.03;
    const crossfadeSeconds = 0.05;
    const loops = new Map();  // song key: {buffer, afterSeconds}
    const sleep = (milliseconds) => new Promise((resolve) => setTimeout(resolve, milliseconds));

    // Songs are told apart by their bytes.
    function keyOf(bytes) {
      let hash = 2166136261;
      for (const b of bytes) hash = Math.imul(hash ^ b, 16777619) >>> 0;
      return bytes.length + ':' + hash;
    }

    // A context's sample of time t is heard at t + lag on the page's clock
    // (in seconds). The output timestamp tells once the samples since `since`
    // are heard; until then it speaks of what played before a pause.
    async function lagOf(context, since) {
      for (let tries = 0; tries < 40; tries++) {
        const stamp = context.getOutputTimestamp?.() ?? {};
        if (stamp.contextTime > since && stamp.performanceTime > 0) {
          return stamp.performanceTime / 1000 - stamp.contextTime;
        }
        await sleep(50);
      }
      // No timestamp: the latencies the context owns to.
      return performance.now() / 1000 - context.currentTime + context.baseLatency + (context.outputLatency || 0);
    }

    return {
      received: [],  // each song the synthesizer took: {name, length}
      playingRendered: false,  // the song heard comes from its rendered loop
      wanted: null,
      started: false,
      live: null,    // the low-latency context: the synthesizer, and a song just changed to
      steady: null,  // the long-period context of a song that plays on
      synth: null,
      worker: null,
      // The song now heard: {key, id, context, origin (the live time its loop
      // starts from), sources: [{source, gain}], handover: {live, steady}}.
      current: null,
      songs: 0,
      volume: 1,     // 0 to 1; the page's volume control sets it
      gain: null,    // the steady context's volume; liveVolume is the live one's
      liveVolume: null,
      liveGain: null,  // the synthesizer's fade
      queue: Promise.resolve(),

      setVolume(volume) {
        this.volume = volume;
        if (this.gain) this.gain.gain.value = volume;
        if (this.liveVolume) this.liveVolume.gain.value = volume;
      },

      play(name, bytes) {
        this.wanted = { name, bytes };
        // A song the synthesizer refuses leaves the next ones their turn.
        this.queue = this.queue.then(() => this.apply()).catch((error) => showNote('No music: ' + error));
      },

      start() {
        if (this.started || musicOff) return;
        this.started = true;
        try {
          this.live = new AudioContext({ sampleRate: rate });
          // Periods of 0.2 s wake the audio thread and the browser's audio
          // service five times a second.
          this.steady = new AudioContext({ sampleRate: rate, latencyHint: 0.2 });
          this.steady.suspend();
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
        this.gain = this.steady.createGain();
        this.gain.gain.value = this.volume;
        this.gain.connect(this.steady.destination);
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
        this.silence();
        const resumed = song.bytes.length && this.live.resume();
        // The audio thread takes the synthesizer's calls in order: only the
        // last is waited for, each wait being a round trip to it.
        this.synth.stopPlayer();
        const reset = this.synth.resetPlayer();
        this.synth.midiSystemReset();
        // Like the driver: no song (missing, or one it would refuse) falls
        // silent, and so does the synthesizer's work.
        if (song.bytes.length === 0) {
          await reset;
          this.received.push({ name: song.name, length: 0 });
          setTimeout(() => { if (!this.current) this.live.suspend(); }, fadeSeconds * 1000 + 50);
          return;
        }
        const key = keyOf(song.bytes);
        const current = this.current = { key, id: ++this.songs, context: this.live, origin: null, sources: [] };
        const loop = loops.get(key);
        if (loop) {
          await resumed;
          current.origin = this.live.currentTime;
          this.startLoop(current, this.live, this.liveVolume, loop, current.origin, 0, fadeSeconds / 3);
          this.handOver(current, loop);
        } else {
          this.liveGain.gain.cancelScheduledValues(this.live.currentTime);
          this.liveGain.gain.value = 1;
          const added = this.synth.addSMFDataToPlayer(song.bytes.slice().buffer);
          this.synth.setPlayerLoop(-1);
          await Promise.all([resumed, reset, added, this.synth.playPlayer()]);
          current.origin = this.live.currentTime;
          this.worker.postMessage({ id: current.id, bytes: song.bytes, sampleRate: rate });
        }
        this.received.push({ name: song.name, length: song.bytes.length });
      },

      // The song heard goes: faded on the live context, cut on the steady one,
      // whose queued half second would otherwise play on over the next song.
      silence() {
        const song = this.current;
        this.current = null;
        this.playingRendered = false;
        if (!song) return;
        this.steady.suspend();
        for (const { source, gain } of song.sources) {
          if (source.context !== this.live) {
            source.stop();
            continue;
          }
          const at = this.live.currentTime;
          gain.gain.cancelScheduledValues(at);
          gain.gain.setValueAtTime(gain.gain.value, at);
          gain.gain.linearRampToValueAtTime(0, at + fadeSeconds);
          source.stop(at + fadeSeconds);
        }
      },

      // A loop from the worker: kept, and heard if its song still plays.
      rendered(message) {
        if (message.error) {
          showNote('Music stays live: ' + message.error);
          return;
        }
        const buffer = this.steady.createBuffer(2, message.left.length, rate);
        buffer.copyToChannel(message.left, 0);
        buffer.copyToChannel(message.right, 1);
        const loop = { buffer, afterSeconds: message.afterSeconds };
        const current = this.current;
        if (!current || current.id !== message.id) return;
        loops.set(current.key, loop);
        // Once the synthesizer has played as long as the loop's render had before it.
        const wait = loop.afterSeconds - (this.live.currentTime - current.origin);
        setTimeout(() => this.handOver(current, loop), Math.max(0, wait) * 1000);
      },

      // From the live context to the steady one, crossfading at the same
      // moment heard: the steady context's output lags the live one's by
      // the best part of a second.
      async handOver(song, loop) {
        if (this.current !== song) return;
        await this.steady.resume();
        if (this.current !== song) return;
        const lagSteady = await lagOf(this.steady, this.steady.currentTime);
        const lagLive = await lagOf(this.live, song.origin);
        if (this.current !== song) return;
        // A period ahead, so that the steady context's next one holds the start.
        const steadyAt = this.steady.currentTime + this.steady.baseLatency;
        const liveAt = steadyAt + lagSteady - lagLive;
        const length = loop.buffer.duration;
        const offset = ((liveAt - song.origin) % length + length) % length;
        for (const { gain } of [...song.sources, { gain: this.liveGain }]) {
          gain.gain.setValueAtTime(1, liveAt);
          gain.gain.linearRampToValueAtTime(0, liveAt + crossfadeSeconds);
        }
        this.startLoop(song, this.steady, this.gain, loop, steadyAt, offset, crossfadeSeconds);
        song.context = this.steady;
        song.handover = { live: liveAt, steady: steadyAt };
        const heard = (liveAt + lagLive + crossfadeSeconds) * 1000 - performance.now();
        setTimeout(() => {
          this.queue = this.queue.then(async () => {
            if (this.current !== song) return;
            this.synth.stopPlayer();
            const live = song.sources.filter(({ source }) => source.context === this.live);
            for (const { source } of live) source.stop();
            song.sources = song.sources.filter((part) => !live.includes(part));
            await this.live.suspend();
          });
        }, heard + 50);
      },

      startLoop(song, context, volume, loop, at, offset, rise) {
        const source = context.createBufferSource();
        source.buffer = loop.buffer;
        source.loop = true;
        const gain = context.createGain();
        source.connect(gain).connect(volume);
        gain.gain.setValueAtTime(0, at);
        gain.gain.linearRampToValueAtTime(1, at + rise);
        source.start(at, offset);
        song.sources.push({ source, gain });
        this.playingRendered = true;
      },
    };
  },
};
