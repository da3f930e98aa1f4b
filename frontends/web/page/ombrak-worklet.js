// In the audio thread, beside the synthesizer: its player goes round a song
// without resetting the synthesizer between passes, as the game's own
// driver loops a song.
AudioWorkletGlobalScope.ombrakSeamlessLoops = function (synth) {
  const setInt = AudioWorkletGlobalScope.wasmModule.cwrap('fluid_settings_setint', 'number', ['number', 'string', 'number']);
  setInt(synth._settings, 'player.reset-synth', 0);
};
