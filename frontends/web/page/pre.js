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
