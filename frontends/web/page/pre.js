// Joined to the front of the module: the player's files in the browser's
// storage before the game starts, and back there after every write.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/saves');
  FS.mount(IDBFS, {}, '/saves');
  addRunDependency('player files');
  FS.syncfs(true, function (error) {
    if (error) Module.ombrakPage.storageTrouble(error);
    removeRunDependency('player files');
  });
});
Module.ombrakFiles = {
  folder: '/saves',
  list: function () {
    return FS.readdir('/saves').filter(function (name) { return name !== '.' && name !== '..'; });
  },
  read: function (name) { return FS.readFile('/saves/' + name); },
  write: function (name, bytes) { FS.writeFile('/saves/' + name, bytes); },
  remove: function (name) { FS.unlink('/saves/' + name); },
  store: function () {
    return new Promise(function (resolve) {
      FS.syncfs(false, function (error) { resolve(error || null); });
    });
  },
};
// Recordings (see ombrak-recording.js): a recording chosen to watch goes where
// the game looks for one, and the game's own recording is read for download.
Module.preRun.push(function () {
  if (typeof Module.ombrakWatch === 'string') FS.writeFile('/tmp/watch.keys', Module.ombrakWatch);
});
if (Module.ombrakRecording) {
  Module.ombrakRecording.read = function () {
    try {
      return FS.readFile('/tmp/recording.keys');
    } catch (error) {
      return null;
    }
  };
}
